#include "gui/register_types.h"

#include "gui/class_update_scroll.h"
#include "gui/gui_kills_list.h"

void RegisterGameGuiTypes() {
  eng::Register<ClassGKL_Element>();
  eng::Register<ClassUpdateScroll>();
  eng::Register<gui_kills_list>();
}
