#include "server/local_host.h"

namespace roomd {

bool LocalHost::Start(ServerSettings settings) {
  Stop();
  settings.bind_address = "127.0.0.1";
  auto server = std::make_unique<Server>(std::move(settings));
  if (!server->Start()) return false;
  port_ = server->port();
  server_ = std::move(server);
  stop_ = false;
  thread_ = std::thread([this] { server_->Run(stop_); });
  return true;
}

void LocalHost::Stop() {
  if (!server_) return;
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  server_.reset();
  port_ = 0;
}

}  // namespace roomd
