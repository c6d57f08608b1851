// The weapon holder's shots, reloads and their effects on every copy.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/mathf.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game_base/character.h"
#include "game_base/window_opener.h"
#include "game_base/world_assets.h"
#include "weapons/sc_bullet_line.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/sc_projectile.h"
#include "weapons/sc_weapon.h"

// Fires one shot on the peer with authority and spreads the effects by remote call. Rays are
// traced here and the other peers receive just the hit points. Ammunition and spread are updated
// after the shot, so the shot itself uses the spread left by the previous one.
void sc_weapon::ShotNew() {
  if (!HasLocalAuthority()) return;
  ClassWeapon* live = Current();
  if (!live || !live->shoot_point) return;
  if (live->projectile) {
    CreateProjectile();
  } else {
    WorldAssets* game = script_game.Get();
    Character* man = script_man.Get();
    // A weapon with bullets_count 8 traces eight rays and sends eight CreateLine calls, but one
    // ShootEffect, so sound and flash happen once. A negative count traces none.
    const int rays = std::max(0, live->bullets_count);
    for (int i = 0; game && i < rays; ++i) {
      const eng::Vector3 hit =
          game->Shot(shot_position, shot_direction, accuracy, live->damage, live->force, man, true);
      eng::RPC(*this, "CreateLine", eng::RpcTarget::kAll, hit);
    }
    eng::RPC(*this, "ShootEffect", eng::RpcTarget::kAll);
  }
  // Fetched again because Current() may point into the inventory vector, and the calls above could
  // have changed it.
  live = Current();
  if (!live) return;
  live->bullets -= 1;
  // Each shot widens the spread by accuracy_index, held between the weapon's base and maximum,
  // both shifted by the movement part. With base 1, maximum 3, index 0.5 and no movement, 1
  // becomes 1.5 and 2.8 becomes 3, not 3.3.
  const float value = accuracy + live->accuracy_index;
  const float low = live->accuracy + accuracy_run;
  const float high = accuracy_run + live->accuracy_max;
  accuracy = value < low ? low : std::min(value, high);
  SyncCurrent();
}

void sc_weapon::PostShot() {
  // Starts the firing animation on all copies; the shot itself follows through ShotNew, as an
  // animation event.
  eng::RPC(*this, "PostShotEffectRpc", eng::RpcTarget::kAll);
}

void sc_weapon::CreateProjectile() {
  const ClassWeapon* live = Current();
  const sc_projectile* launched = live && live->bullet ? LaunchProjectile(*live) : nullptr;
  // Sent whether or not a projectile was made, so the sound and animation play in both cases.
  eng::RPC(*this, "ProjectileShootEffect", eng::RpcTarget::kAll);
  if (!launched || !launched->camera_view) return;
  if (WindowOpener* windows = WindowOpener::Of(*this)) {
    windows->OpenWindow(sc_projectile::kProjectileCameraWindow);
  }
}

// From the eye in first person, else from the muzzle, turned along the shot.
sc_projectile* sc_weapon::LaunchProjectile(const ClassWeapon& live) {
  const Character* man = script_man.Get();
  const eng::Transform* muzzle = live.shoot_point.Get();
  // Relies on ShotNew having checked shoot_point: the muzzle is used below without a null test.
  const eng::Vector3 from = man && man->fps ? shot_position : muzzle->position();
  const eng::Quaternion rotation =
      shot_direction.Magnitude() > 1e-5f
          ? eng::Quaternion::FromToRotation(eng::Vector3::Forward(), shot_direction)
          : muzzle->rotation();
  eng::Object* made = nullptr;
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  if (Online() && manager && manager->in_room()) {
    made = manager->Instantiate(live.bullet.path, from, rotation, 0);
  } else {
    made = runtime().Instantiate(*live.bullet.get, from, rotation);
  }
  sc_projectile* projectile = made ? made->GetComponent<sc_projectile>() : nullptr;
  if (!projectile) {
    eng::Log::Warn("sc_weapon: ", live.bullet.path, " is not a projectile");
    // An object without the projectile component is removed again, or it would stay in the world
    // with nothing driving it.
    if (made) runtime().Destroy(made);
    return nullptr;
  }
  // Done before Push, so the projectile cannot hit its shooter when it starts to move.
  IgnoreShooter(*made);
  projectile->script_game = script_game.Get();
  projectile->parent_man = script_man.Get();
  projectile->speed = live.bullet_speed;
  projectile->target = target ? &target->transform() : nullptr;
  // The fraction is cut off, 45.9 becoming 45, and a value too large for an int is clamped instead
  // of overflowing.
  projectile->damage = eng::Mathf::SaturateToInt(std::trunc(live.damage));
  projectile->radius = std::trunc(live.radius);
  projectile->weapon = live.index;
  Push(*projectile, live, from);
  return projectile;
}

