#pragma once
// The pictures of the score strip, the radar and the minimap: score tiles, the player-count
// pictures, the control-point frame, the radar and minimap frames and the radar icons.
#include <vector>

#include "tools/hudgen/hud_art.h"

namespace hudgen {

const std::vector<Picture>& MapPictures();

}  // namespace hudgen
