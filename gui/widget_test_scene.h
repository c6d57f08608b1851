#pragma once
// The driver of the widget test scene: four pages of widgets (value controls and the touch
// HUD, item grids and the carousel, lists and the slot bar, the map grid) with live values.
// The page buttons or the keys 1 to 4 switch pages; Tab goes to the next one. It fills the
// lists, feeds the bar and the slot levels and writes what the widgets report to each page's
// caption, as a window would.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game_base/catalogue_records.h"

class gui_bar;
class gui_button2;
class gui_button_animation;
class gui_button_fire;
class gui_down_panel;
class gui_drop_down;
class gui_inventory;
class gui_inventory_hard;
class gui_inventory_simple;
class gui_label;
class gui_list;
class gui_list_simple;
class gui_maps;
class gui_mobile_label;
class gui_slider;
class gui_tumbler;
class in_joystick;

namespace eng {
class Object;
}

class WidgetTestScene : public eng::Behaviour {
  ENG_TYPE(WidgetTestScene, eng::Behaviour)

 public:
  std::vector<eng::Ref<eng::Object>> pages;
  // One button per page, in page order.
  std::vector<eng::Ref<gui_button2>> page_buttons;
  eng::Ref<gui_button_animation> page_animation;
  int page = 0;
  // Pictures by resource path for the items.
  std::vector<std::string> item_pictures;

  eng::Ref<gui_label> values_caption;
  eng::Ref<gui_slider> slider;
  eng::Ref<gui_bar> bar;
  eng::Ref<gui_drop_down> drop_down;
  eng::Ref<gui_mobile_label> entry;
  eng::Ref<in_joystick> stick;
  eng::Ref<gui_button_fire> fire;
  eng::Ref<gui_button2> jump;
  eng::Ref<gui_tumbler> lock;

  eng::Ref<gui_label> items_caption;
  eng::Ref<gui_inventory_simple> grid;
  eng::Ref<gui_inventory_hard> rich_grid;
  eng::Ref<gui_inventory> carousel;

  eng::Ref<gui_label> lists_caption;
  eng::Ref<gui_list> names;
  eng::Ref<gui_list_simple> log;
  eng::Ref<gui_down_panel> slots;

  eng::Ref<gui_label> maps_caption;
  eng::Ref<gui_maps> map_grid;
  std::vector<ClassMap> maps;

  void Start() override;
  void Update() override;

  void ShowPage(int index);

  static void Reflect(eng::TypeBuilder<WidgetTestScene>& t);

 private:
  void FillItems();
  void FillLists();
  void FillMaps();
  void TakePageInput();
  void ShowValues();
  void ShowItems();
  void ShowLists();
  void ShowMaps();
  void AddLog(const std::string& line);
  std::string Picture(size_t i) const;
  float time_ = 0;
};
