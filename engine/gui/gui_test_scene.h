#pragma once
// The GUI test scene: every style of the default skin, the ten language names in their
// scripts, a wrapped paragraph, rich text, a scroll view and an automatic layout.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/gui/gui_style.h"
#include "engine/math/vector2.h"

namespace eng {

class GuiTestScene : public Behaviour {
  ENG_TYPE(GuiTestScene, Behaviour)
 public:
  static void Reflect(TypeBuilder<GuiTestScene>& t);
  std::string title = "GUI test scene";

  void OnGUI() override;

 private:
  void DrawStyles(GUISkin& skin);
  void DrawLanguages(GUISkin& skin);
  void DrawParagraph(GUISkin& skin);
  void DrawControls();

  bool toggle_ = true;
  std::string text_ = "Text field";
  float slider_ = 6;
  Vector2 scroll_;
};

}  // namespace eng
