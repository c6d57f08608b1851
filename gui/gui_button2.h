#pragma once
// The touch button of nearly every window action. After all per-frame updates it clears its
// press flags, lays itself out and sets them again from the frame's touches; game code polls
// `pressed` for hold actions and `down_pressed` (clearing it first) for one-shot actions. With
// `movement` the button follows the finger that holds it.
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"
#include "gui/widget_looks.h"

class gui_button2 : public eng::Behaviour,
                    public widget::Placement,
                    public widget::ButtonLook,
                    public widget::PressFlags {
  ENG_TYPE(gui_button2, eng::Behaviour)

 public:
  bool size_x = false;
  bool size_y = false;
  bool movement = false;
  // Extra size factor.
  float local_scale = 1;
  // Position offset, layout-scale units.
  eng::Vector2 offset_position;

  void LateUpdate() override;
  void OnGUI() override;

  // Clears both flags and disables the button.
  void EnabledFalse();
  eng::Vector2 GetTouchPos() const { return in_side_touch_position; }

  static void Reflect(eng::TypeBuilder<gui_button2>& t);

 private:
  void LayOut();
  // The anchor point (corner, or centre with `center`) goes under the finger from the next frame.
  void Follow(const eng::Vector2& finger);
};
