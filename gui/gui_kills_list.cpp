#include "gui/gui_kills_list.h"

#include "engine/core/reflect.h"

void ClassGKL_Element::Reflect(eng::TypeBuilder<ClassGKL_Element>& t) {
  t.Field("texture", &ClassGKL_Element::texture);
  t.Field("text1", &ClassGKL_Element::text1);
  t.Field("text2", &ClassGKL_Element::text2);
  t.Field("color1", &ClassGKL_Element::color1);
  t.Field("color2", &ClassGKL_Element::color2);
}

void gui_kills_list::Reflect(eng::TypeBuilder<gui_kills_list>& t) {
  t.Field("element", &gui_kills_list::element);
}
