#pragma once
// The layouts: the city, and the smaller team maps of one description each.
#include "tools/mapgen/map_desc.h"
#include "tools/mapgen/world.h"

namespace mapgen {

void GenerateCity(const MapDesc& desc, World* world);
void GenerateArena(const MapDesc& desc, World* world);

}  // namespace mapgen
