#pragma once
// The drag handle that the HUD button options put on a movable control: a touch that begins on
// it grabs the control, which then follows the finger (keeping the grab offset) until the finger
// leaves the handle or lifts. A canvas control moves by its anchor point, any other by its local
// position.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"

namespace eng {
class RectTransform;
class UiImage;
}  // namespace eng

class gui_move_button : public eng::Behaviour {
  ENG_TYPE(gui_move_button, eng::Behaviour)

 public:
  std::string texture;
  // Drawn under `texture`, in the pass's current tint.
  std::string texture2;
  eng::Color normalColor{1, 1, 1, 1};
  int depth = 0;
  float alpha = 1;
  // Size factor of the handle.
  float scale = 1;
  bool pressed = false;
  bool down_pressed = false;
  // A grab began on the handle and has not left it.
  bool can_pressed = false;
  eng::Rect rect;
  // The canvas image and element on its object.
  eng::Ref<eng::UiImage> image;
  eng::Ref<eng::RectTransform> rect_transform;
  eng::Vector2 touch_pos;
  eng::Vector2 touch_offset_pos;

  void Awake() override;
  void LateUpdate() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_move_button>& t);

 private:
  eng::Rect HandleRect() const;
  bool Grab(const widget::Hit& hit);
  eng::Vector2 ControlPoint() const;
  void MoveTo(const eng::Vector2& point);
  bool OnCanvas() const { return rect_transform && image; }
  widget::Picture picture_;
  widget::Picture picture2_;
};
