#include "frontend/register_types.h"

#include "frontend/menu_scene_list.h"
#include "frontend/sc_menu.h"
#include "frontend/sc_music.h"

void RegisterFrontendTypes() {
  eng::Register<sc_menu>();
  eng::Register<menu_scene_list>();
  eng::Register<sc_music>();
}
