#pragma once
// The HUD rank-up animation: the new rank's picture grows and drifts while it turns like a coin,
// then rests with the rank's name under it, and goes 3 s later. Placed like a label: local
// position in screen fractions, local scale in layout-scale units with `proporce`.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "gui/widget.h"

class WindowOpener;

class gui_rank : public eng::Behaviour {
  ENG_TYPE(gui_rank, eng::Behaviour)

 public:
  enum class EnumStep { start = 0, anim = 1, end = 2 };
  // How far the picture grows and drifts (screen fractions), and how fast.
  static constexpr float kAnimEnd = 0.15f;
  static constexpr float kResetDelay = 3;

  eng::Ref<WindowOpener> script_windows;
  // Resource path of the rank picture.
  std::string texture;
  bool proporce = false;
  bool Shadow = false;
  bool shadow_label = false;
  float shadow_size = 0.3f;
  float font_size = 0;
  // Horizontal flip factor, -1 to 1.
  float anim_scale = 1;
  float alpha = 1;
  // Growth, 0 to kAnimEnd.
  float anim_step = 0;
  int depth = 0;
  std::string text;
  eng::Vector2 font_position;
  eng::Vector2 text_max_size;
  eng::Color color{1, 1, 1, 1};
  eng::Color color_shadow{0, 0, 0, 1};
  EnumStep step = EnumStep::start;
  std::optional<eng::GUIStyle> gui_style;
  eng::Vector2 position;
  eng::Vector2 size;
  eng::Vector2 font_pos;
  float scale = 0;
  eng::Rect rect;
  bool anim_scale_tumbler = false;

  void Update() override;
  void OnGUI() override;

  // Starts the animation of rank `_rank` from the small picture.
  void Play(int _rank);
  // Hides the panel and makes it ready for the next promotion.
  void Reset();

  static void Reflect(eng::TypeBuilder<gui_rank>& t);

 private:
  void Layout();
  void Animate(float dt);
  widget::Picture picture_;
};
