#pragma once
// The map choice grid: a scrolling grid of map cells, each with the map's picture and name and
// marks for a high-definition map, a map with vehicles, a new map, its teams, the votes it has
// and whether it was chosen. The map vote window and the menu's map choice fill `map` with the
// catalogue's own records and each frame poll `selected`, clear it and read `select_num`. A
// finger drag scrolls the grid; a tap picks a map.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "game_base/class_update_scroll.h"
#include "gui/list_drawing.h"
#include "gui/widget.h"

class ClassMap;

namespace eng {
class AudioClip;
}

class gui_maps : public eng::Behaviour {
  ENG_TYPE(gui_maps, eng::Behaviour)

 public:
  int index = 0;
  // Cell content and frame sizes, fractions of the screen width (height with `height_scale`).
  eng::Vector2 slot_size{0.24f, 0.24f};
  eng::Vector2 fon_size{0.24f, 0.24f};
  // Offsets of the cell number, the name and the vote count, tenths of that unit.
  eng::Vector2 numb_pos, text_pos1, text_pos2;
  float slot_step = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  float scroll_height = 0;
  // x: columns; y: rows, computed each frame.
  eng::Vector2 scale;
  float scroll_size = 0.1f;
  // Vertical step between the corner marks, in mark heights.
  float icon_step = 1;
  int depth = 0;
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  eng::Vector2 text_max_size;
  eng::Vector2 temp_size1;
  bool shadow = false;
  bool box = false;
  bool box_element = true;
  bool height_scale = false;
  bool draw_number = false;
  // Resource paths of the pictures.
  std::string texture;
  std::string texture_select;
  std::string texture_HD;
  std::string texture_new;
  std::string texture_vehicles;
  std::string texture_team;
  std::string texture_voted;
  eng::AudioClip* sound = nullptr;
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  // Colours of the name and of the vote count.
  eng::Color color{1, 1, 1, 1};
  eng::Color color1{1, 1, 1, 1};

  // The maps shown, in order: records the owner keeps (the catalogue's own); a null entry is
  // an empty cell.
  std::vector<ClassMap*> map;
  bool select = true;
  bool can_select = true;
  bool selected = false;
  int select_num = 0;
  eng::Vector2 temp_scroll_size;
  eng::Rect rect;
  ClassUpdateScroll update_scroll;

  void Update() override;
  void OnGUI() override;

  // Picks map `index` as a press would (nothing while `can_select` is clear).
  void Select(int index);
  void Reset();
  // Removes the hidden maps, keeping the order of the others.
  void DelleteHideMaps();
  void UpdateScroll();

  static void Reflect(eng::TypeBuilder<gui_maps>& t);

 private:
  struct Cells;
  Cells Measure();
  void DrawBackground();
  void DrawCell(const Cells& m, int c, int r, int k);
  bool PressArea(const eng::Rect& frame);
  void DrawMap(const Cells& m, ClassMap& entry, int c, int r, int k);
  void DrawTexts(const Cells& m, const ClassMap& entry, const eng::Vector2& origin, int k);
  void DrawMarks(const Cells& m, const ClassMap& entry, const eng::Vector2& picture);
  static void DrawMark(widget::Picture& picture, const std::string& path, const eng::Rect& at);
  widget::DragGate gate_;
  widget::Picture back_, select_picture_, hd_, new_, vehicles_, team_, voted_;
  // The maps' pictures, by position in `map`.
  std::vector<widget::Picture> pictures_;
};
