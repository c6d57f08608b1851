#pragma once
// A progress bar: `count_1` out of `count_0` (rank score, vehicle health), a fill picture over
// or under a back picture, and a centred caption. It lays itself out every frame, also while
// the GUI is silenced; game code sets the counts.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "gui/widget.h"

class gui_bar : public eng::Behaviour, public widget::Placement {
  ENG_TYPE(gui_bar, eng::Behaviour)

 public:
  bool center = false;
  bool proporce = false;
  bool Shadow = false;
  // The fill is drawn over the back picture instead of under it.
  bool front = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  // Alpha of the fill and of the back picture.
  float alpha1 = 1;
  float alpha2 = 1;
  // Fill margin in percent of the bar's width and height.
  eng::Vector2 bar_scale;
  int depth = 0;
  std::string text;
  // The full amount and the current one.
  float count_0 = 100;
  float count_1 = 100;
  // Resource paths of the fill and back pictures.
  std::string texture;
  std::string texture_back;
  std::optional<eng::GUIStyle> gui_style;
  eng::Color _color1{1, 1, 1, 1};
  eng::Color _color2{1, 1, 1, 1};
  // The fill's rectangle.
  eng::Rect rect1;

  void Update() override;
  void OnGUI() override;

  static void Reflect(eng::TypeBuilder<gui_bar>& t);

 private:
  // The share of the inner width that `count_1` fills; none without a full amount.
  float FillWidth(float inner) const;
  void DrawFill(bool on_top);
  void DrawCaptionOf();
  widget::Picture fill_;
  widget::Picture back_;
};
