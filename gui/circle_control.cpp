/*
 * Derives the knob's screen placement each frame and toggles its canvas image.
 */
#include "gui/circle_control.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/gui/canvas.h"
#include "gui/widget.h"

namespace widget {

void CircleControl::PlaceKnob(const eng::Transform& transform) {
  // Set first, since size1 depends on it: local scale 2 with circle scale 180 gives 360.
  scale = CircleScale();
  size1 = transform.local_scale().x * scale;
  position2 = position1 + joystick_position;
  if (eng::RectTransform* knob = image.Get()) SetAnchorPoint(*knob, position2);
}

void CircleControl::ShowImage(bool shown) {
  eng::RectTransform* knob = image.Get();
  // Calls SetActive only on a change.
  if (knob && knob->object().active_self() != shown) knob->object().SetActive(shown);
}

}  // namespace widget
