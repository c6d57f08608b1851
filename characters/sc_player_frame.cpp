// The per-frame work of the player controller: cursor, fades, controls and the on-foot branch.
#include <algorithm>
#include <cmath>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game_base/game_rules_records.h"
#include "game_base/sc_player_network.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/class_input.h"
#include "gui/gui_label.h"
#include "gui/in_joystick.h"
#include "gui/widget.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/sc_weapon.h"

using eng::Input;
using eng::KeyCode;

// The HUD is written before the controls run, so it shows the state from before this frame's
// input. Crosshair comes after them because it colours the cross by the ray_player that AimRay has
// just set. The fades and AnyInputKeys stand outside the window and death checks, so they go on
// for a dead character too.
void sc_player::Update() {
  const float dt = runtime().time().delta_time();
  CursorCapture();
  FadeDamage(dt);
  FadeDrink(dt);
  const WindowOpener* windows = script_windows.Get();
  if (!(windows && windows->window_index == kHudOptionsWindow)) {
    sc_man* man = script_man.Get();
    if (!man || man->death) {
      // Dropping both references on death also cancels a pending seat request, which BoardingStep
      // would otherwise take up again for the next living character.
      script_vehicle = nullptr;
      script_vehicle_temp = nullptr;
    } else {
      WriteHud(*man, dt);
      if (controll) {
        UpdateControlled(*man, dt);
      } else {
        // No ray is cast without control, so the old result is cleared; otherwise the cross would
        // keep the colour of the last target.
        ray_player = 0;
      }
      Crosshair();
    }
  }
  AnyInputKeys();
}

void sc_player::CursorCapture() {
  if (Input::GetKeyUp(KeyCode::L)) cursor_lock = !cursor_lock;
  // The lock is applied by the input service at the next frame; it is flipped here only once
  // it has taken effect, so the capture does not toggle every frame.
  if (cursor_lock) {
    if (eng::Cursor::lock_state != eng::CursorLockMode::Locked) {
      eng::Cursor::lock_state = eng::CursorLockMode::Locked;
    }
  } else {
    eng::Cursor::lock_state = eng::CursorLockMode::None;
  }
}

void sc_player::FadeDamage(float dt) {
  gui_label* flash = lab_damage.Get();
  // The label's enabled flag is the switch for the whole fade: nothing changes until the label is
  // enabled, and the last step below disables it again.
  if (!flash || !flash->enabled()) return;
  flash->alpha = damage_index;
  // The flash loses 0.2 per second, so a damage_index of 1 takes about five seconds to fade.
  damage_index = eng::Mathf::MoveTowards(damage_index, 0, 0.2f * dt);
  ClassInput* in = class_input();
  gui_label* indicator = in ? in->img_damage_indicator.Get() : nullptr;
  // The indicator stays fully opaque until damage_index falls below 0.85, then fades in
  // proportion: at 0.5 the alpha is 150 / 255, about 0.59.
  if (indicator) indicator->alpha = std::min(damage_index * 300, 255.0f) / 255.0f;
  if (damage_index < 0.01f) {
    flash->set_enabled(false);
    if (indicator) indicator->set_enabled(false);
  }
}

void sc_player::FadeDrink(float dt) {
  gui_label* overlay = lab_drink_effect.Get();
  if (drink_effect <= 0) {
    if (overlay && overlay->enabled()) overlay->set_enabled(false);
    return;
  }
  if (overlay) {
    if (!overlay->enabled()) overlay->set_enabled(true);
    overlay->alpha = eng::Mathf::MoveTowards(overlay->alpha, drink_effect, dt);
  }
  // The sway drifts toward a random target at one unit per second and draws a new one when within
  // 0.02 of it. The range is plus or minus drink_effect, so the swings get smaller as the drink
  // wears off. SteerStep adds the result to the steering axis.
  drink_steer = eng::Mathf::MoveTowards(drink_steer, drink_steer_random, dt);
  if (std::fabs(drink_steer - drink_steer_random) < 0.02f) {
    drink_steer_random = runtime().random().Range(-drink_effect, drink_effect);
  }
  drink_effect = eng::Mathf::MoveTowards(drink_effect, 0, 0.01f * dt);
  // Snapping to exactly 0 lets the next frame take the early return above, which hides the
  // overlay. From 1 the effect lasts about 99 seconds.
  if (drink_effect < 0.01f) drink_effect = 0;
}

