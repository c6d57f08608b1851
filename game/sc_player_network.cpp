/*
 * Enters each participant's record in the `player_info` list of the network object when it awakes.
 */
#include "game/sc_player_network.h"

#include <algorithm>

#include "characters/sc_man.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"

void sc_player_network::Awake() {
  if (!script_game) script_game = sc_game::Find();
  sc_net_work* network = script_game ? script_game->script_network.Get() : nullptr;
  // The scene is searched only when the game gives no link; if that fails too, the record stays
  // unlisted.
  if (!network) network = runtime().FindObjectOfType<sc_net_work>();
  if (!network) return;
  auto& list = network->player_info;
  // Running Awake again adds no second entry for the same record.
  if (std::find(list.begin(), list.end(), eng::Ref<sc_player_network>(this)) == list.end()) {
    list.emplace_back(this);
  }
}

void sc_player_network::Reflect(eng::TypeBuilder<sc_player_network>& t) {
  t.Field("script_game", &sc_player_network::script_game);
  t.Field("name", &sc_player_network::name);
  t.Field("index", &sc_player_network::index);
  t.Field("player", &sc_player_network::player);
  t.Field("fake", &sc_player_network::fake);
  t.Field("admin", &sc_player_network::admin);
  t.Field("team", &sc_player_network::team);
}
