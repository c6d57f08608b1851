#include "weapons/sc_weapon.h"

#include "engine/core/reflect.h"

const ClassWeapon* sc_weapon::Current() const {
  if (current_weapon < 0 || current_weapon >= static_cast<int>(weapon.size())) return nullptr;
  return &weapon[current_weapon];
}

ClassWeapon* sc_weapon::Current() {
  return const_cast<ClassWeapon*>(static_cast<const sc_weapon*>(this)->Current());
}

void sc_weapon::NextWeapon() {
  if (weapon.empty()) return;
  current_weapon = (current_weapon + 1) % static_cast<int>(weapon.size());
}

void sc_weapon::PreviousWeapon() {
  if (weapon.empty()) return;
  const int n = static_cast<int>(weapon.size());
  current_weapon = (current_weapon - 1 + n) % n;
}

void sc_weapon::Reload() {
  reload = true;
}

void sc_weapon::Shot(float power) {
  ++shots_asked;
}

void sc_weapon::ShowWeapon() {
  if (weapon_ob) weapon_ob->SetActive(!weapon_ob->active_self());
}

void sc_weapon::Reflect(eng::TypeBuilder<sc_weapon>& t) {
  t.Field("weapon", &sc_weapon::weapon);
  t.Field("current_weapon", &sc_weapon::current_weapon);
  t.Field("accuracy", &sc_weapon::accuracy);
  t.Field("weapon_ob", &sc_weapon::weapon_ob);
}
