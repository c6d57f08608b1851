#pragma once
// A room server run in-process on loopback, so that a player can host a local game.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "server/server.h"
#include "server/settings.h"

namespace roomd {

class LocalHost {
 public:
  LocalHost() = default;
  ~LocalHost() { Stop(); }
  LocalHost(const LocalHost&) = delete;
  LocalHost& operator=(const LocalHost&) = delete;

  // Binds to 127.0.0.1 (port 0 in the settings picks a free one) and serves on its own thread.
  bool Start(ServerSettings settings);
  void Stop();
  bool running() const { return server_ != nullptr; }
  uint16_t port() const { return port_; }
  ServerCounts Counts() const { return server_ ? server_->Counts() : ServerCounts{}; }

 private:
  std::unique_ptr<Server> server_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  uint16_t port_ = 0;
};

}  // namespace roomd