// AimRay and BoardingStep run before the seat is read, so a seat taken during this call is driven
// in the same frame. The man's own script_vehicle is the authority; the controller's copy is
// refreshed from it every frame and then picks the branch.
void sc_player::UpdateControlled(sc_man& man, float dt) {
  UpdateInputSet(man);
  AimRay(man);
  BoardingStep(man, dt);
  sc_vehicle* seat = man.script_vehicle.Get();
  if (seat) {
    script_vehicle = seat;
  } else {
    script_vehicle = nullptr;
  }
  if (script_vehicle) {
    VehicleBranch(man, dt);
  } else if (controll_local) {
    OnFoot(man, dt);
  } else {
    // With a window blocking movement the direction is cleared, or the man would keep walking the
    // way he last went.
    man.direction = {};
  }
  // Passed on after the branches, since firing, zooming and the timer in OnFoot can all change
  // fight_pos during this frame.
  if (sc_weapon* w = Weapons()) w->fight_pos = fight_pos;
  if (Input::GetKeyUp(KeyCode::K)) man.Damage(50, {}, {}, 0);
  health_timer += dt;
  if (health_timer > 5) HealthTimer();
}

void sc_player::UpdateInputSet(const sc_man& man) {
  EnumInputSet set = EnumInputSet::OnFoot;
  if (man.script_vehicle) {
    set = man.vehicle_place == 0 ? EnumInputSet::Driver : EnumInputSet::Passenger;
  }
  const int wanted_index = static_cast<int>(set);
  // ActivateInput is called only when the wanted set differs from the one shown, not on every
  // frame.
  if (wanted_index == input_index) return;
  ActivateInput(wanted_index);
  if (set == EnumInputSet::Passenger && ui_inputs.size() > 2 && ui_inputs[2]) {
    ui_inputs[2]->SetActive(true);
  }
}

namespace {

int TeamOf(const sc_man& man) {
  return man.player_info ? man.player_info->team : -1;
}

// Both men need player_info to count as teammates. Without that check two men lacking it would
// both have team -1 and match each other.
int Relation(const sc_man& me, const sc_man& other) {
  return other.player_info && me.player_info && TeamOf(other) == TeamOf(me) ? 1 : 2;
}

}  // namespace

void sc_player::AimRay(const sc_man& man) {
  // Every early return below leaves 0, so a missing camera, a missed ray or a plain object all
  // give the neutral cross.
  ray_player = 0;
  const sc_camera_new* camera = script_camera.Get();
  const WorldAssets* game = script_game.Get();
  if (!camera || !camera->camera_main_transform || !game) return;
  const eng::Transform& eye = *camera->camera_main_transform;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(eye.position(), eye.forward(), &hit, kAimRayLength,
                             static_cast<uint32_t>(game->see_bot)) ||
      !hit.object) {
    return;
  }
  // The own character is not reported as a target; a hit on him goes on to the vehicle test below.
  if (&hit.object->transform() != &man.transform()) {
    if (const sc_man* other = hit.object->GetComponent<sc_man>()) {
      ray_player = Relation(man, *other);
      return;
    }
  }
  // A hit on any part of a vehicle is judged by its driver in place 0. A vehicle without a driver
  // leaves the result at 0.
  eng::Transform* root = hit.object->transform().root();
  const sc_vehicle* vehicle = root ? root->object().GetComponent<sc_vehicle>() : nullptr;
  const sc_man* driver =
      vehicle && !vehicle->place.empty() ? sc_man::Of(vehicle->place[0].man.Get()) : nullptr;
  if (driver) ray_player = Relation(man, *driver);
}

// Movement is locked only in the buying step and only if the current mod asks for it; a missing
// network or mod means unlocked.
bool sc_player::MoveLocked() const {
  const WorldRules* network = script_network.Get();
  if (!network || network->game_step != WorldRules::EnumGameStep::buy) return false;
  const ClassGameMod* mod = network->CurrentMod();
  return mod && mod->move_locked;
}

sc_weapon* sc_player::Weapons() const {
  const sc_man* man = script_man.Get();
  return man ? man->Weapons() : nullptr;
}

