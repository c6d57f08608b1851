#pragma once
// A room server run in-process, so that a player can host a game: on loopback for this
// machine alone, or on every address for the local network, with its status page beside it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "server/server.h"
#include "server/settings.h"
#include "server/status_page.h"

namespace roomd {

struct LocalHostOptions {
  bool lan = false;          // every address instead of loopback
  bool status_page = false;  // the status page on the same port number over TCP
};

class LocalHost {
 public:
  LocalHost() = default;
  ~LocalHost() { Stop(); }
  LocalHost(const LocalHost&) = delete;
  LocalHost& operator=(const LocalHost&) = delete;

  // Binds to 127.0.0.1, or every address with `lan` (port 0 in the settings picks a free one),
  // and serves on its own thread. A status page that cannot bind is logged; the server runs.
  bool Start(ServerSettings settings, LocalHostOptions options = {});
  void Stop();
  bool running() const { return server_ != nullptr; }
  uint16_t port() const { return port_; }
  // 0 without a status page.
  uint16_t status_port() const { return status_.port(); }
  ServerCounts Counts() const { return server_ ? server_->Counts() : ServerCounts{}; }

 private:
  std::unique_ptr<Server> server_;
  StatusPage status_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  uint16_t port_ = 0;
};

}  // namespace roomd
