#include "gui/gui_convas_button.h"

#include "engine/core/reflect.h"

void gui_convas_button::Enabled(bool enabled) {
  set_enabled(enabled);
  if (!enabled) {
    pressed = false;
    pressing = false;
  }
}

void gui_convas_button::Reflect(eng::TypeBuilder<gui_convas_button>& t) {
  t.Field("activate", &gui_convas_button::activate);
}
