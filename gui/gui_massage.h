#pragma once
// The HUD chat view: the game manager's chat log as white lines in boxes of the skin, in a
// scrolling panel placed like the log list. It draws only while its own line list holds lines
// (the scene may give it some); the first line of the chat log switches it on.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "gui/gui_log_list.h"

class WindowOpener;

class gui_massage : public eng::Behaviour {
  ENG_TYPE(gui_massage, eng::Behaviour)

 public:
  eng::Ref<WindowOpener> script_windows;
  int depth = 0;
  float alpha = 1;
  float font_size = 1;
  float step = 0;
  // Scroll bar width as a fraction of the screen width.
  float scroll_width = 0.1f;
  eng::Color color{1, 1, 1, 1};
  eng::GUISkin* skin_0 = nullptr;
  std::vector<ClassGLS> element;
  eng::Vector2 temp_position;
  eng::Vector2 temp_scale;
  eng::Vector2 scroll;

  void Update() override;
  void OnGUI() override;
  // Switches the view on: it draws once its list holds a line.
  void Activate();

  static void Reflect(eng::TypeBuilder<gui_massage>& t);

 private:
  bool HasChat() const;
  void DrawLog(const eng::GUIStyle& style);
  eng::GUISkin view_skin_;
};
