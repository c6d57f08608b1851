#include "gui/gui_label.h"

#include "engine/core/reflect.h"

void gui_label::Reflect(eng::TypeBuilder<gui_label>& t) {
  t.Field("text", &gui_label::text);
  t.Field("texture", &gui_label::texture);
  t.Field("color", &gui_label::color);
  t.Field("alpha", &gui_label::alpha);
  t.Field("text_color", &gui_label::text_color);
}
