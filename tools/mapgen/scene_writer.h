#pragma once
// Writes a map's scene file and its merged meshes under the generated data folder.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/mapgen/world.h"

namespace mapgen {

struct WriteStats {
  int objects = 0;
  int colliders = 0;
  int meshes = 0;
  int64_t triangles = 0;
  int car_points = 0;
  int man_points = 0;
};

bool WriteScene(const World& world, const std::string& data_dir, WriteStats* stats,
                std::string* error);

}  // namespace mapgen
