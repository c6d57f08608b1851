#pragma once
// The pictures of the list and value widgets: grid cells and their highlight, slots and level
// bars, the drop-down's arrow, the slider's track and thumb, the text field, and the map
// grid's marks (high definition, new, vehicles, team, voted).
#include <vector>

#include "tools/hudgen/hud_art.h"

namespace hudgen {

const std::vector<Picture>& WidgetPictures();

}  // namespace hudgen
