#pragma once
// The room server's status page: a small HTTP server on its own thread that answers
// GET /status with the server's counts as plain text. Clients fetch it to learn that the
// server can be reached before they connect.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/server.h"

namespace httplib {
class Server;
}

namespace roomd {

class StatusPage {
 public:
  static constexpr const char* kPath = "/status";

  StatusPage();
  ~StatusPage();
  StatusPage(const StatusPage&) = delete;
  StatusPage& operator=(const StatusPage&) = delete;

  // Serves on `address`:`port` (TCP; 0 picks a free port). False when the port cannot be bound.
  bool Start(const std::string& address, uint16_t port, std::function<ServerCounts()> counts);
  void Stop();
  bool running() const { return port_ != 0; }
  uint16_t port() const { return port_; }

  // The page's text for these counts.
  static std::string Text(const ServerCounts& counts);

 private:
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  uint16_t port_ = 0;
};

}  // namespace roomd
