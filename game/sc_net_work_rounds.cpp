// Round wins, game ends and new games on the master client, and their remote calls.
#include <algorithm>
#include <string>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/net/network_manager.h"
#include "engine/net/protocol.h"
#include "engine/net/room_client.h"
#include "game/modes/sc_bomb.h"
#include "game/sc_game.h"
#include "game/sc_obj_destroy_network.h"
#include "game/sc_net_work.h"
#include "game_base/catalogue_records.h"
#include "game_base/sc_info.h"
#include "gui/gui_label.h"
#include "vehicles/sc_vehicle.h"
#include "weapons/sc_weapon_network.h"

namespace {

// The scene clear-up after a round win removes each thing after its own random delay.
constexpr float kClearMinDelay = 2;
constexpr float kClearMaxDelay = 5;

}  // namespace

// Gate for remote calls that only the master client may make; the handlers call it before they
// change anything. Offline, or outside a room, there is no other peer to refuse, so it returns
// true.
bool sc_net_work::SenderIsMaster(std::string_view method) const {
  const eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  if (!online_ || !manager || !manager->in_room()) return true;
  const eng::MessageInfo& call = eng::network_view::CurrentCallInfo();
  // A direct call from this peer's own code is not a remote call to check.
  if (!call.view) return true;
  const int32_t sender = call.sender_actor;
  if (sender == manager->master_actor()) return true;
  eng::Log::Warn("game: ignored ", method, " from actor ", sender,
                 ", who is not the master client");
  return false;
}

// Closes a round on the peer that runs the rules: scores it, then either announces the round to
// all peers or ends the whole game. While the step is end, a further win is ignored, so one round
// is not scored twice.
void sc_net_work::TeamWin(int _team) {
  if (!RunsRules() || game_step == EnumGameStep::end) return;
  if (_team < 0 || _team >= static_cast<int>(game.team.size())) {
    eng::Log::Warn("game: round win for team ", _team, ", which does not exist");
    return;
  }
  game_step = EnumGameStep::end;
  ClearScene();
  AddBotMoney(_team);
  ClassTeam& team = game.team[_team];
  ++team.score;
  // The deciding win goes out through AllEndGameRpc instead of TeamWinRpc, so peers get the
  // winners window and not the round money. team_winner is set first because EndGame sends it on.
  if (team.score >= kWinningRounds) {
    team_winner = _team;
    EndGame();
  } else {
    SendRpc("TeamWinRpc", eng::RpcTarget::kAll, _team);
  }
  timer = kStepPause;
}

void sc_net_work::TeamWinRpc(int _team) {
  if (!SenderIsMaster("TeamWinRpc")) return;
  const ClassGameMod* mod = CurrentMod();
  if (mod && mod->money_operation) {
    const int team = LocalTeam();
    // start_money outranks the result: everyone gets 50000, spectators too. Without it the winners
    // get round_money, the other teams add_money, and a spectator, whose team is negative,
    // nothing.
    if (start_money) {
      AddMoney(50000, 1, false, false, max_money);
    } else if (team == _team) {
      AddMoney(mod->round_money, 1, false, false, max_money);
    } else if (team >= 0) {
      AddMoney(mod->add_money, 1, false, false, max_money);
    }
  }
  OpenWindow(sc_windows::kHud);
  // TeamScoreSound schedules MusicSound itself, so calling both here would start the end music
  // twice.
  if (type_mod == EnumMod::CaptureFlag) {
    TeamScoreSound(_team);
  } else {
    MusicSound();
  }
  if (gui_label* label = lab_win.Get()) {
    label->set_enabled(true);
    const ClassCountry* c = TeamCountry(_team);
    label->text = "Winner: " + (c ? c->country_name : std::string());
    // team_info is a separate list from game.team, so it needs its own bounds check; a team
    // without an entry keeps the label's former colour.
    if (_team >= 0 && _team < static_cast<int>(game.team_info.size())) {
      label->SetTextColor(game.team_info[_team].color);
    }
  }
}

