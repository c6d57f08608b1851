#pragma once
// The match's voice and music cues, synthesised from fixed seeds: radio lines per language,
// the end music, team jingles and the weapon-ladder blips.
#include <string>
#include <utility>
#include <vector>

namespace soundgen {

// Languages that get a radio voice set of their own.
constexpr int kRadioLanguages = 10;

// Named mono sounds at `rate` samples per second, values in -1..1: per language l
// "radio<l>_go", "radio<l>_damage", "radio<l>_point", "radio<l>_planted", "radio<l>_defused";
// "music_win_1", "music_win_2", "team_score", "team_win", "team_event_0".."team_event_3",
// "ladder_up", "ladder_down".
std::vector<std::pair<std::string, std::vector<float>>> CueSounds(int rate);

}  // namespace soundgen
