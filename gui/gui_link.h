#pragma once
// A button that opens a web link itself: in the frame a touch begins inside it, the link opens
// through the platform and the press sound plays.
#include <string>

#include "engine/core/behaviour.h"
#include "gui/widget.h"
#include "gui/widget_looks.h"

namespace eng {
class AudioClip;
}

class gui_link : public eng::Behaviour,
                 public widget::Placement,
                 public widget::ButtonLook,
                 public widget::PressFlags {
  ENG_TYPE(gui_link, eng::Behaviour)

 public:
  std::string link;
  // Played at the widget's position when its object has no sound source.
  eng::AudioClip* sound = nullptr;

  void LateUpdate() override;
  void OnGUI() override;

  bool IsDownPressed() const { return down_pressed; }
  // Clears both flags and disables the button.
  void EnabledFalse();

  static void Reflect(eng::TypeBuilder<gui_link>& t);

 private:
  void PlayPressSound();
};
