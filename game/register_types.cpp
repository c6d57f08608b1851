/*
 * Hands the engine, in one flat run of eng::Register calls, the setup records and the behaviours
 * that game objects carry. Nothing is configured here: the fields and methods that a type such as
 * sc_door or sc_controll_point exposes are listed in its own static Reflect.
 */
#include "game/register_types.h"

#include "game/comander.h"
#include "game/game_setup_records.h"
#include "game/modes/sc_air.h"
#include "game/modes/sc_bomb.h"
#include "game/modes/sc_drop_object.h"
#include "game/modes/sc_flag.h"
#include "game/sc_controll_point.h"
#include "game/sc_door.h"
#include "game/sc_fps_controller.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game/sc_obj_destroy_network.h"
#include "game/sc_object_network.h"
#include "game/scene_aids.h"
#include "game/sc_ob_destroy.h"
#include "game/sc_sound_mesh.h"
#include "game/sc_water_shader.h"
#include "game/sc_target.h"
#include "game_base/sc_player_network.h"

// A new type that scene files name needs its header included above and a line here. One header may
// bring several types, as sc_door.h does with sc_door and sc_door_network, and each of them needs
// its own call.
void RegisterGameTypes() {
  eng::Register<ClassCPVehicle>();
  eng::Register<ClassTeamSet>();
  eng::Register<ClassTeam>();
  eng::Register<ClassTrainingSet>();
  eng::Register<ClassGame>();
  eng::Register<sc_game>();
  eng::Register<sc_net_work>();
  eng::Register<sc_player_network>();
  eng::Register<sc_object_network>();
  eng::Register<sc_controll_point>();
  eng::Register<sc_door>();
  eng::Register<sc_door_network>();
  eng::Register<sc_bomb>();
  eng::Register<sc_flag>();
  eng::Register<sc_air>();
  eng::Register<sc_drop_object>();
  eng::Register<sc_obj_destroy_network>();
  eng::Register<sc_target>();
  eng::Register<sc_sound_mesh>();
  eng::Register<sc_water_shader>();
  eng::Register<sc_ob_destroy>();
  eng::Register<sc_add_force>();
  eng::Register<sc_point_radius>();
  eng::Register<sc_object_visible>();
  eng::Register<sc_test>();
  eng::Register<TakeScreenshot>();
  eng::Register<sc_fps_controller>();
  eng::Register<sc_font_view>();
  eng::Register<Test_sc>();
  eng::Register<Comander>();
}
