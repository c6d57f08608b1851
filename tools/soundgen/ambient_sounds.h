#pragma once
// The ambient loops of the city's grounds and their occasional effects: "ambient_city" (the
// distant hum of the streets), "ambient_sea" (slow surf), "ambient_fountain" (falling water),
// "ambient_horn", "ambient_gull" and "ambient_splash".
#include <string>
#include <utility>
#include <vector>

namespace soundgen {

std::vector<std::pair<std::string, std::vector<float>>> AmbientSounds(int rate);

}  // namespace soundgen
