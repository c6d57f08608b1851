#pragma once
// A long text in a scroll view (rules, news): the view grows with the number of characters of
// the text. It lays itself out every frame, also while the GUI is silenced.
#include "engine/core/behaviour.h"
#include "gui/widget.h"
#include "gui/widget_looks.h"

class gui_text_list : public eng::Behaviour, public widget::Placement, public widget::LabelLook {
  ENG_TYPE(gui_text_list, eng::Behaviour)

 public:
  bool size_x = false;
  bool size_y = false;
  // Scroll bar thickness, layout-scale units, and in pixels.
  float scroll_size = 0.1f;
  float temp_scroll_size = 0;
  eng::GUISkin* skin_0 = nullptr;
  eng::Vector2 scrollPosition;

  void Update() override;
  void OnGUI() override;

  // Height of the scroll content for a caption size: characters, not lines, make it grow.
  float ContentHeight(float font) const;

  static void Reflect(eng::TypeBuilder<gui_text_list>& t);
};
