#pragma once
// The main menu's pictures: one icon per game mode, the rank insignia, and the mode list's
// mark for a mode without vehicles.
#include <vector>

#include "tools/hudgen/hud_art.h"

namespace hudgen {

const std::vector<Picture>& MenuPictures();

}  // namespace hudgen
