#pragma once
// The item look of the weapon pickers: a weapon's picture as a half-height strip across its
// slot and its rounds over spare clips.
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "game_base/class_weapon.h"
#include "gui/widget.h"

namespace radial {

// "bullets/clips"; the arc leaves it empty past 999 rounds (melee weapons count 1001).
std::string AmmoText(const ClassWeapon& w, bool hide_large);
void DrawWeaponPicture(const eng::Rect& drawn, const ClassWeapon& w, widget::Picture& picture);
// One cached picture per item, kept in step with the item count.
widget::Picture& PictureOf(std::vector<widget::Picture>& pictures, int i, int n);

}  // namespace radial
