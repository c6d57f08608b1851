/*
 * Ties the local player's controls, camera and HUD to one character. SetPlayer makes the link: it
 * records the character, aims the camera, shows its controls and removes the bot parts, after
 * which ControlledMan returns it for as long as it lives and is under control. DeathPlayer freezes
 * the input and zeroes what was held, while CycleTarget gives up control to watch other
 * characters; the next SetPlayer undoes both. ActivateInput decides which control set is visible
 * and leaves the common root hidden while a window covers the HUD.
 */
#include "characters/sc_player.h"

#include <algorithm>
#include <cmath>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/class_input.h"
#include "gui/gui_label.h"
#include "gui/in_joystick.h"
#include "vehicles/sc_vehicle.h"

namespace {

// The bot brain and the navigation agent go when the player takes a character over. The brain
// belongs to city life, a layer above: it is known here by its type name only.
void RemoveBotBrain(sc_man& man) {
  // The lookup goes by string, so renaming that class would still compile but leave the brain in
  // place, steering against the player.
  if (eng::Component* brain = man.object().GetComponent("sc_bot_new")) man.runtime().Destroy(brain);
  if (eng::NavMeshAgent* agent = man.nav_mesh_agent.Get()) man.runtime().Destroy(agent);
}

void Show(eng::Object* object, bool shown) {
  // The state is compared first, so repeated calls do not switch an object that is already right.
  if (object && object->active_self() != shown) object->SetActive(shown);
}

void Enable(eng::Behaviour* behaviour, bool enabled) {
  if (behaviour && behaviour->enabled() != enabled) behaviour->set_enabled(enabled);
}

}  // namespace

void sc_player::Start() {
  // Set 0 keeps the common control root hidden until SetPlayer asks for set 1.
  ActivateInput(0);
}

// Null without a window manager, so each caller tests the result before touching a button.
ClassInput* sc_player::class_input() const {
  WindowOpener* windows = script_windows.Get();
  return windows ? &windows->HudControls() : nullptr;
}

// Null while the character is dead or while controll is off, as it is when watching others;
// script_man may still be set in both cases.
sc_man* sc_player::ControlledMan() const {
  sc_man* man = script_man.Get();
  return man && controll && !man->death ? man : nullptr;
}

void sc_player::SetPlayer(sc_man* man) {
  if (!man) return;
  script_man = man;
  // The world rules keep their own link, and sc_man::UndoChallengeRpc compares against it, so the
  // two must change together.
  if (WorldRules* network = script_network.Get()) network->script_man = man;
  man->player = true;
  man->HideNameTag();
  if (sc_camera_new* camera = script_camera.Get()) {
    camera->SetTarget(man);
    // A character may be taken over while already seated, so the camera mode follows its vehicle
    // link.
    if (man->script_vehicle) {
      camera->SetVehicleCam(false, -1);
    } else {
      camera->SetManCam(false, -1, 0);
    }
    camera->transform().set_euler_angles(man->transform().euler_angles());
  }
  // Lifts what CycleTarget and DeathPlayer leave behind; without these two lines a respawned
  // player could stay without control.
  controll = true;
  input_frozen = false;
  ActivateInput(1);
  man->speed_run = player_speed;
  man->speed = player_speed;
  RemoveBotBrain(*man);
  // The damage level belongs to the previous character and would otherwise carry over to the new
  // one.
  damage_index = 0;
  Enable(lab_damage.Get(), false);
  if (ClassInput* in = class_input()) {
    Enable(in->img_damage_indicator.Get(), false);
    if (in->but_fire) in->but_fire->pressed = false;
  }
}

// Zeroes held input as well as freezing it, since a stick or zoom button held at the moment of
// death would keep its last value.
void sc_player::DeathPlayer() {
  input_frozen = true;
  ClassInput* in = class_input();
  if (in && in->but_zoom) in->but_zoom->pressing = false;
  if (joystick) joystick->direction = {};
  if (in && in->joystick) in->joystick->direction = {};
  if (sc_man* man = script_man.Get()) {
    man->direction = {};
    sc_vehicle* vehicle = man->script_vehicle.Get();
    // A dying driver brakes the vehicle; the camera change is for first-person characters who are
    // not at the wheel.
    if (vehicle && man->vehicle_place == 0) {
      vehicle->throttle = 0;
      vehicle->brake = true;
    } else if (man->fps && script_camera) {
      script_camera->SetType(11);
    }
  }
  if (script_camera) script_camera->zoom = false;
}