// The shooter's own colliders never stop what he launches.
void sc_weapon::IgnoreShooter(eng::Object& projectile) {
  // Starts from the root, so colliders anywhere on the character are covered, not just those below
  // this component.
  const eng::Transform* shooter = transform().root();
  std::vector<eng::Collider*> own;
  shooter->object().GetComponentsInChildren<eng::Collider>(own, true);
  std::vector<eng::Collider*> launched;
  projectile.GetComponentsInChildren<eng::Collider>(launched, true);
  for (eng::Collider* a : launched) {
    for (eng::Collider* b : own) eng::Physics::IgnoreCollision(*a, *b);
  }
}

float sc_weapon::LaunchFactor(bool gravity, const eng::Vector3& from) const {
  if (!gravity) return kLaunchFactor;
  // A charge takes priority over the distance ahead: power 4 gives 15.
  if (shot_power > 0) return shot_power * 2.5f + 5;
  const eng::Transform* shooter = transform().root();
  float nearest = kLaunchRay;
  bool found = false;
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(from, shot_direction, kLaunchRay)) {
    const eng::Transform* t = hit.transform();
    // Keeps the nearest foreign hit, so the order in which the hits are returned does not matter.
    if (!t || t->root() == shooter || hit.distance >= nearest) continue;
    nearest = hit.distance;
    found = true;
  }
  // An obstacle at 12 gives 17, so a throw is pushed harder the farther its goal lies; a clear
  // path gives 20.
  return found ? nearest + 5 : kLaunchFactor;
}

void sc_weapon::Push(sc_projectile& projectile, const ClassWeapon& live, const eng::Vector3& from) {
  // A projectile without a rigidbody is left unpushed.
  eng::Rigidbody* body = projectile.GetComponent<eng::Rigidbody>();
  if (!body) return;
  const bool gravity = projectile.gravity;
  const float a = LaunchFactor(gravity, from);
  const eng::Vector3 lift = gravity ? eng::Vector3::Up() * live.bullet_speed_up : eng::Vector3();
  // The lift is added before scaling, so it grows with factor and speed. Direction (0, 0, 1), lift
  // 0.2, factor 17 and speed 10 give a force of (0, 34, 170).
  body->AddForce((shot_direction + lift) * a * live.bullet_speed, eng::ForceMode::kForce);
  if (!gravity) return;
  eng::Random& random = runtime().random();
  // Thrown objects tumble by a random torque on each axis; those without gravity have returned
  // above and fly without spin.
  const eng::Vector3 spin(static_cast<float>(random.Range(-50, 50)),
                          static_cast<float>(random.Range(-50, 50)),
                          static_cast<float>(random.Range(-50, 50)));
  body->AddTorque(spin, eng::ForceMode::kForce);
}

void sc_weapon::Reload() {
  const ClassWeapon* live = Current();
  // These conditions are tested here, on the requesting peer; ReloadRpc does not repeat them. A
  // weapon with no clips left, or one that has no reload, sends nothing.
  if (reload || !live || !live->reload || live->clips <= 0) return;
  eng::RPC(*this, "ReloadRpc", eng::RpcTarget::kAll);
}

