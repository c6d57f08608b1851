#pragma once
// A one-line text entry (player name, room name) through the platform's text input: a press
// focuses it and brings up the keyboard; it accepts at most `max_symbols` characters (counted
// as characters, not bytes). It lays itself out every frame, also while the GUI is silenced;
// the menu reads `text`.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "gui/widget.h"

class gui_mobile_label : public eng::Behaviour, public widget::Placement {
  ENG_TYPE(gui_mobile_label, eng::Behaviour)

 public:
  // Resource path of the background picture.
  std::string texture;
  bool proporce = false;
  bool center = false;
  bool Shadow = false;
  // An empty box as background when there is no picture.
  bool box = false;
  bool size_x = false;
  bool size_y = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  int depth = 0;
  // Longest text accepted; 0 or less accepts no typing.
  int max_symbols = 100;
  std::string text;
  eng::Vector2 font_position;
  eng::Vector2 text_max_size;
  // Style of the field; the skin's text field without one.
  std::optional<eng::GUIStyle> gui_style;
  eng::GUISkin* gui_skin = nullptr;
  // Background tint, alpha included.
  eng::Color color{1, 1, 1, 1};

  void Awake() override;
  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_mobile_label>& t);

 private:
  void DrawShadow(const eng::Vector2& at, const eng::GUIStyle& style);
  std::string control_id_;
  widget::Picture picture_;
};
