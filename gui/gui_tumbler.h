#pragma once
// An on/off switch with lock icons: a touch that begins inside flips `locked` and sets
// `down_pressed`; only `down_pressed` is cleared each frame.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"
#include "gui/widget_looks.h"

class gui_tumbler : public eng::Behaviour, public widget::Placement, public widget::ButtonLook {
  ENG_TYPE(gui_tumbler, eng::Behaviour)

 public:
  bool size_x = false;
  bool size_y = false;
  eng::Vector2 offset_position;
  // Icon placement: its left edge at this fraction of the width, its margin in tenths of the
  // layout scale.
  float lock_position = 0;
  float lock_offset = 0;
  std::string texture_lock;
  std::string texture_unlock;
  bool down_pressed = false;
  bool locked = false;

  void LateUpdate() override;
  void OnGUI() override;

  // Clears `locked` and `down_pressed` and disables the switch.
  void EnabledFalse();
  // The lock icon's square.
  eng::Rect IconRect() const;

  static void Reflect(eng::TypeBuilder<gui_tumbler>& t);

 private:
  void DrawIcon();
  widget::Picture lock_picture_;
  widget::Picture unlock_picture_;
};
