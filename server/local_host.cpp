/*
 * Runs a Server on a thread of its own inside the calling process, on loopback unless the lan
 * option is set. Start first stops any earlier server, and a failed Start leaves none behind.
 */
#include "server/local_host.h"

namespace roomd {

bool LocalHost::Start(ServerSettings settings, LocalHostOptions options) {
  Stop();
  settings.bind_address = options.lan ? "0.0.0.0" : "127.0.0.1";
  const std::string address = settings.bind_address;
  auto server = std::make_unique<Server>(std::move(settings));
  if (!server->Start()) return false;
  port_ = server->port();
  server_ = std::move(server);
  stop_ = false;
  thread_ = std::thread([this] { server_->Run(stop_); });
  if (options.status_page) status_.Start(address, port_, [this] { return Counts(); });
  return true;
}

void LocalHost::Stop() {
  if (!server_) return;
  // The page's callback and the thread both use server_, so both end before it is reset.
  status_.Stop();
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  server_.reset();
  port_ = 0;
}

}  // namespace roomd