void sc_player::OnFoot(sc_man& man, float dt) {
  const float vertical = Input::GetAxis("Vertical");
  const float horizontal = Input::GetAxis("Horizontal");
  eng::Vector3 v = KeyDirection(vertical, horizontal);
  // Moving by hand cancels the automatic walk to a vehicle. The 0.1 threshold keeps slight axis
  // noise from doing so.
  if (std::fabs(vertical) > 0.1f || std::fabs(horizontal) > 0.1f) man.go_to_vehicle = nullptr;
  const ClassInput* in = class_input();
  // The controller's own joystick takes precedence over the one in the HUD holder.
  const in_joystick* stick = joystick ? joystick.Get() : (in ? in->joystick.Get() : nullptr);
  if (stick) {
    const eng::Vector3 d = stick->GetDirection();
    if (d.SqrMagnitude() > 0) {
      // A deflected stick replaces the key direction rather than adding to it, so using both does
      // not make the man faster.
      v = d;
      man.go_to_vehicle = nullptr;
    }
  }
  const float wheel = Input::GetAxis("Mouse ScrollWheel");
  sc_weapon* weapons = Weapons();
  const bool two = weapons && weapons->weapon.size() >= 2;
  if (wheel > 0 && two) {
    weapons->NextWeapon();
  } else if (wheel < 0 && two) {
    weapons->PreviousWeapon();
  }
  const bool going = static_cast<bool>(man.go_to_vehicle);
  // `v` is local to the man and is turned into world space here. During an automatic walk the
  // direction is not touched, so the input cannot disturb the route.
  if (!MoveLocked() && !going) man.direction = man.transform().TransformDirection(v);
  const sc_camera_new* camera = script_camera.Get();
  // The body follows the camera only while fighting, moving or in first person, so the camera can
  // circle a man who stands still. The rotation takes its pitch from rotate_y and its yaw from the
  // camera's Euler y.
  if ((fight_pos || v.Magnitude() > 0.1f || man.fps) && !going && camera) {
    man.SetRotation({camera->rotate_y, camera->transform().euler_angles().y, 0});
    WeaponAim(man);
  }
  OnFootKeys(man);
  OnFootFire(man, dt);
  OnFootWeaponKeys(man, dt);
  AimZoom(man);
  if (fight_pos) {
    fight_timer += dt;
    if (fight_timer > fight_pos_timer) {
      fight_timer = 0;
      fight_pos = false;
    }
  }
}

void sc_player::OnFootKeys(sc_man& man) {
  if (Input::GetKeyUp(KeyCode::LeftControl)) ButRun();
  if (Input::GetKeyUp(KeyCode::Space)) ButJump();
  if (Input::GetKeyUp(KeyCode::R)) ButReload();
  if (Input::GetKeyUp(KeyCode::E)) TakeDropWeapon();
  if (Input::GetKeyUp(KeyCode::PageUp)) AddRankScore(50);
  if (Input::GetKeyUp(KeyCode::F)) ShowWeapon();
  if (Input::GetKeyDown(KeyCode::B)) {
    controll = false;
    NextTargetCam();
    // Control has just been given up for the spectator camera, so the remaining keys of this
    // method must not act on the man.
    return;
  }
  const bool use = widget::TakeDownPress(but_use.Get());
  if (Input::GetKeyUp(KeyCode::F) || use) BoardingRequest();
  if (Input::GetKeyUp(KeyCode::E)) {
    const WorldRules* network = script_network.Get();
    // One key serves both: an object within reach is taken first, and the baggage is used only
    // when there is none.
    if (network && network->near_object) {
      TakeObject();
    } else {
      ButBaggage();
    }
    ButDropObject();
  }
  if (Input::GetKeyUp(KeyCode::I)) ButInventory();
  // The keyboard's grenade and use keys, beside the HUD's buttons.
  if (Input::GetKeyUp(KeyCode::G)) Grenade();
  if (Input::GetKeyUp(KeyCode::U)) UseCarried(man);
  ClassInput* in = class_input();
  if (!in) return;
  if (widget::TakeDownPress(in->but_run.Get())) {
    // The button's own pressing state sets the speed, where ButRun flips it, so the button and the
    // speed agree even after the key was used in between.
    man.speed = in->but_run->pressing ? man.speed_run : man.speed_walk;
  }
  if (widget::TakeDownPress(in->but_grenade.Get())) Grenade();
  if (widget::TakeDownPress(in->but_use_object.Get())) UseCarried(man);
  if (widget::TakeDownPress(in->but_jump.Get())) ButJump();
  if (widget::TakeDownPress(in->but_reload.Get())) ButReload();
  if (widget::TakeDownPress(in->but_take_weapon.Get())) TakeDropWeapon();
}

