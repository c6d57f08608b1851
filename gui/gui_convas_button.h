#pragma once
// A HUD touch button placed by the canvas element on its object (direction, up, down, run,
// grenade and zoom buttons). After all per-frame updates it sets the press flags of a button
// from the frame's touches, and a touch that begins inside also flips `pressing`; with
// `activate` its canvas image takes the toggle colour. It draws nothing itself: the canvas image
// shows it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "gui/widget.h"

namespace eng {
class UiImage;
}

class gui_convas_button : public eng::Behaviour, public widget::PressFlags {
  ENG_TYPE(gui_convas_button, eng::Behaviour)

 public:
  bool pressing = false;
  // Shows `color_pressing` on the canvas image while `pressing` is on.
  bool activate = false;
  eng::Color color_normal{1, 1, 1, 1};
  eng::Color color_pressing{1, 1, 1, 1};
  bool pressing_old = false;
  eng::Rect rect;
  // The canvas image on its object.
  eng::Ref<eng::UiImage> image;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Shows or hides the button with its canvas image; hiding clears `pressed` and `pressing`.
  void Enabled(bool enabled);
  eng::Vector2 GetTouchPos() const { return in_side_touch_position; }

  static void Reflect(eng::TypeBuilder<gui_convas_button>& t);

 private:
  void TakeImage();
  void ApplyColour();
};
