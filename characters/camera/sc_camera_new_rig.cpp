// The game camera after all updates: following, snapping, first person by closeness, turning,
// the scripted path, free flight, and the touch drag and the captured mouse's move of this frame.
#include <algorithm>
#include <cmath>

#include "characters/camera/camera_rig.h"
#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "game_base/sc_info.h"
#include "game_base/window_opener.h"
#include "gui/class_input.h"
#include "gui/gui_button_fire.h"
#include "gui/gui_convas_button.h"
#include "gui/in_joystick.h"
#include "vehicles/sc_vehicle.h"
#include "vehicles/sc_vehicle_turret.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/sc_weapon.h"

using eng::Mathf::Clamp01;

namespace {

// Pixels of mouse move per unit of the mouse axes.
constexpr float kMouseAxisPixels = 10;

// Picks the vehicle's camera point at `vehicle_index`, and falls back to the character when he is
// on foot, the index is out of range or the point has no target. The result is therefore never
// null, and Follow dereferences it unchecked.
const eng::Transform* Followed(sc_man& man, int vehicle_index) {
  const sc_vehicle* vehicle = man.script_vehicle.Get();
  if (vehicle && vehicle_index >= 0 &&
      vehicle_index < static_cast<int>(vehicle->camera_point.size())) {
    const eng::Object* point =
        vehicle->camera_point[static_cast<size_t>(vehicle_index)].target.Get();
    if (point) return &point->transform();
  }
  return &man.transform();
}

float Pitch180(float pitch) {
  // Maps an angle into the signed half-turn range, so 350 becomes -10 and can be eased and clamped
  // together with rotate_y.
  return eng::Mathf::DeltaAngle(0, pitch);
}

}  // namespace

void sc_camera_new::LateUpdate() {
  const float dt = runtime().time().delta_time();
  // A character takes precedence over a scripted path, and free flight is left for when neither is
  // set.
  if (sc_man* man = target.Get()) {
    Follow(*man, dt);
  } else if (target_transform) {
    Scripted(dt);
  } else {
    FreeFlight(dt);
  }
  // Read after the camera has moved, so this input takes effect in the next frame: `rotation`
  // through `view` in Update, and `mouse_look` directly in TouchLook.
  ReadDrag();
}

void sc_camera_new::Follow(sc_man& man, float dt) {
  const eng::Transform& followed = *Followed(man, vehicle_index);
  const eng::Vector3 goal = followed.position();
  if (snap) {
    transform().set_position(goal);
  } else {
    // At dt 0.02 this covers a fifth of the gap; from 0.1 seconds up it lands on the goal.
    transform().set_position(eng::Vector3::Lerp(transform().position(), goal, Clamp01(10 * dt)));
  }
  // Measured after the move, so it is the gap that remains. One beyond kSnapFar, as after a
  // teleport, is jumped in the next frame instead of being glided across.
  const float d = eng::Vector3::Distance(transform().position(), goal);
  if (d > kSnapFar || d < kSnapNear) {
    snap = true;
  } else if (d > kGlide) {
    snap = false;
  }
  // FirstPerson may switch weapon_active, which HideBodyInView reads, and Turn can swing the
  // camera around the rig, so the body check has to come last.
  FirstPerson(man, d);
  SyncFpsWeapon(man);
  Turn(man, followed, dt);
  HideBodyInView(man);
}

void sc_camera_new::HideBodyInView(const sc_man& man) {
  bool inside = false;
  if (camera_main_transform && !man.script_vehicle) {
    eng::Vector3 offset = camera_main_transform->position() - man.transform().position();
    // Height is dropped, so a camera directly above the character counts as inside just like one
    // within his body.
    offset.y = 0;
    inside = offset.Magnitude() < kBodyClearance;
  }
  const bool hide = weapon_active || inside;
  // Acts only on a change; the flag passed on is true when the body is to be hidden.
  if (hide != body_hidden_) ActivatePlayer(hide);
}

