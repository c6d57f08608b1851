#pragma once
// The way into a map until the main menu's windows exist: the game's name, the message a map
// scene left for the menu, and one button per map scene of the scene data, which loads it.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class sc_menu;

class menu_scene_list : public eng::Behaviour {
  ENG_TYPE(menu_scene_list, eng::Behaviour)

 public:
  std::string title = "Vantrell";
  std::vector<std::string> scenes;  // scene names, in button order
  eng::Ref<sc_menu> menu;           // its message is shown under the title

  void OnGUI() override;
  static void Reflect(eng::TypeBuilder<menu_scene_list>& t);

 private:
  void DrawTitle(float width);
  void DrawButtons(float width);
};
