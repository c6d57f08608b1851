// The player controller's weapon aim and its keyboard and mouse weapon controls.
#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "weapons/sc_weapon.h"
#include "weapons/sc_weapon_network.h"

using eng::Input;
using eng::KeyCode;

namespace {

constexpr int kSlotKeys = 9;
// The two throwable kinds, in the order a grenade is looked for.
constexpr int kGrenadeKinds[] = {8, 11};
constexpr float kGrenadeHoldSeconds = 1.5f;

// The first carried weapon of category `kind` with bullets left; -1 when none.
int FirstThrowable(const sc_weapon& weapons, int kind) {
  for (size_t i = 0; i < weapons.weapon.size(); ++i) {
    const ClassWeapon& w = weapons.weapon[i];
    if (w.bullets > 0 && w.type2 == kind) return static_cast<int>(i);
  }
  return -1;
}

bool IsThrowable(const ClassWeapon* w) {
  return w && (w->type2 == kGrenadeKinds[0] || w->type2 == kGrenadeKinds[1]);
}

}  // namespace

// Throws the first grenade at once along the camera's view, then switches back.
void sc_player::Grenade() {
  sc_man* man = ControlledMan();
  sc_weapon* weapons = Weapons();
  const sc_camera_new* camera = script_camera.Get();
  if (!man || !weapons || weapons->weapon.size() < 2) return;
  int slot = -1;
  for (int kind : kGrenadeKinds) {
    if (slot < 0) slot = FirstThrowable(*weapons, kind);
  }
  if (slot < 0) return;
  const ClassWeapon* current = weapons->Current();
  if (!current || current->type2 != weapons->weapon[static_cast<size_t>(slot)].type2) {
    Invoke("PostGranadeSelectWeapon", kGrenadeHoldSeconds);
  }
  old_weapon = weapons->weapon_index;
  weapons->SelectWeapon(slot, false);
  if (camera && camera->camera_main_transform) {
    const eng::Transform& eye = *camera->camera_main_transform;
    weapons->Fire(eye.position(), eye.forward(), true);
  }
  FightPos(true, kFightPosTime);
}

void sc_player::PostGranadeSelectWeapon() {
  sc_weapon* weapons = Weapons();
  if (weapons && IsThrowable(weapons->Current())) weapons->SelectWeapon(old_weapon, false);
}

void sc_player::TakeDropWeapon() {
  const WorldRules* network = script_network.Get();
  sc_weapon* weapons = Weapons();
  eng::Object* near = network ? network->near_weapon.Get() : nullptr;
  if (!weapons || !near) return;
  weapons->TakeDropWeapon(near->GetComponent<sc_weapon_network>());
}

// Aims the weapon from the character's camera anchor at what the camera looks at.
void sc_player::WeaponAim(sc_man& man) {
  sc_weapon* weapons = Weapons();
  const sc_camera_new* camera = script_camera.Get();
  const WorldAssets* game = script_game.Get();
  if (!weapons || !camera || !camera->camera_main_transform) return;
  const eng::Transform& eye = *camera->camera_main_transform;
  const eng::Vector3 origin = eye.position();
  const eng::Vector3 forward = eye.forward();
  eng::Vector3 aim = origin + forward * kAimRayLength;
  if (game) {
    const auto mask = static_cast<uint32_t>(game->see_bot);
    const eng::Transform* own = man.transform().root();
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(origin, forward, &hit, kAimRayLength, mask)) {
      // The character's own body (an arm in the shot pose) never takes the aim point.
      if (hit.transform() && hit.transform()->root() == own) {
        float nearest = kAimRayLength;
        for (const eng::RaycastHit& h :
             eng::Physics::RaycastAll(origin, forward, kAimRayLength, mask)) {
          if (!h.transform() || h.transform()->root() == own || h.distance >= nearest) continue;
          nearest = h.distance;
          aim = h.point;
        }
      } else {
        aim = hit.point;
      }
    }
  }
  const eng::Transform* anchor = man.cam_point.Get();
  const eng::Vector3 from = anchor ? anchor->position() : origin;
  eng::Vector3 direction = aim - from;
  direction = direction.Magnitude() > 0.00001f ? direction.Normalized() : eng::Vector3::Zero();
  weapons->Fire(from, direction, false);
}

// Keys 1 to 9 pick a slot; with the mouse captured, the left button fires like the fire button.
void sc_player::OnFootWeaponKeys(sc_man& man, float dt) {
  sc_weapon* weapons = Weapons();
  if (!weapons) return;
  // A shot asked for this frame uses this frame's aim, also when the pose only started now.
  if (fight_pos) WeaponAim(man);
  for (int k = 0; k < kSlotKeys; ++k) {
    const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + k);
    if (Input::GetKeyDown(key) && k < static_cast<int>(weapons->weapon.size()) &&
        k != weapons->weapon_index) {
      weapons->SelectWeapon(k, false);
    }
  }
  if (eng::Cursor::lock_state != eng::CursorLockMode::Locked) return;
  const ClassWeapon* current = weapons->Current();
  const bool charge = current && current->type == sc_weapon::kThrownType;
  if (Input::GetMouseButton(0)) {
    if (charge) {
      shot_power = eng::Mathf::MoveTowards(shot_power, 9, 10 * dt);
    } else {
      FightPos(true, kFightPosTime);
      WeaponAim(man);
      shot_power = 0;
      weapons->Shot(0);
    }
  }
  if (charge && Input::GetMouseButtonUp(0)) {
    FightPos(true, kFightPosTime);
    WeaponAim(man);
    weapons->Shot(shot_power);
    shot_power = 0;
  }
}
