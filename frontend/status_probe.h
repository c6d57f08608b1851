#pragma once
// A web GET that runs across frames without blocking them: the menu fetches the room
// server's status page with it to learn that the server can be reached. Poll() once a frame
// moves the transfer on; nothing runs between calls.
#include <cstddef>
#include <string>

class StatusProbe {
 public:
  static constexpr long kConnectTimeoutMs = 2000;
  static constexpr long kTimeoutMs = 4000;
  // The page is a few lines; a longer answer is cut here.
  static constexpr size_t kMaxBodyBytes = 4096;

  StatusProbe();
  ~StatusProbe();
  StatusProbe(const StatusProbe&) = delete;
  StatusProbe& operator=(const StatusProbe&) = delete;

  // Starts fetching `url` (http or https only); a running request is dropped. False when the
  // request could not start (the error says why).
  bool Start(const std::string& url);
  // Moves the transfer on; true once it has finished, with or without success.
  bool Poll();
  void Cancel();

  bool running() const { return running_; }
  // Finished with an HTTP status of 200 to 299.
  bool succeeded() const { return succeeded_; }
  const std::string& body() const { return body_; }
  const std::string& error() const { return error_; }

 private:
  static size_t Write(char* data, size_t size, size_t count, void* self);
  void Finish();

  void* multi_ = nullptr;
  void* easy_ = nullptr;
  bool running_ = false;
  bool succeeded_ = false;
  std::string url_;
  std::string body_;
  std::string error_;
};
