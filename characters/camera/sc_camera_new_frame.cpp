// The game camera's per-frame work: look input, preset offsets, obstacles, sway, field of view,
// target effects, the no-target fallback, aim assist, water and the grey overlay.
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
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "game_base/game_rules_records.h"
#include "game_base/sc_player_network.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "gui/gui_label.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon.h"

using eng::Mathf::Clamp01;

namespace {

// The first thing between `from` and `to` that blocks the view; the followed character's own
// colliders (and its vehicle's, while it is seated) never do.
bool ViewBlocked(const eng::Vector3& from, const eng::Vector3& to, uint32_t mask,
                 const sc_man* followed, eng::RaycastHit* hit) {
  if (!eng::Physics::Linecast(from, to, hit, mask)) return false;
  const eng::Transform* own = followed ? followed->transform().root() : nullptr;
  // A first hit on something foreign, or with no collider, settles the matter without the wider
  // search below. With no followed character, any hit blocks.
  if (!own || !hit->collider || hit->collider->transform().root() != own) return true;
  const eng::Vector3 line = to - from;
  const float length = line.Magnitude();
  // Guards the division by `length` in the ray direction.
  if (length <= 0) return false;
  bool found = false;
  for (eng::RaycastHit& h : eng::Physics::RaycastAll(from, line / length, length, mask)) {
    if (!h.collider || h.collider->transform().root() == own) continue;
    // `hit` still holds the character's own collider, which is nearer than anything behind it, so
    // the first foreign hit must replace it whatever its distance. After that the nearest wins,
    // since RaycastAll promises no order.
    if (!found || h.distance < hit->distance) *hit = std::move(h);
    found = true;
  }
  return found;
}

}  // namespace

eng::Vector2 sc_camera_new::GetRotation() const {
  return TouchLookInput(rotation);
}

void sc_camera_new::Update() {
  const float dt = runtime().time().delta_time();
  view = GetRotation();
  // The order matters: PullIn traces to the place PlaceOffsets gives camera_transform this frame.
  PlaceOffsets(dt);
  PullIn(dt);
  Sway(dt);
  if (main_camera) {
    main_camera->field_of_view +=
        (current_type.zoom - main_camera->field_of_view) * Clamp01(5 * dt);
  }
  if (sc_man* man = target.Get()) {
    TargetEffects(*man, dt);
  } else {
    // With nobody to follow, the name and the first-person weapon of the last target must not
    // linger.
    if (lab_name) lab_name->text.clear();
    if (weapon_active) ActivateWeapon(false);
  }
  NoTarget(dt);
  AimAssist(dt);
  if (water && main_camera) {
    // Passes whether the camera is below the water object's height, so it is the viewpoint that
    // counts, not the character.
    Swim(camera_main_transform->position().y < water->transform().position().y);
  }
  FadeGray(dt);
}

void sc_camera_new::PlaceOffsets(float dt) {
  const float k = Clamp01(10 * dt);
  if (camera_children) {
    const eng::Vector3 p = camera_children->local_position();
    const eng::Vector3 next{p.x + (current_type.flang - p.x) * k,
                            p.y + (current_type.height - p.y) * k, 0};
    camera_children->set_local_position(next);
    // Shares the eased height but not the sideways offset, so the obstacle line starts on the
    // centre line instead of out at the shoulder.
    if (ray_point) ray_point->set_local_position({0, next.y, 0});
  }
  if (eng::Input::GetKey(eng::KeyCode::C)) {
    const float wheel = eng::Input::GetAxis("Mouse ScrollWheel");
    const float step = wheel > 0 ? 0.5f : (wheel < 0 ? -0.5f : 0.0f);
    // The index can lie outside the list, so it is checked before the new distance is written
    // back. Storing it in `type` keeps the change in the preset itself and not just in the working
    // copy.
    if (step != 0 && current_index >= 0 && current_index < static_cast<int>(type.size())) {
      current_type.distance += step;
      type[static_cast<size_t>(current_index)].distance = current_type.distance;
    }
  }
  if (camera_transform) {
    const float z = camera_transform->local_position().z;
    // At dt 0.02 `k` is 0.2, so a depth of 2 heading for 4 becomes 2.4.
    camera_transform->set_local_position({0, 0, z + (current_type.distance - z) * k});
  }
}

// Tests the line to camera_transform, where the camera would sit unhindered, and moves only
// camera_main_transform. The pulled-in place therefore does not affect the next test.
void sc_camera_new::PullIn(float dt) {
  if (!camera_main_transform || !camera_transform) return;
  eng::RaycastHit hit;
  if (current_type.raycast && ray_point &&
      ViewBlocked(ray_point->position(), camera_transform->position(),
                  static_cast<uint32_t>(hit_mask), target.Get(), &hit)) {
    camera_main_transform->set_position(hit.point + camera_main_transform->forward() * 0.3f);
    return;
  }
  const eng::Vector3 p = camera_main_transform->local_position();
  camera_main_transform->set_local_position({p.x, p.y, p.z + (0 - p.z) * Clamp01(10 * dt)});
}