void sc_player::OnFootFire(sc_man& man, float dt) {
  ClassInput* in = class_input();
  sc_weapon* weapons = Weapons();
  if (!in || !in->but_fire || !weapons) return;
  const ClassWeapon* current = weapons->Current();
  // Type 3 weapons charge while the button is held and fire on release. Power grows by 10 per
  // second up to 9, so half a second gives 5 and 0.9 s the maximum. Other types call Shot(0) on
  // every frame of the press.
  const bool charge = current && current->type == 3;
  if (in->but_fire->pressed) {
    if (charge) {
      shot_power = eng::Mathf::MoveTowards(shot_power, 9, 10 * dt);
    } else {
      FightPos(true, kFightPosTime);
      shot_power = 0;
      weapons->Shot(0);
    }
  }
  if (charge && in->but_fire->pressed_end) {
    FightPos(true, kFightPosTime);
    weapons->Shot(shot_power);
    // Reset after the shot has used it, so that the next charge starts from 0.
    shot_power = 0;
  }
}

void sc_player::AimZoom(sc_man& man) {
  ClassInput* in = class_input();
  sc_weapon* weapons = Weapons();
  sc_camera_new* camera = script_camera.Get();
  if (!in || !in->but_zoom) return;
  // The zoom button toggles; with the mouse captured the right button zooms while held.
  const bool captured = eng::Cursor::lock_state == eng::CursorLockMode::Locked;
  const bool zoom = in->but_zoom->pressing || (captured && Input::GetMouseButton(1));
  // Reloading suspends the weapon's zoom but not the camera's, so the weapon zooms again by itself
  // if the button is still on afterwards.
  if (weapons) weapons->zoom = zoom && !weapons->reload;
  if (!camera) return;
  if (zoom) {
    // Camera index 1 is left alone in both branches. For the others zooming selects type 2, and
    // letting go returns to the first entry of man_camera, skipped when that one is already
    // active.
    if (camera->current_index != 1) camera->SetType(2);
    // Renewed on every zoomed frame, so the fighting pose lasts as long as the zoom.
    FightPos(true, kFightPosTime);
  } else if (camera->current_index != 1 && !camera->man_camera.empty() &&
             camera->current_index != camera->man_camera[0]) {
    camera->SetType(camera->man_camera[0]);
  }
}

void sc_player::Crosshair() {
  const sc_man* man = script_man.Get();
  if (!cross || !man || man->script_vehicle) return;
  const sc_camera_new* camera = script_camera.Get();
  const sc_fps_weapon* fps = camera ? camera->script_fps_weapon.Get() : nullptr;
  const bool show = !(fps && fps->zoom) || test_zoom;
  if (!cross->active_self() && show) cross->SetActive(true);
  if (!cross->active_self()) return;
  const sc_weapon* weapons = Weapons();
  // The four marks sit at least 10 units from the centre and move out by 5 per unit of accuracy: a
  // value of 2 puts them at 20.
  const float a = (weapons ? weapons->accuracy : 0) * 5 + 10;
  if (cross_0) cross_0->transform().set_local_position({0, a, 0});
  if (cross_1) cross_1->transform().set_local_position({0, -a, 0});
  if (cross_2) cross_2->transform().set_local_position({a, 0, 0});
  if (cross_3) cross_3->transform().set_local_position({-a, 0, 0});
  const eng::Color colour = ray_player == 2   ? eng::Color(1, 0, 0, 1)
                            : ray_player == 1 ? eng::Color(0, 1, 0, 1)
                                              : eng::Color(1, 1, 1, 1);
  for (const eng::Ref<gui_label>& image : img_cross) {
    if (image) image->color = colour;
  }
}

void sc_player::AnyInputKeys() {
  ClassInput* in = class_input();
  const bool next_cam = in && widget::TakeDownPress(in->but_next_cam.Get());
  if (Input::GetKeyDown(KeyCode::V) || next_cam) ButNextCam();
  if (Input::GetKeyDown(KeyCode::C)) {
    WindowOpener* windows = script_windows.Get();
    if (windows) {
      // The window object's state decides, and the minimap and input are set to the same new
      // value, so the three stay in step even if one was changed separately.
      const bool shown = !windows->object().active_self();
      if (windows->minimap) windows->minimap->SetActive(shown);
      if (windows->input) windows->input->SetActive(shown);
      windows->object().SetActive(shown);
    }
  }
  if (!in) return;
  if (widget::TakeDownPress(in->but_next_tag.Get())) {
    NextTargetCam();
  } else if (widget::TakeDownPress(in->but_back_tag.Get())) {
    PrevTargetCam();
  }
}
