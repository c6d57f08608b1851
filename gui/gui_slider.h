#pragma once
// An integer between `min` and `max`, dragged with a GUI slider (horizontal, or `vertical`);
// its caption shows the value and `text`. It lays itself out after all per-frame updates (also
// while the GUI is silenced) and takes its input in the GUI pass; the menu and the windows read
// `value`.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "gui/widget.h"

class gui_slider : public eng::Behaviour, public widget::Placement {
  ENG_TYPE(gui_slider, eng::Behaviour)

 public:
  int min = 0;
  int max = 100;
  // Within min..max after every GUI pass.
  int value = 0;
  bool proporce = false;
  bool center = false;
  // Caption shadow in black.
  bool Shadow = false;
  bool shadow_slider = false;
  // The caption starts with the value and a blank.
  bool draw_value = true;
  bool vertical = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha = 1;
  int depth = 0;
  eng::Vector2 font_position;
  // Thumb size factors.
  eng::Vector2 thumb_size{1, 1};
  std::optional<eng::GUIStyle> gui_style_text;
  // Skin whose slider styles are used; the current skin without one.
  eng::GUISkin* skin = nullptr;
  std::string text;

  void Awake() override;
  void LateUpdate() override;
  void OnGUI() override;

  // A slider's result as the value: truncated, then kept within min..max (min when they cross).
  static int Settle(float result, int min, int max);
  // The caption: the value and a blank with `draw_value`, then `text`.
  std::string Caption() const;

  static void Reflect(eng::TypeBuilder<gui_slider>& t);

 private:
  float Drag();
  void DrawCaptionOf();
  std::string control_id_;
};
