/*
 * Enters the canvas types and the GUI test scene in the reflection registry, one Register call for
 * each type.
 */
#include "engine/gui/register_types.h"

#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/gui_test_scene.h"

namespace eng {

void RegisterGuiTypes() {
  Register<Canvas>();
  Register<RectTransform>();
  Register<UiImage>();
  Register<RectMask>();
  Register<UiText>();
  Register<UiButton>();
  Register<UiInputField>();
  Register<GuiTestScene>();
}

}  // namespace eng
