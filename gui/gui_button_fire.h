#pragma once
// The on-screen fire button: held while a touch lies within its radius; the view may turn with
// that touch only once it has lasted 0.2 s.
#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"

class gui_button_fire : public eng::Behaviour {
  ENG_TYPE(gui_button_fire, eng::Behaviour)

 public:
  static constexpr float kRotateDelay = 0.2f;
  static constexpr float kDoubleTapTime = 0.2f;

  // Centre in screen fractions, y from the top.
  eng::Vector2 position{0.85f, 0.7f};
  // Radius as a fraction of the screen height.
  float radius = 0.1f;
  // Double-tap mode: held only after a second tap within 0.2 s close to the first.
  bool double_pressed = false;
  bool pressed = false;
  // A touch on the button ended this frame.
  bool pressed_end = false;
  bool can_rotate = true;

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<gui_button_fire>& t);

 private:
  bool Inside(const eng::Vector2& at) const;
  void Track(const eng::Vector2& at);
  int finger_ = -1;
  float held_time_ = 0;
  float since_tap_ = 100;
  eng::Vector2 last_tap_;
  bool second_tap_ = false;
};