void sc_weapon::ReloadRpc() {
  TakeComponents();
  reload = true;
  ClassWeapon* live = Current();
  // A copy that has neither a slot nor a shown weapon works on the default definition, so live is
  // never null below.
  if (!live) live = &current_weapon;
  // Rounds left in the magazine are lost: with 7 of 30 left the count drops to 0 now, and
  // ReloadFalse later sets 30 and takes one clip.
  live->bullets = 0;
  if (!IsFirstPersonTarget()) PlayClip(live->sound_reload, kEffectVolume);
  const bool own_slot = weapon_index >= 0 && weapon_index < static_cast<int>(weapon.size());
  PendingReload pending;
  // Slot and id are recorded now because another weapon may be selected, or the slot refilled,
  // before the timer ends.
  pending.due = runtime().time().time() + live->reload_timer;
  pending.slot = own_slot ? weapon_index : -1;
  pending.id = live->index;
  pending_reloads_.push_back(pending);
  // One delayed call for each pending entry; ReloadFalse uses up one entry per call, so the two
  // must stay paired.
  Invoke("ReloadFalse", live->reload_timer);
  if (live->type != kThrownType) {
    SetAnimBool("reload", true);
    Invoke("ReloadFalseAnim", kReloadPoseSeconds);
  }
  // Carries the emptied magazine over to current_weapon.
  SyncCurrent();
}

// Refills the weapon whose reload is due, even when another weapon is selected by now.
void sc_weapon::ReloadFalse() {
  if (pending_reloads_.empty()) {
    reload = false;
    return;
  }
  // Delayed calls arrive in order of their due time, so the entry due first is the one this call
  // belongs to.
  auto due = std::min_element(
      pending_reloads_.begin(), pending_reloads_.end(),
      [](const PendingReload& a, const PendingReload& b) { return a.due < b.due; });
  const PendingReload done = *due;
  // Must be worked out before the erase, which invalidates the iterator.
  const bool latest = due + 1 == pending_reloads_.end();
  pending_reloads_.erase(due);
  // A later reload still running keeps the flag.
  if (latest) reload = false;
  ClassWeapon* target = nullptr;
  if (done.slot < 0) {
    // The id must still match, or the refill would go to a different weapon shown since then.
    if (current_weapon.index == done.id) target = &current_weapon;
  } else if (done.slot < static_cast<int>(weapon.size()) && weapon[done.slot].index == done.id) {
    target = &weapon[done.slot];
  } else {
    // The slot now holds something else, so the weapon is searched for by id. If it has left the
    // inventory, the reload ends without a refill and no clip is used.
    auto it = std::find_if(weapon.begin(), weapon.end(),
                           [&](const ClassWeapon& w) { return w.index == done.id; });
    if (it != weapon.end()) target = &*it;
  }
  if (!target) return;
  target->bullets = target->max_bullets;
  target->clips -= 1;
  SyncCurrent();
}

void sc_weapon::ReloadFalseAnim() {
  SetAnimBool("reload", false);
}

void sc_weapon::ShootFalse() {
  SetAnimBool("shoot", false);
}

void sc_weapon::DeactivateMF() {
  // The flash is hidden rather than destroyed, so ShootEffect can show the same object again.
  if (eng::Object* flash = muzzle_flash.Get()) flash->SetActive(false);
}

void sc_weapon::ShowWeapon() {
  eng::RPC(*this, "ShowWeaponRpc", eng::RpcTarget::kAll);
}

void sc_weapon::ShowWeaponRpc() {
  WorldAssets* game = script_game.Get();
  // Tested on each receiving copy, so the animation plays just where this character is the one
  // seen in first person, and not over a reload or zoom.
  if (!reload && !zoom && IsFirstPersonTarget() && game) {
    game->FPSAnim(sc_fps_weapon::EnumFPSanim::show);
  }
}

void sc_weapon::PostShotEffectRpc() {
  WorldAssets* game = script_game.Get();
  // ShootEffect and ProjectileShootEffect skip the fire animation for post-shot weapons, because
  // it is already played here.
  if (IsFirstPersonTarget() && game) game->FPSAnim(sc_fps_weapon::EnumFPSanim::fire);
  SetAnimBool("shoot", true);
}

