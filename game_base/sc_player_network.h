#pragma once
// The replicated record of one participant: player, bot or pretend player.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game_base/class_player_info.h"

namespace eng {
class network_view;
}
class WorldAssets;
class WorldRules;
class sc_man;

class sc_player_network : public eng::Behaviour {
  ENG_TYPE(sc_player_network, eng::Behaviour)

 public:
  eng::Ref<WorldAssets> script_game;
  // The participant's current character; empty between death clean-up and respawn.
  eng::Ref<sc_man> script_man;
  eng::Ref<eng::network_view> network_view;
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
  void Update() override;
  // ClassPlayerNetworkSync: name, index, player, admin, fake, death, team, kills, deaths,
  // money, rank, play_time.
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;
  // Takes the owner's record from the stream; a malformed or impossible one changes nothing.
  void ReadRecord(eng::SerializeStream& stream);

  // Tells the owner of this (the victim's) record who killed its player.
  void Killer(const std::string& _index, int _weapon);
  void KillerRpc(std::string _index, int _weapon);
  // A fresh loadout for a bot or pretend player.
  void ResetPlayerInfo();

  // Offline, or this peer owns the record's network view.
  bool IsMine() const;
  // The game manager: the registry's, else the one registered with this runtime.
  WorldRules* Network() const;

  static void Reflect(eng::TypeBuilder<sc_player_network>& t);
};