void sc_camera_new::FirstPerson(sc_man& man, float distance) {
  float offset = 0;
  if (camera_transform) {
    // How far camera_transform still is from its preset place, so a view that is still gliding
    // inward does not count as arrived.
    offset = (camera_transform->local_position() - eng::Vector3(0, 0, current_type.distance))
                 .Magnitude();
  }
  const bool on_foot = !man.script_vehicle;
  // Both gaps together must be under one unit: 0.4 from the target plus 0.5 of offset passes,
  // while 0.4 plus 0.7 does not.
  if (distance + offset < 1 && on_foot) {
    if (IsPresetFps() && !weapon_active) ActivateWeapon(true);
  } else if (weapon_active) {
    ActivateWeapon(false);
  }
}

void sc_camera_new::SyncFpsWeapon(sc_man& man) {
  sc_fps_weapon* view_weapon = script_fps_weapon.Get();
  if (!view_weapon || !IsPresetFps() || man.script_vehicle) return;
  const sc_weapon* weapons = man.Weapons();
  const ClassWeapon* current = weapons ? weapons->Current() : nullptr;
  if (!current) return;
  // Index and type must both match for the shown weapon to be current; this return keeps
  // SelectWeapon from running each frame.
  if (view_weapon->weapon_index == current->fps_weapon &&
      view_weapon->weapon_index_type == current->fps_weapon_type) {
    return;
  }
  // True when the same character was synced last time, meaning he changed weapons. When the camera
  // has moved to someone else it is false.
  const bool draw = old_target.Get() == &man;
  view_weapon->SelectWeapon(*current, draw);
  old_target = &man;
}

void sc_camera_new::Turn(sc_man& man, const eng::Transform& followed, float dt) {
  // Leaves only yaw on the root, since pitch belongs to camera_children. Scripted puts pitch on
  // the root, and it would otherwise stay there after a return to a character.
  transform().set_euler_angles({0, transform().euler_angles().y, 0});
  if (PlayerControls()) {
    // Remembered so that WatchTurn leaves the pitch alone once the player has steered it.
    pitch_steered_ = true;
    if (current_type.rotate_to_target) {
      // A rotate_speed of 50 at dt 0.02 gives 0.5, so half the remaining turn is made in this
      // frame.
      const float t = 0.5f * current_type.rotate_speed * dt;
      const eng::Vector3 e = followed.euler_angles();
      transform().set_rotation(eng::Quaternion::Slerp(
          transform().rotation(), eng::Quaternion::Euler(0, e.y + current_type.rotate_angle.y, 0),
          Clamp01(t)));
      // The followed object's own pitch counts only with rotate_x; otherwise the preset's tilt is
      // the whole goal.
      const float pitch = Pitch180((current_type.rotate_x ? e.x : 0) + current_type.rotate_angle.x);
      rotate_y += (pitch - rotate_y) * Clamp01(t);
    } else {
      TouchLook(man, dt);
    }
  } else {
    WatchTurn(man, followed, dt);
  }
  // Limits the result of each branch above, and also what AimAssist added earlier in the frame.
  rotate_y = std::clamp(rotate_y, -90.0f, 90.0f);
  if (camera_children) {
    // Keeps the child's roll, which is not managed here.
    camera_children->set_local_euler_angles({rotate_y, 0, camera_children->local_euler_angles().z});
  }
}

void sc_camera_new::TouchLook(sc_man& man, float dt) {
  // Capped at 1 so a long frame cannot magnify a drag: a speed of 50 reaches the cap at dt 0.02.
  const float s = std::min(rotation_speed * dt, 1.0f);
  const float k = rotation_speed_temp * s * current_type.rotate_speed;
  transform().Rotate(eng::Vector3(0, k * view.x, 0));
  rotate_y -= k * view.y;
  // No frame time goes in, because `mouse_look` already holds the distance moved during one frame.
  const eng::Vector2 mouse = MouseLookDegrees(mouse_look, rotation_speed, rotation_speed_temp);
  transform().Rotate(eng::Vector3(0, mouse.x, 0));
  rotate_y -= mouse.y;
  const sc_vehicle* vehicle = man.script_vehicle.Get();
  // The view swings behind the vehicle by itself only while neither finger nor mouse is steering;
  // otherwise it would pull against the player.
  if (!vehicle || eng::Vector2(rotation.x, rotation.y).Magnitude() >= 0.1f ||
      mouse_look.Magnitude() >= 0.1f) {
    return;
  }
  const float yaw = vehicle->transform().euler_angles().y;
  const float step = 50 * dt;
  if (vehicle->throttle > 0.5f) {
    // At most 50 degrees a second toward the vehicle's heading.
    transform().set_rotation(eng::Quaternion::RotateTowards(
        transform().rotation(), eng::Quaternion::Euler(0, yaw, 0), step));
  } else if (vehicle->throttle < -0.5f && vehicle->net_speed < 0) {
    transform().set_rotation(eng::Quaternion::RotateTowards(
        transform().rotation(), eng::Quaternion::Euler(0, yaw + 180, 0), step));
  }
}

