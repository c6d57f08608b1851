#pragma once
// A HUD on/off switch placed by the canvas element on its object (the car lock): a touch that
// begins inside flips `locked`, and the canvas image shows the lock or unlock picture.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "gui/widget.h"

namespace eng {
class UiImage;
}

class gui_convas_tumbler : public eng::Behaviour {
  ENG_TYPE(gui_convas_tumbler, eng::Behaviour)

 public:
  // Resource paths of the two pictures.
  std::string texture_lock;
  std::string texture_unlock;
  bool pressed = false;
  bool down_pressed = false;
  bool locked = false;
  eng::Rect rect;
  eng::Ref<eng::UiImage> image_com;

  void Start() override;
  void LateUpdate() override;

  // Shows or hides the switch with its canvas image.
  void Enabled(bool enabled);

  static void Reflect(eng::TypeBuilder<gui_convas_tumbler>& t);

 private:
  void TakeImage();
  void ShowState();
  widget::Picture lock_picture_;
  widget::Picture unlock_picture_;
};
