#pragma once
#include <memory>

namespace eng {

class Platform;
class Runtime;
struct AppOptions;

// Adds the network service; `options.server` (host:port) names the room server. Opens no window.
std::unique_ptr<Platform> InstallNetwork(Runtime& runtime, const AppOptions& options);

}  // namespace eng
