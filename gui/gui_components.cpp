/*
 * Registers the button list as a reflected field, nothing more.
 */
#include "gui/gui_components.h"

#include "engine/core/reflect.h"

void gui_components::Reflect(eng::TypeBuilder<gui_components>& t) {
  t.Field("button", &gui_components::button);
}
