#pragma once
// The job buildings of the city: on each service building a job entrance with its turning icon,
// its job variants (uniform, job vehicle and its spot on the nearest road, pay), and the fire
// station's fire points in front of the other buildings.
#include <nlohmann/json.hpp>

#include "tools/mapgen/world.h"

namespace mapgen {

// The "Job Buildings" object of a city scene; null when the city has none of its buildings.
nlohmann::ordered_json JobBuildingsObject(const World& world);

}  // namespace mapgen
