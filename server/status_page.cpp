/*
 * Answers HTTP requests on a thread of its own with room and connection counts taken afresh for
 * each request. Start binds on the caller's thread, so its return value can report an unusable
 * port, and only then hands the listening loop to the new thread. Stop undoes this and also runs
 * first in Start and in the destructor.
 */
#include "server/status_page.h"

#include <httplib.h>

#include <chrono>

#include "engine/core/log.h"

namespace roomd {

StatusPage::StatusPage() = default;

StatusPage::~StatusPage() {
  Stop();
}

std::string StatusPage::Text(const ServerCounts& counts) {
  return "roomd ok\nrooms " + std::to_string(counts.rooms) + "\nconnections " +
         std::to_string(counts.connections) + "\n";
}

bool StatusPage::Start(const std::string& address, uint16_t port,
                       std::function<ServerCounts()> counts) {
  Stop();
  auto http = std::make_unique<httplib::Server>();
  // The callback runs on a thread of the HTTP server, so it must be callable from there.
  http->Get(kPath, [counts](const httplib::Request&, httplib::Response& response) {
    response.set_content(Text(counts ? counts() : ServerCounts{}), "text/plain");
  });
  const int bound = port == 0 ? http->bind_to_any_port(address)
                              : (http->bind_to_port(address, port) ? port : -1);
  if (bound <= 0) {
    eng::Log::Warn("roomd: the status page cannot use port ", port, " on ", address);
    return false;
  }
  port_ = static_cast<uint16_t>(bound);
  http_ = std::move(http);
  thread_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
  // A stop before the loop runs would be lost and the join would wait for ever.
  while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  eng::Log::Info("roomd: status page on http://", address, ":", port_, kPath);
  return true;
}

void StatusPage::Stop() {
  if (!http_) return;
  // The loop must end before the join, and the thread before its server is freed.
  http_->stop();
  if (thread_.joinable()) thread_.join();
  http_.reset();
  port_ = 0;
}

}  // namespace roomd
