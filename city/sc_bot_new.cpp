#include "city/sc_bot_new.h"

#include "characters/sc_man.h"
#include "engine/core/reflect.h"
#include "game_base/sc_player_network.h"

bool sc_bot_new::CanBuy() const {
  return script_man && !script_man->death && player_info;
}

// The purchases themselves come with the weapon holder.
void sc_bot_new::BuyWeapon() {
  if (!CanBuy()) return;
}

void sc_bot_new::BuyPistol() {
  if (!CanBuy()) return;
}

void sc_bot_new::BuyWeaponTournament() {
  if (!CanBuy()) return;
}

void sc_bot_new::Reflect(eng::TypeBuilder<sc_bot_new>& t) {
  t.Field("script_man", &sc_bot_new::script_man);
  t.Method("BuyWeapon", &sc_bot_new::BuyWeapon);
  t.Method("BuyPistol", &sc_bot_new::BuyPistol);
  t.Method("BuyWeaponTournament", &sc_bot_new::BuyWeaponTournament);
}
