/*
 * Drops messages below a global level and passes the rest to the installed sink, or to stderr when
 * there is none. The level is atomic; the sink and the output share one mutex. LogCapture takes
 * over both settings for its lifetime: it opens the level to debug, gathers lines in its own text,
 * then restores the level and the stderr output.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::atomic<LogLevel> g_level{LogLevel::kInfo};
Log::Sink g_sink;
// An in-process room server logs from its own thread.
std::mutex g_mutex;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug:
      return "debug";
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarn:
      return "warn";
    case LogLevel::kError:
      return "error";
    case LogLevel::kOff:
      return "off";
  }
  return "?";
}
}  // namespace

void Log::SetLevel(LogLevel level) {
  g_level = level;
}
LogLevel Log::Level() {
  return g_level;
}
void Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_sink = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view message) {
  if (level < g_level) return;
  // Held while the sink runs and not recursive, so a sink must neither log nor call SetSink.
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

bool Log::ParseLevel(std::string_view text, LogLevel* out) {
  for (LogLevel l :
       {LogLevel::kDebug, LogLevel::kInfo, LogLevel::kWarn, LogLevel::kError, LogLevel::kOff}) {
    if (text == LevelName(l)) {
      *out = l;
      return true;
    }
  }
  return false;
}

LogCapture::LogCapture() : previous_level_(Log::Level()) {
  Log::SetLevel(LogLevel::kDebug);
  Log::SetSink([this](LogLevel level, std::string_view message) {
    std::lock_guard<std::mutex> lock(mutex_);
    text_ += LevelName(level);
    text_ += ": ";
    text_.append(message);
    text_ += '\n';
  });
}

std::string LogCapture::text() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return text_;
}

bool LogCapture::Contains(std::string_view part) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return text_.find(part) != std::string::npos;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  text_.clear();
}

LogCapture::~LogCapture() {
  // Clearing the sink waits for g_mutex, so no call still appends to text_ once this returns.
  Log::SetSink(nullptr);
  Log::SetLevel(previous_level_);
}

}  // namespace eng