void sc_camera_new::WatchTurn(sc_man& man, const eng::Transform& followed, float dt) {
  const float agility = man.agility;
  // A gunner is watched along his gun.
  const sc_vehicle* vehicle = man.script_vehicle.Get();
  const sc_vehicle_turret* gun = vehicle ? vehicle->script_turret.Get() : nullptr;
  // The turret's yaw is used as it is; the preset's rotate_angle is added only when watching the
  // character himself.
  const float yaw = gun && gun->turret
                        ? gun->turret->euler_angles().y
                        : man.transform().euler_angles().y + current_type.rotate_angle.y;
  transform().set_rotation(eng::Quaternion::Slerp(
      transform().rotation(), eng::Quaternion::Euler(0, yaw, 0), Clamp01(agility * dt)));
  // A view the player has steered keeps its pitch while a window is open: his aim pitch comes
  // from the view, so easing to it plus the preset's tilt would tilt the view once more at
  // every visit.
  if (!pitch_steered_) {
    const float pitch =
        (current_type.rotate_x ? Pitch180(man.rotation.x) : 0) + current_type.rotate_angle.x;
    rotate_y += (pitch - rotate_y) * Clamp01(agility * dt);
  }
  // vehicle_cam records which kind of preset was chosen last, so the switch happens once on
  // entering and once on leaving, not in each frame between.
  if (man.script_vehicle && !vehicle_cam) {
    SetVehicleCam(false, -1);
    vehicle_cam = true;
  } else if (!man.script_vehicle && vehicle_cam) {
    SetManCam(false, -1, 0);
    vehicle_cam = false;
  }
}

void sc_camera_new::Scripted(float dt) {
  const eng::Transform& goal = target_transform->transform();
  if (const eng::Object* look = target_camera.Get()) {
    eng::Vector3 at = look->transform().position();
    // Looks above a character's origin instead of at it.
    if (look->GetComponent<sc_man>()) at.y += 1.5f;
    const eng::Vector3 dir = at - transform().position();
    // Standing almost on the looked-at point gives no usable direction, so the rotation is kept
    // for that frame.
    if (dir.SqrMagnitude() > 1e-8f) {
      const eng::Vector3 e = eng::Quaternion::LookRotation(dir).EulerAngles();
      transform().set_rotation(eng::Quaternion::RotateTowards(
          transform().rotation(), eng::Quaternion::Euler(e.x, e.y, 0), 2 * target_speed * dt));
    }
  } else {
    const eng::Vector3 e = goal.euler_angles();
    transform().set_rotation(
        eng::Quaternion::RotateTowards(transform().rotation(),
                                       eng::Quaternion::Euler(e.x + target_transform_rotation.x,
                                                              e.y + target_transform_rotation.y, 0),
                                       target_speed * dt));
  }
  // A steady speed rather than an easing one: a target_speed of 10 moves 3 units a second.
  transform().set_position(
      eng::Vector3::MoveTowards(transform().position(), goal.position(), 0.3f * target_speed * dt));
  // The last point is held: with three points, nothing advances once point_index is 2.
  if (point.empty() || point_index >= static_cast<int>(point.size()) - 1) return;
  if (eng::Vector3::Distance(transform().position(), goal.position()) >= 0.05f) return;
  // With a look-at object the camera does not turn toward the waypoint's rotation, so only the
  // position decides arrival. Without one, the remaining angles must also come to less than one
  // degree.
  if (!target_camera) {
    const eng::Vector3 a = transform().euler_angles(), b = goal.euler_angles();
    const eng::Vector3 diff{eng::Mathf::DeltaAngle(a.x, b.x), eng::Mathf::DeltaAngle(a.y, b.y),
                            eng::Mathf::DeltaAngle(a.z, b.z)};
    if (diff.Magnitude() >= 1) return;
  }
  ++point_index;
  // An empty slot keeps the old goal while the index has already moved on. The camera is still at
  // that goal, so the next frame steps past the gap.
  if (eng::Object* next = point[static_cast<size_t>(point_index)].Get()) target_transform = next;
}

