#pragma once
// Death cries, pain grunts and the head-hit knock of the characters' voices, synthesised
// from fixed seeds.
#include <string>
#include <utility>
#include <vector>

namespace soundgen {

constexpr int kVoices = 4;

// Named mono sounds at `rate` samples per second, values in -1..1: per voice v
// "voice<v>_death" and "voice<v>_hurt_1", "voice<v>_hurt_2"; and "hit_head".
std::vector<std::pair<std::string, std::vector<float>>> VoiceSounds(int rate);

}  // namespace soundgen
