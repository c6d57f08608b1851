#pragma once
// The replicated record of one participant: player, bot or pretend player.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/class_player_info.h"

class sc_game;
class sc_man;

class sc_player_network : public eng::Behaviour {
  ENG_TYPE(sc_player_network, eng::Behaviour)

 public:
  eng::Ref<sc_game> script_game;
  // The participant's current character; empty between death clean-up and respawn.
  eng::Ref<sc_man> script_man;
  // A bot's or pretend player's loadout.
  ClassPlayerInfo player_info;
  std::string name;
  // The participant's identity across peers.
  std::string index;
  bool player = false;
  bool bot = false;
  bool fake = false;
  bool admin = false;
  bool death = false;
  bool fake_name = false;
  // Below 0 a spectator.
  int team = 0;
  int kills = 0;
  int deaths = 0;
  int play_time = 0;
  int money = 0;
  int rank = 0;
  int killer_weapon = 0;
  int wt_weapon = 0;
  int wt_score = 0;

  // Adds the record to the scene's game manager.
  void Awake() override;

  static void Reflect(eng::TypeBuilder<sc_player_network>& t);
};
