#pragma once
// Scene data of the small utility components: the shader sets that follow the graphics tier,
// the plain materials of the lowest tier, the ambient sound of the grounds, the fountain's
// water and the splinters of broken props.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapgen/world.h"

namespace mapgen {

// A merged mesh of the map: its object path and its look.
struct MeshOfLook {
  std::string path;
  const Look* look = nullptr;
};

// The ambient sound of the city's grounds: the streets, the port ("sound_1") and the plaza
// ("sound_2"), heard from the player's camera.
nlohmann::ordered_json AmbientSoundObject();

// The plaza fountain's water: two drifting layers over the basin at `top`.
nlohmann::ordered_json FountainWaterObject(float top, float diameter);

// An effect group of splinters that a broken prop throws about; they vanish one by one within
// five seconds. `path` is the group's own object path.
nlohmann::ordered_json SplintersObject(const std::string& path, const float (&color)[3]);

// The shader switcher over the map's glass and metal meshes; null when there are none.
nlohmann::ordered_json ShaderSetsObject(const std::vector<MeshOfLook>& meshes);
// The swapper that gives a mesh of `look` a plain colour at the lowest tier; null when the
// look keeps its material there.
nlohmann::ordered_json LowTierSwap(const Look& look);

}  // namespace mapgen
