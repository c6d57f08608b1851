#pragma once
// The map's navigation mesh, baked from the generator's own boxes, and its top-down picture.
#include <memory>
#include <string>

#include "engine/nav/nav_mesh_data.h"
#include "tools/mapgen/image.h"
#include "tools/mapgen/world.h"

namespace mapgen {

// Null (with *error) when the bake fails.
std::unique_ptr<eng::NavMeshData> BakeNavMesh(const World& world, std::string* error);
// The world seen from above, north up, `size` pixels square over the map's bounds.
Image RenderTopDown(const World& world, int size);

}  // namespace mapgen
