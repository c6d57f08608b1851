// hudgen: draws the HUD's and the menu's pictures (button icons, fire button, stick, nine-slice
// faces, mode icons, rank insignia) into textures/hud of a generated data folder.
//
//   hudgen --out <generated data folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/hudgen/hud_art.h"
#include "tools/hudgen/map_art.h"
#include "tools/hudgen/menu_art.h"
#include "tools/hudgen/widget_art.h"

namespace {

bool WriteAll(const std::string& out, std::string* error) {
  const std::string dir = out + "/textures/hud";
  std::filesystem::create_directories(dir);
  for (const auto* list : {&hudgen::HudPictures(), &hudgen::WidgetPictures(), &hudgen::MenuPictures(),
                            &hudgen::MapPictures()}) {
    for (const hudgen::Picture& picture : *list) {
      hudgen::Canvas canvas(picture.size_x, picture.size_y);
      picture.draw(canvas);
      if (!canvas.WritePng(dir + "/" + picture.name + ".png", error)) return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: hudgen --out <generated data folder>\n");
    return 2;
  }
  std::string error;
  if (!WriteAll(argv[2], &error)) {
    std::fprintf(stderr, "hudgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
