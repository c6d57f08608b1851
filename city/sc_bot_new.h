#pragma once
// The bot brain behind match bots, pretend players and city characters. Only the purchases
// that the spawn service starts by name so far.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class sc_man;
class sc_player_network;

class sc_bot_new : public eng::Behaviour {
  ENG_TYPE(sc_bot_new, eng::Behaviour)

 public:
  eng::Ref<sc_man> script_man;
  eng::Ref<sc_player_network> player_info;

  // Each does nothing while the character is dead or has no participant record.
  void BuyWeapon();
  void BuyPistol();
  void BuyWeaponTournament();

  static void Reflect(eng::TypeBuilder<sc_bot_new>& t);

 private:
  bool CanBuy() const;
};
