#pragma once
// The window manager of a map scene: the window table, the help panels and the HUD controls.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_convas_button.h"
#include "gui/gui_convas_tumbler.h"
#include "gui/gui_kills_list.h"
#include "gui/gui_label.h"
#include "gui/gui_label_arrow.h"
#include "gui/in_joystick.h"
#include "gui/sc_radar.h"
#include "gui/ui_score.h"

class sc_language;
class sc_net_work;
class sc_player;
class sc_vehicle;

// The HUD control holder.
class ClassInput {
  ENG_RECORD(ClassInput)

 public:
  eng::Ref<gui_convas_button> but_forward;
  eng::Ref<gui_convas_button> but_back;
  eng::Ref<gui_convas_button> but_left;
  eng::Ref<gui_convas_button> but_right;
  eng::Ref<gui_convas_button> but_up;
  eng::Ref<gui_convas_button> but_down;
  eng::Ref<gui_convas_button> but_run;
  eng::Ref<gui_convas_button> but_grenade;
  eng::Ref<gui_convas_button> but_zoom;
  eng::Ref<gui_convas_button> but_zoom_veh;
  eng::Ref<gui_button2> but_use_object;
  eng::Ref<gui_button2> but_next_cam;
  eng::Ref<gui_button2> but_next_tag;
  eng::Ref<gui_button2> but_back_tag;
  eng::Ref<in_joystick> joystick;
  eng::Ref<in_joystick> joystick_weapon;
  eng::Ref<gui_button_fire> but_fire;
  eng::Ref<gui_button_fire> but_fire_veh;
  eng::Ref<gui_kills_list> kills_list;
  eng::Ref<ui_score> score;
  eng::Ref<eng::Object> target;
  eng::Ref<gui_convas_tumbler> but_car_lock;
  eng::Ref<gui_label> img_damage_indicator;
  eng::Ref<gui_label> lab_take_weapon;
  eng::Ref<gui_label> img_bar_power;
  eng::Ref<gui_label> img_bar_health;
  eng::Ref<gui_label> img_bar_armor;
  eng::Ref<gui_label> img_bar_helmet;
  eng::Ref<gui_convas_button> but_menu;
  eng::Ref<gui_convas_button> but_chat;
  eng::Ref<gui_convas_button> but_opt;
  eng::Ref<gui_convas_button> but_take_weapon;
  eng::Ref<gui_convas_button> but_tps_cam;
  eng::Ref<gui_convas_button> but_jump;
  eng::Ref<gui_convas_button> but_reload;
  eng::Ref<gui_convas_button> but_inventory;
  eng::Ref<gui_convas_button> but_show;
  eng::Ref<gui_label_arrow> help_arrow;
  eng::Ref<gui_label> help_text;
  eng::Ref<gui_label> blocked_image;
  eng::Ref<eng::Object> input_all;
  eng::Ref<eng::Object> input_man_info;
  eng::Ref<eng::Object> input_man;
  eng::Ref<eng::Object> input_car;
  eng::Ref<eng::Object> input_blocked;

  static void Reflect(eng::TypeBuilder<ClassInput>& t);
};

// One entry of the window table.
class ClassWindow {
  ENG_RECORD(ClassWindow)

 public:
  std::string name;
  // The window's object, shown while the window is open.
  eng::Ref<eng::Object> window;
  // Written into the player controller's `controll_local` when the window opens.
  bool controll = false;
  // A vote window: the round clock pauses while it is shown.
  bool vote = false;

  static void Reflect(eng::TypeBuilder<ClassWindow>& t);
};

// One help panel: two labels, closed after 3 s when above 0.
class ClassHelpPanel {
  ENG_RECORD(ClassHelpPanel)

 public:
  eng::Ref<eng::Object> panel;
  eng::Ref<gui_label> label;
  eng::Ref<gui_label> label2;
  float timer = 0;

  static void Reflect(eng::TypeBuilder<ClassHelpPanel>& t);
};

class sc_windows : public eng::Behaviour {
  ENG_TYPE(sc_windows, eng::Behaviour)

 public:
  static constexpr int kHud = 0;
  static constexpr int kSpawn = 3;
  static constexpr int kLoadout = 10;
  static constexpr int kWinners = 24;
  static constexpr int kVote = 26;
  static constexpr int kChangeMap = 27;
  static constexpr float kHelpSeconds = 3;

  int window_index = 0;
  std::vector<ClassWindow> window;
  std::vector<ClassHelpPanel> help;
  ClassInput class_input;
  eng::Ref<eng::Object> minimap;
  eng::Ref<eng::Object> input;
  eng::Ref<eng::Object> minimap_parent;
  eng::Ref<sc_radar> script_radar;
  eng::Ref<sc_vehicle> script_vehicle;
  eng::Ref<eng::Object> script_house;
  eng::Ref<eng::Object> script_factory;
  eng::Ref<sc_net_work> script_network;
  eng::Ref<sc_player> script_player;
  eng::Ref<sc_language> script_language;

  void Update() override;

  // Makes window `index` the only one shown. Index 0 is the HUD.
  void OpenWindow(int index);
  // Shows help panel `panel` and hides the others (0 hides all).
  void OpenWindowHelp(int panel, int text_id, std::optional<std::string> first,
                      std::optional<std::string> second);
  // The entry of the open window, or null when the table has none.
  const ClassWindow* current_window() const;
  bool vote_window_open() const;
  // Ends the local player's taxi or ambulance call.
  void UndoChallenge();

  static void Reflect(eng::TypeBuilder<sc_windows>& t);

 private:
  void UpdateHelpTimers(float dt);
  // The player's character model: the first one of the loadout team's country.
  static void ChooseTeamCharacter(sc_net_work& network);
};