void sc_camera_new::FreeFlight(float dt) {
  using eng::Input;
  using eng::KeyCode;
  eng::Vector3 move;
  if (Input::GetKey(KeyCode::W)) move += transform().forward();
  if (Input::GetKey(KeyCode::S)) move -= transform().forward();
  if (Input::GetKey(KeyCode::A)) move -= transform().right();
  if (Input::GetKey(KeyCode::D)) move += transform().right();
  transform().set_position(transform().position() + move * (10 * dt));
}

namespace {

bool Near(const eng::Vector2& at, const eng::Vector2& control, float r) {
  return (at - control).Magnitude() <= r;
}

// A fire button holds the view still while a press on it is young; a hidden one holds nothing.
bool LocksView(const gui_button_fire* button) {
  return button && button->is_active_and_enabled() && !button->can_rotate;
}

bool NearButton(const eng::Vector2& at, const gui_convas_button* button, float r) {
  // A button that is not shown must not swallow drags at its old position.
  return button && button->object().active_in_hierarchy() &&
         Near(at, button->in_side_touch_position, r);
}

}  // namespace

void sc_camera_new::ReadDrag() {
  if (sc_info::gui_disabled) return;
  // Cleared before the fire button check, so a held view gets zero input rather than a repeat of
  // the last drag.
  rotation = {};
  mouse_look = {};
  const sc_player* player = script_player.Get();
  const ClassInput* in = player ? player->class_input() : nullptr;
  // The fire button of the player's input set is preferred, and the camera's own reference is the
  // fallback.
  const gui_button_fire* fire = in && in->but_fire ? in->but_fire.Get() : but_fire.Get();
  const gui_button_fire* fire_veh = in ? in->but_fire_veh.Get() : nullptr;
  if (LocksView(fire) || LocksView(fire_veh)) return;
  // The radius around a control scales with the screen: 1920 by 1080 gives 3000 / 50 = 60 pixels.
  const float r = static_cast<float>((eng::Screen::width() + eng::Screen::height()) / 50);
  const in_joystick* stick =
      player && player->joystick ? player->joystick.Get() : (in ? in->joystick.Get() : nullptr);
  for (int i = 0; i < eng::Input::touch_count(); ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    // A resting finger is passed over, so a second finger that does move can still turn the view.
    if (touch.phase != eng::TouchPhase::Moved) continue;
    // Touches count up from the bottom; flipping y puts them in the space of the controls' stored
    // positions. At height 1080, a y of 300 becomes 780.
    const eng::Vector2 at{touch.position.x,
                          static_cast<float>(eng::Screen::height()) - touch.position.y};
    if (stick && Near(at, stick->in_side_touch_position, r)) continue;
    if (in && (NearButton(at, in->but_zoom.Get(), r) || NearButton(at, in->but_zoom_veh.Get(), r) ||
               NearButton(at, in->but_forward.Get(), r) || NearButton(at, in->but_back.Get(), r) ||
               NearButton(at, in->but_left.Get(), r) || NearButton(at, in->but_right.Get(), r))) {
      continue;
    }
    rotation = {touch.delta_position.x, touch.delta_position.y, 0};
    // The first free moving touch wins, and the mouse is not read in that frame, so the two never
    // add up.
    return;
  }
  // Only a captured cursor turns the view, so moving a free pointer across a window leaves it
  // still. A raw axis value of 0.5 becomes 5 pixels.
  if (eng::Cursor::lock_state == eng::CursorLockMode::Locked) {
    mouse_look = {eng::Input::GetAxisRaw("Mouse X") * kMouseAxisPixels,
                  eng::Input::GetAxisRaw("Mouse Y") * kMouseAxisPixels};
  }
}
