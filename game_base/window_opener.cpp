/*
 * Registers the window manager with its runtime on attachment and looks it up.
 */
#include "game_base/window_opener.h"

#include "game_base/services.h"

WindowOpener* WindowOpener::Of(const eng::Component& component) {
  return Service<WindowOpener>::Of(component);
}

void WindowOpener::OnAttach() {
  Service<WindowOpener>::Provide(runtime(), this);
}
