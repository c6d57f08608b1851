#pragma once
// A touch button whose face is a GUI button of the pass: with a style set, the GUI button is
// drawn over the rectangle and its click (on release inside) is kept in `button_pressed`; the
// press flags follow the touch rules of every button.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "gui/widget.h"

class gui_button : public eng::Behaviour, public widget::Placement, public widget::PressFlags {
  ENG_TYPE(gui_button, eng::Behaviour)

 public:
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  // Caption shadow offset in pixels.
  float shadow_size = 0.3f;
  float font_size = 0;
  std::string text;
  // Style of the GUI button; none: no button is drawn.
  std::optional<eng::GUIStyle> gui_style;
  // Style of the caption; none: no caption.
  std::optional<eng::GUIStyle> gui_style_text;

  void Awake() override;
  void LateUpdate() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_button>& t);

 private:
  void DrawCaptionOf();
  std::string control_id_;
};