void sc_player::ActivateInput(int input) {
  input_index = input;
  // input_index keeps the raw number while the enum value is clamped: 5 is stored as 5 but gives
  // set 3, and -1 gives set 0. The loops below compare the raw number, so one beyond the lists
  // shows none of their entries.
  input_set = static_cast<EnumInputSet>(std::clamp(input, 0, 3));
  for (size_t j = 0; j < inputs.size(); ++j) Show(inputs[j].Get(), static_cast<int>(j) == input);
  for (size_t j = 0; j < ui_inputs.size(); ++j) {
    Show(ui_inputs[j].Get(), static_cast<int>(j) == input);
  }
  // Has to come after the loop, whose result for entry 0 it reverses: input 2 shows entries 0 and
  // 2, and input 0 shows none.
  if (!ui_inputs.empty()) Show(ui_inputs[0].Get(), input != 0);
  // A spawn or a seat change under an open window leaves the controls to the window manager,
  // which shows them again on the way back to the HUD.
  const WindowOpener* windows = script_windows.Get();
  Show(input_all.Get(), input != 0 && (!windows || windows->HudShown()));
}

void sc_player::DeActivateInput() {
  // This toggles instead of hiding: a second call brings the controls back. input_index is left
  // alone, so the next ActivateInput restores the proper state.
  if (inputs.size() > 1 && inputs[1]) inputs[1]->SetActive(!inputs[1]->active_self());
  if (input_all) input_all->SetActive(!input_all->active_self());
}

void sc_player::FightPos(bool activate, float timer) {
  fight_pos = activate;
  // The elapsed time restarts with every call, so a repeated call begins the period given in timer
  // anew.
  fight_timer = 0;
  fight_pos_timer = timer;
}

void sc_player::PlayerDamage(int damage, const eng::Vector3& force) {
  // Damage adds up in fiftieths and stops at 1: a hit of 10 adds 0.2, and one of 50 or more fills
  // it at once.
  damage_index = eng::Mathf::Clamp01(damage_index + static_cast<float>(damage) / 50.0f);
  Enable(lab_damage.Get(), true);
  ClassInput* in = class_input();
  gui_label* indicator = in ? in->img_damage_indicator.Get() : nullptr;
  if (!indicator) return;
  Enable(indicator, true);
  float yaw = 0;
  // A force of zero has no direction to measure, so the yaw then stays 0.
  if (force.SqrMagnitude() > 1e-12f) {
    yaw = eng::Quaternion::FromToRotation(eng::Vector3::Forward(), force).EulerAngles().y;
  }
  // The force points away from its source, hence the half turn, and the sign flips because the
  // indicator turns about the screen's z axis. A push along +x has yaw 90 and gives -270, the same
  // as 90.
  indicator->transform().set_local_euler_angles({0, 0, -(yaw + 180)});
}

void sc_player::CycleTarget(int step) {
  const WorldAssets* game = script_game.Get();
  if (!game || game->man.empty()) return;
  const int n = static_cast<int>(game->man.size());
  // Wraps at both ends: with 5 characters, 5 becomes 0 and -1 becomes 4. The step is added after
  // use, so the index may rest outside the list until the next call, which also covers a list that
  // has shrunk.
  if (target_index < 0 || target_index >= n) target_index = target_index >= n ? 0 : n - 1;
  // Watching a character is not driving it: the input would stop the bot it watches.
  controll = false;
  if (sc_camera_new* camera = script_camera.Get()) {
    camera->SetTarget(game->man[static_cast<size_t>(target_index)].Get());
  } else {
    // Without a camera to hold the target, the watched character is kept in script_man.
    script_man = game->man[static_cast<size_t>(target_index)];
  }
  target_index += step;
}

void sc_player::NextTargetCam() {
  CycleTarget(1);
}
void sc_player::PrevTargetCam() {
  CycleTarget(-1);
}

void sc_player::ButNextCam() {
  sc_camera_new* camera = script_camera.Get();
  // The mode is chosen by the camera's target, not by script_man, so the buttons also work while
  // watching someone else.
  if (!camera || !camera->target) return;
  if (camera->target->script_vehicle) {
    camera->SetVehicleCam(true, -1);
  } else {
    camera->SetManCam(true, -1, 0);
  }
}

void sc_player::ButPrevCam() {
  sc_camera_new* camera = script_camera.Get();
  if (!camera || !camera->target) return;
  if (camera->target->script_vehicle) {
    camera->SetVehicleCam(false, -1);
  } else {
    camera->SetManCam(false, -1, 0);
  }
}