void sc_camera_new::Sway(float dt) {
  if (!camera_transform) return;
  const sc_player* player = script_player.Get();
  const float drink = player ? player->drink_effect : 0;
  if (drink <= 0) {
    // Sobering up straightens the view at once instead of easing back.
    camera_transform->set_local_rotation(eng::Quaternion::Identity());
    return;
  }
  const eng::Quaternion goal = eng::Quaternion::Euler(drink_angle);
  // Both speed and reach grow with the effect: a drink_effect of 2 turns 10 degrees a second
  // toward goals within 40 degrees.
  camera_transform->set_local_rotation(
      eng::Quaternion::RotateTowards(camera_transform->local_rotation(), goal, 5 * drink * dt));
  const eng::Vector3 e = camera_transform->local_euler_angles();
  // Euler angles can read back as 350 where the goal says -10; DeltaAngle treats these as equal,
  // while a plain subtraction would never see the goal reached. On arrival a new random goal is
  // drawn, which keeps the sway going.
  if (std::fabs(eng::Mathf::DeltaAngle(e.x, drink_angle.x)) < 0.01f &&
      std::fabs(eng::Mathf::DeltaAngle(e.y, drink_angle.y)) < 0.01f) {
    eng::Random& random = runtime().random();
    drink_angle = {random.Range(-20 * drink, 20 * drink), random.Range(-20 * drink, 20 * drink), 0};
  }
}

void sc_camera_new::TargetEffects(sc_man& man, float dt) {
  sc_man* player_man = PlayerMan();
  // Uses the player's own character, who need not be the man the camera is following.
  if (player_man && !player_man->script_vehicle) {
    sc_weapon* weapons = player_man->Weapons();
    const ClassWeapon* current = weapons ? weapons->Current() : nullptr;
    if (current && current->auto_find_target) {
      AutoFindTarget();
    } else {
      // Changing to a weapon without the search drops the lock, and the weapon's target is cleared
      // with it just below.
      auto_find_target = nullptr;
    }
    if (weapons) {
      weapons->target = auto_find_target ? auto_find_target->ray_collision : nullptr;
    }
  }
  if (lab_name) {
    const sc_player_network* info = man.player_info.Get();
    const WorldRules* network = script_game ? script_game->script_network.Get() : nullptr;
    if (info && info->team >= 0) {
      lab_name->text = info->name;
      // When no colour is found for the team, the label keeps the one it had.
      if (const eng::Color* color = network ? network->TeamColor(info->team) : nullptr) {
        lab_name->SetTextColor(*color);
      }
    } else {
      lab_name->text.clear();
    }
  }
  if (man.script_vehicle) {
    // A non-zero zoom_camera is the index of the preset to zoom into, and zero marks a preset with
    // no further zoom. Once a zoomed preset holding zero is active, the first branch stops firing,
    // and letting go of zoom leads back through SetVehicleCam.
    if (zoom && current_type.zoom_camera != 0) {
      SetType(current_type.zoom_camera);
    } else if (!zoom && current_type.zoom_camera == 0) {
      SetVehicleCam(false, -1);
    }
  }
  const float flash = man.flash_effect;
  if (lab_flash_effect) {
    if (flash > 0) {
      lab_flash_effect->set_enabled(true);
      // The effect runs on a scale of 100: a flash of 60 aims for alpha 0.6, reached from 0 in
      // 0.12 seconds.
      lab_flash_effect->alpha =
          eng::Mathf::MoveTowards(lab_flash_effect->alpha, flash / 100, 5 * dt);
    } else if (lab_flash_effect->enabled()) {
      lab_flash_effect->set_enabled(false);
    }
  }
}

void sc_camera_new::NoTarget(float dt) {
  const sc_man* man = target.Get();
  // A dead character does not count as live even when target_transform is set; the scripted target
  // matters only when there is no character at all.
  const bool live = (man && !man->death) || (!man && target_transform);
  if (live) {
    not_target_timer = 0;
    return;
  }
  // Checked first so the preset is not selected anew in each frame of the wait.
  if (current_index != kNoTarget) SetType(kNoTarget);
  not_target_timer += dt;
  if (not_target_timer <= kNoTargetTime) return;
  // Restarting the timer makes this a repeated attempt: if still nobody is followed, the next try
  // comes after another kNoTargetTime.
  not_target_timer = 0;
  const WorldAssets* game = script_game.Get();
  if (game && !game->man.empty() && script_player) script_player->NextTargetCam();
}

void sc_camera_new::AimAssist(float dt) {
  sc_man* man = PlayerMan();
  // Assistance applies only while the camera follows the player's own character, not while he
  // watches someone else.
  if (!man || target.Get() != man) return;
  if (aim && !man->script_vehicle) Aim();
  const sc_man* enemy = aim_enemy.Get();
  const sc_weapon* weapons = man->Weapons();
  if (!enemy || !weapons || !weapons->fight_pos || man->script_vehicle || !camera_main_transform) {
    return;
  }
  const eng::Vector3 look = enemy->HeadPosition() - camera_main_transform->position();
  // A direction of almost no length has no usable rotation.
  if (look.SqrMagnitude() < 1e-8f) return;
  const eng::Vector3 e = eng::Quaternion::LookRotation(look).EulerAngles();
  // In degrees: a rotate_speed of 50 at dt 0.02 allows 1.5 this frame, for yaw and pitch alike.
  const float step = 1.5f * current_type.rotate_speed * dt;
  transform().set_rotation(eng::Quaternion::RotateTowards(transform().rotation(),
                                                          eng::Quaternion::Euler(0, e.y, 0), step));
  // DeltaAngle turns a pitch of 350 into -10, matching the signed range of rotate_y. Turn applies
  // the value to the camera child later in the frame.
  rotate_y = eng::Mathf::MoveTowards(rotate_y, eng::Mathf::DeltaAngle(0, e.x), step);
}

void sc_camera_new::FadeGray(float dt) {
  if (!lab_gray_effect || !lab_gray_effect->enabled()) return;
  lab_gray_effect->alpha = eng::Mathf::MoveTowards(lab_gray_effect->alpha, 0, 0.15f * dt);
  // At 0.15 a second, fading from 1 to 0.1 takes about six seconds; the faint rest is cut off, and
  // the early return then skips this work.
  if (lab_gray_effect->alpha < 0.1f) lab_gray_effect->set_enabled(false);
}
