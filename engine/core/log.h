#pragma once
// Logging: one line per message to stderr, with a level filter and an optional capture sink
// that tests install to assert on what was logged.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { kDebug = 0, kInfo = 1, kWarn = 2, kError = 3, kOff = 4 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // Replaces the stderr output; pass nullptr to restore it.
  static void SetSink(Sink sink);
  static void Write(LogLevel level, std::string_view message);
  static bool ParseLevel(std::string_view text, LogLevel* out);

  template <class... Args>
  static void Debug(const Args&... args) {
    Emit(LogLevel::kDebug, args...);
  }
  template <class... Args>
  static void Info(const Args&... args) {
    Emit(LogLevel::kInfo, args...);
  }
  template <class... Args>
  static void Warn(const Args&... args) {
    Emit(LogLevel::kWarn, args...);
  }
  template <class... Args>
  static void Error(const Args&... args) {
    Emit(LogLevel::kError, args...);
  }

 private:
  template <class... Args>
  static void Emit(LogLevel level, const Args&... args) {
    if (level < Level()) return;
    std::ostringstream out;
    (out << ... << args);
    Write(level, out.str());
  }
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // Lines may arrive from other threads (an in-process room server).
  std::string text() const;
  bool Contains(std::string_view part) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::string text_;
  LogLevel previous_level_;
};

}  // namespace eng
