#pragma once
// The first-person weapon models, one per weapon class (the catalogue's fps_weapon slot), with
// hands, shell ejection, a decal tool, and the clips and controllers of the model and of the
// view that holds it.
#include <cstddef>
#include <string>
#include <vector>

namespace mapgen {

// Template paths of the first-person models, by slot.
std::vector<std::string> FpsWeaponTemplates();
// The local position of slot `slot`'s model before the eye (x, y, z).
const float* FpsWeaponHip(size_t slot);
// Writes templates/weapons/fps and anim/fps into the generated data folder.
bool WriteFpsWeapons(const std::string& out, std::string* error);

}  // namespace mapgen
