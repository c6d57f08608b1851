#pragma once
// The window manager object of a map scene: the window table with a window object behind every
// index, the help panels, instruction panels, banners and the HUD button options.
#include <nlohmann/json.hpp>

namespace mapgen {

// The scene entry of the object named "Windows" (made from the city/Windows template).
nlohmann::ordered_json WindowsObject();

}  // namespace mapgen
