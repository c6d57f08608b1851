#include "gui/gui_log_list.h"

#include "engine/core/reflect.h"

void ClassGLS::Reflect(eng::TypeBuilder<ClassGLS>& t) {
  t.Field("text", &ClassGLS::text);
  t.Field("text_shadow", &ClassGLS::text_shadow);
  t.Field("color", &ClassGLS::color);
}

void gui_log_list::Reflect(eng::TypeBuilder<gui_log_list>& t) {
  t.Field("element", &gui_log_list::element);
}
