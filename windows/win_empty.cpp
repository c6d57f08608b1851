/*
 * Waits for the back button, then has the window manager open its default window; the press is
 * cleared first so that it acts once.
 */
#include "windows/win_empty.h"

#include "engine/core/reflect.h"
#include "gui/gui_button2.h"
#include "windows/sc_windows.h"

void win_empty::Update() {
  gui_button2* back = but_back.Get();
  if (!script_windows || !back || !back->down_pressed) return;
  back->down_pressed = false;
  script_windows->DefaultWindow();
}

void win_empty::Reflect(eng::TypeBuilder<win_empty>& t) {
  t.Field("script_windows", &win_empty::script_windows);
  t.Field("but_back", &win_empty::but_back);
}
