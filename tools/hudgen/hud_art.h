#pragma once
// The HUD's pictures, drawn in code: round button faces with white glyphs on a dark translucent
// plate (readable over any scene), the stick's base and knob, and the nine-slice faces of
// buttons, boxes, panels and bars.
#include <string>
#include <vector>

#include "tools/hudgen/sdf.h"

namespace hudgen {

struct Picture {
  std::string name;  // file name under textures/hud, without ".png"
  int size_x, size_y;
  void (*draw)(Canvas&);
};

const std::vector<Picture>& HudPictures();

}  // namespace hudgen
