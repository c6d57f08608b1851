#pragma once
// The rooms behind the doors of the city's houses for sale: the entrance door on each house's
// front with its interior component, and the room template the interior makes high above the
// house while its player is inside (floor, walls, ceiling, a lamp, furniture, the exit door).
#include <string>

#include <nlohmann/json.hpp>

#include "tools/mapgen/world.h"

namespace mapgen {

// The room's resource path, as the interiors name it.
inline constexpr const char* kHouseRoomTemplate = "city/HouseRoom";

// The interior object of house marker `m`, local to the house's zone; `house_path` is the zone's
// scene path.
nlohmann::ordered_json HouseInteriorObject(const Marker& m, const std::string& house_path);
// Writes the room template under the generated data folder.
bool WriteHouseRoom(const std::string& out, std::string* error);

}  // namespace mapgen
