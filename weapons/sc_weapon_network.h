#pragma once
// A weapon lying on the ground, on a pickup object. Only its place in the registry's list and its
// removal so far; the pickup itself comes with the dropped weapons.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace eng {
class network_view;
}
class WorldAssets;

class sc_weapon_network : public eng::Behaviour {
  ENG_TYPE(sc_weapon_network, eng::Behaviour)

 public:
  eng::Ref<WorldAssets> script_game;
  eng::Ref<eng::network_view> network_view;
  // Catalogue weapon id; 0 none.
  int weapon = 0;

  // Lists the pickup in the registry's dropped weapons.
  void Start() override;
  // Removes the pickup: offline at once, online through its owner.
  void Dellete();
  void DelleteRpc();

  static void Reflect(eng::TypeBuilder<sc_weapon_network>& t);
};