// Modes with a buying time start with it; the others go straight to play.
void sc_net_work::EnterFirstStep() {
  switch (type_mod) {
    case EnumMod::Standart:
    case EnumMod::Bomb:
    case EnumMod::WeaponRain:
      game_step = EnumGameStep::buy;
      timer = static_cast<float>(round_time);
      break;
    // Training keeps whatever step and timer it had.
    case EnumMod::Training:
      break;
    default:
      game_step = EnumGameStep::play;
  }
}

// Starts the next round on the peer that runs the rules. The step is set and the scene cleared
// before RestartLevel goes out to the peers; team scores are left alone, unlike in RestartGame.
void sc_net_work::RestartRound() {
  if (!RunsRules()) return;
  // The new scene loads a second later, so the rest of this method still runs on the old map.
  if (change_map) ChangeMap(change_map_name);
  EnterFirstStep();
  if (type_mod == EnumMod::Bomb) BombOnBase();
  if (type_mod == EnumMod::WeaponRain) SetWeaponRain();
  // The level restart empties the character lists on this peer too: clear the scene first.
  ClearSceneQuick();
  SendRpc("RestartLevel", eng::RpcTarget::kAll);
  for (const auto& prop : game.level_object) {
    if (prop) prop->condition = sc_obj_destroy_network::EnumObjCondition::idle;
  }
  const ClassGameMod* mod = CurrentMod();
  // Passing false keeps the bots' kills and deaths across rounds.
  if (mod && mod->reset_params_level) RestartBotInfo(false);
}

void sc_net_work::BombOnBase() {
  if (sc_bomb* bomb = game.bomb.Get()) bomb->BombOnBase();
}

void sc_net_work::EndGame() {
  if (!RunsRules()) return;
  // Replaces the end step that TeamWin set, which marks a finished game rather than a finished
  // round.
  game_step = EnumGameStep::restart;
  timer = kStepPause;
  AllEndGame();
  ClearScene();
  SetSpawnArea();
  if (sc_player* player = script_player.Get(); player && player->controll) {
    player->controll = false;
    player->ActivateInput(sc_player::EnumInputSet::None);
  }
  // The count rises while admin is set, since && skips the increment otherwise. Every second game
  // end then calls the map vote one second later: counts go 1, then 2, then back to 0.
  if (admin && ++vote_map_count >= 2) {
    vote_map_count = 0;
    Invoke("VoteMap", 1);
  }
}

// Ticket modes work out their winner here; in the others team_winner was set beforehand, as
// TeamWin does.
void sc_net_work::AllEndGame() {
  if (IsTicketMode(type_mod)) {
    const bool map_has_points = !controll_point.empty();
    int best = 0;
    for (size_t t = 0; t < game.team.size(); ++t) {
      const ClassTeam& team = game.team[t];
      // On a map with points a team must hold one to win: with scores 40 and 55 but points 1 and
      // 0, team 0 wins. Ties go to the lower team number, and if no team qualifies team_winner
      // keeps its former value.
      if (team.score > best && (team.controll_points > 0 || !map_has_points)) {
        best = team.score;
        team_winner = static_cast<int>(t);
      }
    }
  }
  SendRpc("AllEndGameRpc", eng::RpcTarget::kAll, team_winner);
}

void sc_net_work::AllEndGameRpc(int _winner) {
  if (!SenderIsMaster("AllEndGameRpc")) return;
  // The number arrived over the network and is about to select a country and a winner, so it is
  // checked before being stored.
  if (_winner < 0 || _winner >= static_cast<int>(game.team.size())) {
    eng::Log::Warn("game: game won by team ", _winner, ", which does not exist");
    return;
  }
  team_winner = _winner;
  const ClassCountry* country = TeamCountry(_winner);
  eng::Log::Info("game: the game is over, won by ",
                 country ? country->country_name : "team " + std::to_string(_winner));
  OpenWindow(sc_windows::kWinners);
  if (IsRespawnMode(type_mod)) re_spawn_timer = 10;
  const ClassGameMod* mod = CurrentMod();
  if (mod && mod->end_round_music) MusicSound();
}

