#include "weapons/sc_weapon_network.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "game_base/world_assets.h"

void sc_weapon_network::Start() {
  network_view = GetComponent<eng::network_view>();
  if (!script_game) script_game = WorldAssets::Find();
  if (WorldAssets* game = script_game.Get()) {
    auto& list = game->weapon_drop;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
  }
}

void sc_weapon_network::Dellete() {
  eng::RPC(*this, "DelleteRpc", eng::RpcTarget::kOwner);
}

void sc_weapon_network::DelleteRpc() {
  if (WorldAssets* game = script_game.Get()) {
    std::erase_if(game->weapon_drop, [this](const auto& w) { return !w || w.Get() == this; });
  }
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  if (manager && manager->in_room() && network_view) {
    manager->Destroy(object());
  } else {
    runtime().Destroy(&object());
  }
}

void sc_weapon_network::Reflect(eng::TypeBuilder<sc_weapon_network>& t) {
  t.Field("script_game", &sc_weapon_network::script_game);
  t.Field("weapon", &sc_weapon_network::weapon);
  t.Method("Dellete", &sc_weapon_network::Dellete);
  t.Method("DelleteRpc", &sc_weapon_network::DelleteRpc);
}
