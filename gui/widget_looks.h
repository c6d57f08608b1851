#pragma once
// The scene-data fields that the widgets share: the caption and tint of the display widgets
// (LabelLook) and the face, tint and caption of the buttons (ButtonLook), with their drawing in
// the GUI pass (their reflection is in widget_fields.h).
#include <optional>
#include <string>

#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"

namespace eng {
class GUISkin;
}

namespace widget {

struct LabelLook {
  bool proporce = false;
  bool center = false;
  // Draw the caption first in `color_shadow`, offset.
  bool Shadow = false;
  // Draw the picture (or box) first in black at half alpha, offset.
  bool shadow_label = false;
  float shadow_size = 0.3f;
  // Caption size: (font_size + 1) hundredths of the layout scale.
  float font_size = 0;
  float alpha = 1;
  int depth = 0;
  std::string text;
  // Caption offset and wrapped block, as fractions of the size.
  eng::Vector2 font_position;
  eng::Vector2 text_max_size;
  // Tint of the picture or box; its alpha is not used (`alpha` is).
  eng::Color color{1, 1, 1, 1};
  eng::Color color_shadow{0, 0, 0, 1};
  std::optional<eng::GUIStyle> gui_style;

  // The layout switches and the caption offset of this look.
  void Configure(LayoutInput& in) const;
  // The caption is drawn in its style's text colour; without a style there is none to set.
  void SetTextColor(const eng::Color& colour) {
    if (gui_style) gui_style->normal.text_color = colour;
  }
  eng::Color PictureTint() const { return Tint(color, alpha); }
  // White caption at `at` (rect position + caption offset) in a rectangle of `size`, after its
  // shadow; nothing without a style.
  void DrawLabelCaption(const eng::Vector2& at, const eng::Vector2& size, float scale,
                        const eng::Vector2& widget_size);
};

struct ButtonLook {
  bool proporce = false;
  bool center = false;
  // Caption shadow in opaque black.
  bool Shadow = false;
  // Face shadow in black at half alpha (only with a texture).
  bool shadow_button = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  float alpha = 1;
  int depth = 0;
  eng::Vector2 font_position;
  // Resource path of the face; an empty box without one.
  std::string texture;
  std::optional<eng::GUIStyle> gui_style_text;
  eng::GUISkin* skin_0 = nullptr;
  eng::Color normalColor{1, 1, 1, 1};
  eng::Color pressedColor{0.5f, 0.5f, 0.5f, 1};
  std::string text;

  // How one kind of button draws: its tint state and the variations of its kind.
  struct Drawing {
    bool pressed = false;
    bool skin_and_depth = true;
    bool face_shadow = true;
    // An empty box stands for a missing texture.
    bool box = true;
    float face_offset = 0;
    float caption_offset = 0;
    eng::Color caption_tint = eng::Color::White();
  };

  void Configure(LayoutInput& in) const;
  eng::Color FaceTint(bool pressed) const {
    return Tint(pressed ? pressedColor : normalColor, alpha);
  }
  // Skin and depth, face shadow and face, then the caption after its shadow.
  void DrawButton(const Placement& p, const Drawing& d);
  void DrawButtonFace(const Placement& p, const Drawing& d);
  void DrawButtonCaption(const Placement& p, const Drawing& d);

  Picture face;
};

}  // namespace widget