// Starts a whole new game: mode objects, player parameters, scene, bots and team scores. Compare
// RestartRound, which keeps the scores and the kills.
void sc_net_work::RestartGame() {
  if (!RunsRules()) return;
  if (change_map) ChangeMap(change_map_name);
  EnterFirstStep();
  SetUpMode();
  const ClassGameMod* mod = CurrentMod();
  // Modes that set reset_params_level are left out of this call; for CaptureFlag, RestartLevel
  // does a level reset on each peer instead.
  if (!mod || !mod->reset_params_level) SendRpc("ResetPlayerParams", eng::RpcTarget::kAll);
  // The first game finds the scene as it was made: nothing of an earlier game to clear.
  if (game_played_) ClearSceneQuick();
  game_played_ = true;
  SendRpc("RestartLevel", eng::RpcTarget::kAll);
  RestartBotInfo(true);
  const int tickets = mod ? mod->max_score : 0;
  // The scores must be set after TeamWin or the tickets have used them up, and they start from
  // max_score, or 0 when there is no current mode.
  for (ClassTeam& team : game.team) team.score = tickets;
}

// Prepares the objects of the mode at the start of a game. RestartRound does not come here; it
// puts the bomb back and renews the weapon rain itself.
void sc_net_work::SetUpMode() {
  switch (type_mod) {
    case EnumMod::Bomb:
      SetBomb();
      BombOnBase();
      break;
    case EnumMod::CaptureFlag:
      SetFlags();
      break;
    case EnumMod::WeaponRain:
      SetWeaponRain();
      break;
    case EnumMod::CapturePoint:
      if (!controll_point.empty()) SetControllPoints();
      break;
    default:
      break;
  }
}

// Runs on every peer to return it to the start of a round: its character goes, the lists empty,
// the winner label is hidden and the opening window is shown.
void sc_net_work::RestartLevel() {
  if (!SenderIsMaster("RestartLevel") || !start_level) return;
  if (sc_man* man = script_man.Get()) man->DestroyMan();
  if (sc_game* g = script_game.Get()) {
    // The registry is emptied after the own character is destroyed, so nothing of the last round
    // stays listed.
    g->man.clear();
    for (ClassScMan& team : g->team_man) team.man.clear();
  }
  if (sc_player* player = script_player.Get()) player->script_vehicle = nullptr;
  RestartHelecopter();
  awaits_round_ = false;
  if (gui_label* label = lab_win.Get()) {
    label->set_enabled(false);
    label->text.clear();
  }
  if (sc_player* player = script_player.Get()) player->ActivateInput(sc_player::EnumInputSet::None);
  const bool member = LocalTeam() >= 0;
  switch (type_mod) {
    case EnumMod::Standart:
    case EnumMod::Bomb:
    case EnumMod::Training:
      // The first three modes refresh the weapon and fall through to the window choice; WeaponRain
      // enters below and gets the same window without the refresh. Spectators see the HUD instead
      // of the loadout.
      if (member) UpdateWeapon();
      [[fallthrough]];
    case EnumMod::WeaponRain:
      OpenWindow(member ? sc_windows::kLoadout : sc_windows::kHud);
      break;
    default:
      OpenWindow(sc_windows::kHud);
      // The first spawn comes after a third of the usual wait: 15 becomes 5.
      re_spawn_timer = re_spawn_timer_max / 3;
      const ClassGameMod* mod = CurrentMod();
      if (type_mod == EnumMod::CaptureFlag && mod && mod->reset_params_level) {
        ResetPlayerParamsLevel();
      }
  }
}

// Schedules the removals rather than doing them, so the lists do not change during the loops and
// need no copies. Once scheduled, the calls run by name.
void sc_net_work::ClearScene() {
  sc_game* g = script_game.Get();
  if (!g) return;
  auto& random = runtime().random();
  auto delay = [&random] { return random.Range(kClearMinDelay, kClearMaxDelay); };
  for (const auto& man : g->man) {
    if (man) man->Invoke("DestroyMan", delay());
  }
  for (const auto& weapon : g->weapon_drop) {
    if (weapon) weapon->Invoke("Dellete", delay());
  }
  for (const auto& vehicle : g->vehicle) {
    if (vehicle) vehicle->Invoke("DestroyVehicle", delay());
  }
}

