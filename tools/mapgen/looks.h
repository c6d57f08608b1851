#pragma once
// The looks the generators use, by texture name, with their physics surface.
#include <string>

#include "tools/mapgen/world.h"

namespace mapgen {

// The look of a texture name ("facade_brick", "grass", ...) tinted by `tint`, added to `world`
// once. Metres per repeat follow the kind: a storey for facades, a lane for roads.
int LookOf(World& world, const std::string& texture, const float (&tint)[3] = {1, 1, 1});
// A plain coloured look without texture.
int ColorLook(World& world, const std::string& name, float r, float g, float b);
// The physics surface name the game knows for a texture ("Grass", "Sand", "Wood", ...).
std::string SurfaceOf(const std::string& texture);
// The texture name of a look ("facade_glass"); empty for a plain colour.
std::string TextureName(const Look& look);

}  // namespace mapgen
