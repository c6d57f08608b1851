#pragma once
// A toggle button: a touch that begins inside flips `pressed`, which holds the toggled state;
// only `down_pressed` is cleared each frame. The caption is drawn in the face's tint.
#include "engine/core/behaviour.h"
#include "gui/widget.h"
#include "gui/widget_looks.h"

class gui_button_active : public eng::Behaviour,
                          public widget::Placement,
                          public widget::ButtonLook,
                          public widget::PressFlags {
  ENG_TYPE(gui_button_active, eng::Behaviour)

 public:
  // The layout scale is the smaller of the screen's width and height.
  bool one_axis = false;

  void LateUpdate() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_button_active>& t);

 private:
  void LayOut();
  void Toggle(const widget::Hit& hit);
};
