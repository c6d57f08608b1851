#pragma once
// The HUD panel of the training targets: a label showing the target's face, with a mark on it
// for each hit (u left to right, v bottom to top, in target units). The training target adds
// the marks and sets the timer; the panel hides itself when the timer runs out.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "gui/gui_label.h"

class gui_target : public gui_label {
  ENG_TYPE(gui_target, gui_label)

 public:
  // Resource path of a hit mark's picture.
  std::string point_texture;
  // Mark size in layout-scale units.
  eng::Vector2 point_size{0.2f, 0.2f};
  eng::Color color_point{1, 1, 1, 1};
  std::vector<eng::Vector2> point;
  eng::Vector2 point_size_temp;
  // The target whose hits are shown.
  eng::Ref<eng::Behaviour> script_target;
  // Seconds until the panel hides.
  float timer = 0;

  void Update() override;
  void OnGUI() override;

  // Where hit mark (u, v) goes, in pixels.
  eng::Rect MarkRect(const eng::Vector2& uv) const;

  static void Reflect(eng::TypeBuilder<gui_target>& t);

 private:
  widget::Picture point_picture_;
};
