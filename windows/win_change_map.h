#pragma once
// The map change notice (window 27), opened on every peer while the game manager loads the
// coming map: its picture and name, the mode's picture, name and description, the bot
// difficulty and the three match rules as switches that only show them.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class gui_box;
class gui_label;
class gui_tumbler;
class sc_windows;

class win_change_map : public eng::Behaviour {
  ENG_TYPE(win_change_map, eng::Behaviour)

 public:
  eng::Ref<sc_windows> script_windows;
  eng::Ref<gui_label> loading_map;
  eng::Ref<gui_label> loading_mod;
  eng::Ref<gui_box> loading_mod_name;
  eng::Ref<gui_box> loading_mod_info;
  eng::Ref<gui_box> loading_bot_difficulty;
  eng::Ref<gui_tumbler> loading_friendlifire;
  eng::Ref<gui_tumbler> loading_dropweapon;
  eng::Ref<gui_tumbler> loading_tps;

  void Activate();
  // The switches show the rules, whatever a touch did to them.
  void Update() override;

  // The text of the bot difficulty list for a difficulty of 1 to 10.
  static int DifficultyText(int difficulty) { return (difficulty - 1) / 2; }

  static void Reflect(eng::TypeBuilder<win_change_map>& t);

 private:
  void ShowMap();
  void ShowMode();
  void ShowDifficulty();
  void ShowRules();
};