void sc_net_work::ClearSceneQuick() {
  sc_game* g = script_game.Get();
  if (!g) return;
  // Each removal takes the entry out of its list: walk copies.
  for (const auto& man : std::vector(g->man)) {
    if (man) man->DestroyMan();
  }
  for (const auto& weapon : std::vector(g->weapon_drop)) {
    if (weapon) weapon->Dellete();
  }
  for (const auto& vehicle : std::vector(g->vehicle)) {
    if (vehicle) vehicle->DestroyVehicle();
  }
}

void sc_net_work::SetSpawnArea() {
  const int sets = static_cast<int>(game.team_set.size());
  // Without this return the modulo below would divide by zero. With three sets, a team on set 2
  // goes back to 0.
  if (sets == 0) return;
  for (ClassTeam& team : game.team) team.team_set = (team.team_set + 1) % sets;
}

// The scene's own reference comes first, then the shared instance. The result can be null, which
// IsCatalogueMap tests for.
const sc_info* sc_net_work::Catalogue() const {
  return script_info ? script_info.Get() : sc_info::instance.Get();
}

bool sc_net_work::IsCatalogueMap(int _map) const {
  const sc_info* info = Catalogue();
  if (info && _map >= 0 && _map < static_cast<int>(info->map.size())) return true;
  eng::Log::Warn("game: no map ", _map, " in the catalogue");
  return false;
}

void sc_net_work::ChangeMap(int _map) {
  if ((online_ && !IsMasterClient()) || !IsCatalogueMap(_map)) return;
  // This call also reaches the sender, whose handler stores the map number that InvokeChangeMap
  // later reads.
  SendRpc("ChangeMapRpc", eng::RpcTarget::kAll, _map);
  if (eng::RoomClient* room = Room(); room && room->InRoom()) {
    room->SetRoomProperties({{"l", static_cast<int32_t>(_map)}});
    room->SetRoomProperties({{"m", static_cast<int32_t>(eng::SavedSettings::GetInt("mod"))}});
    // The calls buffered for late joiners belong to the old map.
    if (eng::NetworkManager* manager = eng::NetworkManager::Of(*this)) {
      manager->RemoveBufferedCalls(eng::net::kAllActors);
    }
  }
  // This schedules the load for the caller; ChangeMapRpc skips the master client so that the load
  // is not scheduled there twice.
  Invoke("InvokeChangeMap", 1);
}

void sc_net_work::ChangeMapRpc(int _map) {
  if (!SenderIsMaster("ChangeMapRpc") || !IsCatalogueMap(_map)) return;
  // Kept in a member because the delayed InvokeChangeMap takes no argument.
  change_map_name = _map;
  OpenWindow(sc_windows::kChangeMap);
  eng::RoomClient* room = Room();
  if (!room) return;
  // What the others create on the new map waits for it: the new map's manager resumes the
  // queue once it starts.
  room->SetQueuePaused(true);
  // The other peers follow the master client to the new map on their own.
  if (!IsMasterClient()) Invoke("InvokeChangeMap", 1);
}

void sc_net_work::InvokeChangeMap() {
  // The check also proves that Catalogue() is not null and the index is valid, on which the
  // dereference in the last line depends.
  if (!IsCatalogueMap(change_map_name)) return;
  // What this peer created over the network stays with the old map.
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // This must come before the load, while the manager of the old scene is still there to remove
  // the objects.
  if (online_ && manager && manager->in_room()) manager->DestroyPlayerObjects(manager->local_actor());
  runtime().LoadScene(Catalogue()->map[change_map_name].name_level);
}

void sc_net_work::OpenWindows(int _window) {
  SendRpc("OpenWindowsRpc", eng::RpcTarget::kAll, _window);
}

void sc_net_work::OpenWindowsRpc(int _window) {
  if (!SenderIsMaster("OpenWindowsRpc")) return;
  OpenWindow(_window);
}

// EndGame reaches this by name through Invoke, which is why it is registered in Reflect beside its
// remote half.
void sc_net_work::VoteMap() {
  SendRpc("VoteMapRpc", eng::RpcTarget::kAll);
}

void sc_net_work::VoteMapRpc() {
  if (!SenderIsMaster("VoteMapRpc")) return;
  OpenWindow(sc_windows::kVote);
}