void sc_weapon::CreateLine(eng::Vector3 hit) {
  WorldAssets* game = script_game.Get();
  const Character* man = script_man.Get();
  const ClassWeapon* live = Current();
  // Same fallback as in ReloadRpc: the pointer is valid, but its muzzle may be null and is tested
  // below.
  if (!live) live = &current_weapon;
  eng::Transform* muzzle = live->shoot_point.Get();
  if (!weapon_ob || !live->bullet.get || !muzzle || !man || !game) return;
  // No tracer for a character in first person or a dead one.
  if (man->fps || man->death) return;
  sc_bullet_line* line = nullptr;
  // Reuses finished lines before making new ones. Entries are erased before being tested, so dead
  // references are thrown out on the way and the loop ends even if nothing usable is left.
  while (!game->free_bl.empty() && !line) {
    line = game->free_bl.front().Get();
    game->free_bl.erase(game->free_bl.begin());
  }
  if (!line) {
    eng::Object* made =
        runtime().Instantiate(*live->bullet.get, muzzle->position(), muzzle->rotation());
    line = made ? made->GetComponent<sc_bullet_line>() : nullptr;
    if (!line) return;
  }
  const eng::Vector3 from = muzzle->position();
  const float distance = eng::Vector3::Distance(from, hit);
  line->transform().set_position(from);
  // A hit at the muzzle itself gives no direction to look along, so the line keeps its rotation.
  if (distance > 0.00001f)
    line->transform().set_rotation(eng::Quaternion::LookRotation(hit - from));
  // The line now faces the hit, which lies this distance ahead on its z axis.
  line->Enabled({0, 0, distance});
  game->all_bl.push_back(line);
}

void sc_weapon::ShootEffect() {
  Character* man = script_man.Get();
  if (!man) return;
  WorldAssets* game = script_game.Get();
  const ClassWeapon* live = Current();
  if (!live) live = &current_weapon;
  if (!man->fps) {
    if (!weapon_ob) return;
    // Third-person pose for ordinary weapons; ShootFalse ends it after kShootPoseSeconds.
    if (!live->post_shot) {
      SetAnimBool("shoot", true);
      Invoke("ShootFalse", kShootPoseSeconds);
    }
    const int flash = live->muzzle_flash_effect;
    eng::Transform* muzzle = live->shoot_point.Get();
    // Effect number 0 means no flash, and the registry's muzzle_flash switch can turn flashes off
    // altogether.
    if (flash > 0 && game && game->muzzle_flash && muzzle) {
      // Instantiated once, then shown and hidden again, which avoids creating an object for each
      // shot. An effect number beyond the list makes nothing.
      if (!muzzle_flash && flash < static_cast<int>(game->muzzle_flash_effect_lod.size()) &&
          game->muzzle_flash_effect_lod[flash].get) {
        muzzle_flash =
            runtime().Instantiate(*game->muzzle_flash_effect_lod[flash].get, muzzle->position(),
                                  muzzle->rotation(), &weapon_ob->transform());
      }
      if (eng::Object* effect = muzzle_flash.Get()) {
        // Placed anew for each shot, since the object hangs on the holder and does not follow the
        // muzzle by itself.
        effect->transform().SetPositionAndRotation(muzzle->position(), muzzle->rotation());
        eng::Vector3 euler = effect->transform().local_euler_angles();
        // A random roll about z keeps successive flashes from looking identical.
        euler.z += static_cast<float>(runtime().random().Range(0, 360));
        effect->transform().set_local_euler_angles(euler);
        effect->SetActive(true);
        Invoke("DeactivateMF", kFlashSeconds);
      }
    }
  } else if (!live->post_shot && game) {
    game->FPSAnim(sc_fps_weapon::EnumFPSanim::fire);
  }
  // Reached from both views, so the sound is shared; the test keeps an empty list from being
  // indexed.
  if (!live->sound_shoot.empty()) {
    const int pick = runtime().random().Range(0, static_cast<int>(live->sound_shoot.size()));
    PlayClip(live->sound_shoot[pick], live->fire_volume);
  }
}

void sc_weapon::ProjectileShootEffect() {
  WorldAssets* game = script_game.Get();
  const ClassWeapon* live = Current();
  if (!live) live = &current_weapon;
  // Differs from ShootEffect in setting no third-person pose and showing no muzzle flash; the
  // sound is picked in the same way.
  if (IsFirstPersonTarget() && !live->post_shot && game) {
    game->FPSAnim(sc_fps_weapon::EnumFPSanim::fire);
  }
  if (!live->sound_shoot.empty()) {
    const int pick = runtime().random().Range(0, static_cast<int>(live->sound_shoot.size()));
    PlayClip(live->sound_shoot[pick], live->fire_volume);
  }
}
