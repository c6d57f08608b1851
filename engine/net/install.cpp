/*
 * Reads the optional server address from the options and adds the network service with the
 * resulting settings.
 */
#include "engine/net/install.h"

#include <charconv>
#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/network_manager.h"

namespace eng {
namespace {

// "host:port" into its parts; false when the port is missing or out of range.
bool ParseServer(const std::string& text, std::string* host, uint16_t* port) {
  // Splits at the last colon, so a host may contain colons itself: "::1:7777" gives "::1" and
  // 7777.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  unsigned value = 0;
  const char* begin = text.data() + colon + 1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole rest must be digits: "80a" stops early, and an empty port is an error. The outputs
  // are written only after this test, so a refused address leaves the default settings as they
  // were.
  if (ec != std::errc() || ptr != end || value == 0 || value > 65535) return false;
  *host = text.substr(0, colon);
  *port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

std::unique_ptr<Platform> InstallNetwork(Runtime& runtime, const AppOptions& options) {
  NetworkSettings settings;
  if (!options.server.empty() &&
      !ParseServer(options.server, &settings.server_host, &settings.server_port)) {
    Log::Warn("net: ignored server address '", options.server, "' (expected host:port)");
  }
  runtime.AddSubsystem(std::make_unique<NetworkManager>(std::move(settings)));
  return nullptr;
}

}  // namespace eng
