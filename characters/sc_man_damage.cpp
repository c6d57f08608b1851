// Damage, armour, death and respawn of a character.
#include <algorithm>

#include "characters/sc_man.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "game/sc_player_network.h"
#include "vehicles/sc_vehicle.h"

void sc_man::Damage(int _damage, const eng::Vector3& _force, const eng::Vector3& _point,
                    int _bone) {
  if (blocked || death) return;
  eng::RPC(*this, "DamageRpc", eng::RpcTarget::kAll, _damage, _force, _point, _bone);
}

void sc_man::DamageRpc(int _damage, eng::Vector3 _force, eng::Vector3 _point, int _bone) {
  if (blocked || death) return;
  health -= std::max(_damage, 0);
  if (health <= 0 && HasLocalAuthority()) Death();
}

void sc_man::Flash(float _value) {
  flash_effect = std::clamp(_value, 0.0f, 300.0f);
}

int sc_man::FindHitBone(const eng::Transform& _bone) const {
  for (size_t i = 0; i < bone.size(); ++i) {
    if (bone[i].Get() == &_bone) return static_cast<int>(i);
  }
  return 0;
}

void sc_man::SetHealth(int _health) {
  health = _health;
}

void sc_man::AddHealth(int _health) {
  health = std::min(health + _health, health_max);
}

void sc_man::AddArmor(int _armor, bool _add) {
  armor = _armor;
  current_armor = _armor;
}

void sc_man::AddHelmet(int _helmet, bool _add) {
  helmet = _helmet;
  current_helmet = _helmet;
}

void sc_man::AddBackPack(int _back_pack) {
  back_pack = _back_pack;
  current_back_pack = _back_pack;
}

void sc_man::DestroyMan() {
  runtime().Destroy(&object());
}

void sc_man::Death() {
  if (death) return;
  death = true;
  direction = eng::Vector3::Zero();
  if (eng::Animator* anim = animator.Get()) anim->SetBool("death", true);
  if (sc_player_network* record = player_info.Get()) record->death = true;
}
