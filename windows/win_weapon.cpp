/*
 * Links the weapon arc to the local character's weapon holder. Activate fills the arc and marks
 * the weapon in hand, or closes the window when nobody is alive to choose. Update refreshes the
 * arc, then passes a touched position to SelectWeapon and closes.
 */
#include "windows/win_weapon.h"

#include "characters/sc_man.h"
#include "engine/core/reflect.h"
#include "game_base/world_rules.h"
#include "gui/gui_weapon_new.h"
#include "weapons/sc_weapon.h"
#include "windows/sc_windows.h"

sc_man* win_weapon::LivingMan() {
  const WorldRules* net = script_network.Get();
  sc_man* man = net ? net->script_man.Get() : nullptr;
  // A non-null result also guarantees script_weapon, which the callers use without a further test.
  return man && !man->death && man->script_weapon ? man : nullptr;
}

void win_weapon::ShowWeapons(const sc_man& man) {
  if (gui_weapon_new* arc = inventory_weapon.Get()) arc->weapon = man.script_weapon->weapon;
}

void win_weapon::Close() {
  if (sc_windows* w = script_windows.Get()) w->OpenWindow(sc_windows::kHud);
}

void win_weapon::Activate() {
  const sc_man* man = LivingMan();
  gui_weapon_new* arc = inventory_weapon.Get();
  if (!man || !arc) return Close();
  ShowWeapons(*man);
  arc->select_num = man->script_weapon->weapon_index;
}

void win_weapon::Update() {
  gui_weapon_new* arc = inventory_weapon.Get();
  if (!arc) return;
  sc_man* man = LivingMan();
  if (man) ShowWeapons(*man);
  if (!arc->selected) return;
  // Reset even when the character has died meanwhile, so an old touch cannot select a weapon at
  // the next opening.
  arc->selected = false;
  if (man) man->script_weapon->SelectWeapon(arc->select_num, false);
  Close();
}

void win_weapon::Reflect(eng::TypeBuilder<win_weapon>& t) {
  t.Field("script_windows", &win_weapon::script_windows);
  t.Field("script_network", &win_weapon::script_network);
  t.Field("inventory_weapon", &win_weapon::inventory_weapon);
  t.Method("Activate", &win_weapon::Activate);
}
