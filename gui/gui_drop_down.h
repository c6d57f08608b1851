#pragma once
// A choice among named, coloured entries. Closed, it is one cell showing the chosen name (with
// an arrow when there is more than one); a press opens a scrolling grid of the entries over the
// screen, hiding `deactivate_elements`, and a press on an entry chooses it, closes the grid and
// raises `down_pressed` for one per-frame update. With `none` the grid offers an "X" entry that
// chooses −1. It runs in the GUI pass only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "gui/widget.h"

namespace eng {
class AudioClip;
class Object;
}  // namespace eng

class gui_drop_down : public eng::Behaviour {
  ENG_TYPE(gui_drop_down, eng::Behaviour)

 public:
  int index = 0;
  int depth = 0;
  float font_size = 1;
  float shadow_size = 0.3f;
  // x: columns of the open grid; y: rows, computed.
  eng::Vector2 scale;
  // One entry, the scroll bars and the background margin, screen fractions.
  eng::Vector2 slot_size{0.1f, 0.1f};
  eng::Vector2 scroll_size{0.1f, 0.1f};
  eng::Vector2 back_round_size{0.01f, 0.01f};
  eng::Vector2 scrollPosition;
  bool shadow = false;
  bool draw_texture = true;
  // Resource paths: background, mark of the chosen entry, arrow of the closed control.
  std::string texture;
  std::string texture_select;
  std::string texture_arrow;
  eng::AudioClip* sound = nullptr;
  eng::GUISkin* skin_0 = nullptr;
  std::optional<eng::GUIStyle> gui_style_text;
  std::vector<eng::Ref<eng::Object>> deactivate_elements;
  std::vector<std::string> names;
  // Caption colour per entry; in the open grid an entry without one keeps the colour before it,
  // on the closed control it is white.
  std::vector<eng::Color> colors;
  // −1: none.
  int select_index = 0;
  bool open = false;
  // A choice was made: set in the GUI pass, cleared after the next per-frame updates.
  bool down_pressed = false;
  bool none = false;

  void LateUpdate() override;
  void OnGUI() override;

  // Shows or hides every set object of `deactivate_elements`.
  void ActivateComponents(bool activate);
  // Closes the grid with entry `i` (−1: none) chosen.
  void Choose(int i);
  // The closed control's caption: "X" for none, else the chosen name (the last for an index
  // past the end).
  std::string ChosenName() const;

  static void Reflect(eng::TypeBuilder<gui_drop_down>& t);

 private:
  struct Frame;
  Frame Measure() const;
  void DrawBackground(const Frame& f);
  void DrawClosed(const Frame& f);
  void DrawOpen(const Frame& f);
  void DrawNoneEntry(const Frame& f);
  void DrawEntry(const Frame& f, int i, const eng::Rect& cell);
  void DrawName(const std::string& name, const eng::Rect& at, float s);
  eng::Color ColorOf(int i) const;
  widget::Picture back_;
  widget::Picture select_;
  widget::Picture arrow_;
};
