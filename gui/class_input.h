/*
 * Gathers references to the HUD's widgets and container objects in one reflected record, so that
 * code polling the controls needs a single holder instead of scene lookups. It keeps no input
 * state itself: presses and stick positions live in the widgets referred to.
 */
#pragma once
// The HUD control holder: the touch controls the window manager lays out and the player
// controller and the game camera poll.
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "gui/gui_button2.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_convas_button.h"
#include "gui/gui_convas_tumbler.h"
#include "gui/gui_kills_list.h"
#include "gui/gui_label.h"
#include "gui/gui_label_arrow.h"
#include "gui/in_joystick.h"
#include "gui/ui_score.h"

// Each reference starts empty, and an eng::Ref can also lose its object when that is destroyed, so
// test an entry before using it. The widget type matters when wiring a scene: but_use_object is a
// gui_button2, for example, whereas but_jump is a gui_convas_button.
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

  // A control added above is filled from scene data only if Reflect also names it; otherwise it
  // stays empty until code assigns it.
  static void Reflect(eng::TypeBuilder<ClassInput>& t);
};