// Only the signs count: vertical 0.3 with horizontal -0.8 gives (-1, 0, 1). The result is not
// normalised, so a diagonal has length 1.41.
eng::Vector3 sc_player::KeyDirection(float vertical, float horizontal) {
  // Each axis test overrides the one before; together they give the signs of both axes.
  const float x = horizontal > 0 ? 1.0f : (horizontal < 0 ? -1.0f : 0.0f);
  const float z = vertical > 0 ? 1.0f : (vertical < 0 ? -1.0f : 0.0f);
  return {x, 0, z};
}

void sc_player::Reflect(eng::TypeBuilder<sc_player>& t) {
  t.Field("controll", &sc_player::controll);
  t.Field("controll_local", &sc_player::controll_local);
  t.Field("snap_road", &sc_player::snap_road);
  t.Field("test_zoom", &sc_player::test_zoom);
  t.Field("player_speed", &sc_player::player_speed);
  t.Field("drink_effect", &sc_player::drink_effect);
  t.Field("script_man", &sc_player::script_man);
  t.Field("script_camera", &sc_player::script_camera);
  t.Field("script_game", &sc_player::script_game);
  t.Field("script_network", &sc_player::script_network);
  t.Field("script_windows", &sc_player::script_windows);
  t.Field("inputs", &sc_player::inputs);
  t.Field("ui_inputs", &sc_player::ui_inputs);
  t.Field("input_all", &sc_player::input_all);
  t.Field("cross", &sc_player::cross);
  t.Field("air_controll", &sc_player::air_controll);
  t.Field("joystick", &sc_player::joystick);
  t.Field("but_use", &sc_player::but_use);
  t.Field("bar_car_health", &sc_player::bar_car_health);
  t.Field("bar_health", &sc_player::bar_health);
  t.Field("cross_0", &sc_player::cross_0);
  t.Field("cross_1", &sc_player::cross_1);
  t.Field("cross_2", &sc_player::cross_2);
  t.Field("cross_3", &sc_player::cross_3);
  t.Field("img_weapon", &sc_player::img_weapon);
  t.Field("lab_bullets", &sc_player::lab_bullets);
  t.Field("lab_weapon_name", &sc_player::lab_weapon_name);
  t.Field("lab_damage", &sc_player::lab_damage);
  t.Field("lab_drink_effect", &sc_player::lab_drink_effect);
  t.Field("lab_vehicle", &sc_player::lab_vehicle);
  t.Field("lab_air_heght", &sc_player::lab_air_heght);
  t.Field("img_cross", &sc_player::img_cross);
  t.Field("col_health", &sc_player::col_health);
  t.Field("col_health_plus", &sc_player::col_health_plus);
  t.Field("col_health_minus", &sc_player::col_health_minus);
  t.Field("fight_pos_timer", &sc_player::fight_pos_timer);
  t.Field("audio_source", &sc_player::audio_source);
  // These are registered under string names, so renaming a method here also changes what callers
  // by name must use.
  t.Method("ButRun", &sc_player::ButRun);
  t.Method("Grenade", &sc_player::Grenade);
  t.Method("PostGranadeSelectWeapon", &sc_player::PostGranadeSelectWeapon);
  t.Method("TakeDropWeapon", &sc_player::TakeDropWeapon);
  t.Method("TakeObject", &sc_player::TakeObject);
  t.Method("ButBaggage", &sc_player::ButBaggage);
  t.Method("ButDropObject", &sc_player::ButDropObject);
  t.Method("ButInventory", &sc_player::ButInventory);
  t.Method("UseObject", &sc_player::UseObject);
  t.Method("HealthTimer", &sc_player::HealthTimer);
  t.Method("AddPower", &sc_player::AddPower);
  t.Method("AddSatiety", &sc_player::AddSatiety);
  t.Method("Wanted", &sc_player::Wanted);
  t.Method("ButJump", &sc_player::ButJump);
  t.Method("NextWeapon", &sc_player::NextWeapon);
  t.Method("PreviousWeapon", &sc_player::PreviousWeapon);
  t.Method("ButHouse", &sc_player::ButHouse);
  t.Method("ButPrevCam", &sc_player::ButPrevCam);
  t.Method("ButNextCam", &sc_player::ButNextCam);
  t.Method("DeActivateInput", &sc_player::DeActivateInput);
  t.Method("ShowWeapon", &sc_player::ShowWeapon);
  t.Method("ButReload", &sc_player::ButReload);
  t.Method("NextTargetCam", &sc_player::NextTargetCam);
  t.Method("PrevTargetCam", &sc_player::PrevTargetCam);
  // ReflectDrive adds its entries to the same builder; without this call they would be missing
  // from the type.
  ReflectDrive(t);
}
