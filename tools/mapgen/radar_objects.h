#pragma once
// The scene objects of the map's overview on the HUD: the map reference with the map picture
// under the world, then either the radar on the canvas (team maps) or the minimap camera and
// its frame (the city).
#include <nlohmann/json.hpp>

#include "tools/mapgen/world.h"

namespace mapgen {

// The layer that only the minimap camera sees: the map picture and the minimap markers.
constexpr int kMinimapLayer = 9;

// Resource path of the map's overview picture.
std::string RadarPicture(const World& w);
// The objects to add to the scene, in order.
std::vector<nlohmann::ordered_json> OverviewObjects(const World& w);
// The window manager's fields that reach them.
nlohmann::ordered_json OverviewWindowFields(const World& w);

}  // namespace mapgen
