// Round wins, game ends and new games on the master client, and their remote calls.
#include <algorithm>

#include "characters/sc_man.h"
#include "characters/sc_player.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/saved_settings.h"
#include "engine/net/network_manager.h"
#include "engine/net/room_client.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/catalogue_records.h"
#include "game_base/sc_info.h"
#include "gui/gui_label.h"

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

void sc_net_work::TeamWin(int _team) {
  if (!RunsRules() || game_step == EnumGameStep::end) return;
  if (_team < 0 || _team >= static_cast<int>(game.team.size())) {
    eng::Log::Warn("game: round win for team ", _team, ", which does not exist");
    return;
  }
  game_step = EnumGameStep::end;
  ClearScene();
  ClassTeam& team = game.team[_team];
  ++team.score;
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
    if (start_money) {
      AddMoney(50000, 1, false, false, max_money);
    } else if (team == _team) {
      AddMoney(mod->round_money, 1, false, false, max_money);
    } else if (team >= 0) {
      AddMoney(mod->add_money, 1, false, false, max_money);
    }
  }
  OpenWindow(sc_windows::kHud);
  if (gui_label* label = lab_win.Get()) {
    label->set_enabled(true);
    const ClassCountry* c = TeamCountry(_team);
    label->text = "Winner: " + (c ? c->country_name : std::string());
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
    case EnumMod::Training:
      break;
    default:
      game_step = EnumGameStep::play;
  }
}

void sc_net_work::RestartRound() {
  if (!RunsRules()) return;
  if (change_map) ChangeMap(change_map_name);
  EnterFirstStep();
  SendRpc("RestartLevel", eng::RpcTarget::kAll);
  ClearSceneQuick();
}

void sc_net_work::EndGame() {
  if (!RunsRules()) return;
  game_step = EnumGameStep::restart;
  timer = kStepPause;
  AllEndGame();
  ClearScene();
  SetSpawnArea();
  if (sc_player* player = script_player.Get(); player && player->controll) {
    player->controll = false;
    player->ActivateInput(sc_player::EnumInputSet::None);
  }
  if (admin && ++vote_map_count >= 2) {
    vote_map_count = 0;
    Invoke("VoteMap", 1);
  }
}

void sc_net_work::AllEndGame() {
  if (IsTicketMode(type_mod)) {
    const bool map_has_points = !controll_point.empty();
    int best = 0;
    for (size_t t = 0; t < game.team.size(); ++t) {
      const ClassTeam& team = game.team[t];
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
  team_winner = _winner;
  OpenWindow(sc_windows::kWinners);
  if (IsRespawnMode(type_mod)) re_spawn_timer = 10;
}

void sc_net_work::RestartGame() {
  if (!RunsRules()) return;
  if (change_map) ChangeMap(change_map_name);
  EnterFirstStep();
  const ClassGameMod* mod = CurrentMod();
  if (!mod || !mod->reset_params_level) SendRpc("ResetPlayerParams", eng::RpcTarget::kAll);
  SendRpc("RestartLevel", eng::RpcTarget::kAll);
  ClearSceneQuick();
  const int tickets = mod ? mod->max_score : 0;
  for (ClassTeam& team : game.team) team.score = tickets;
}

void sc_net_work::RestartLevel() {
  if (!SenderIsMaster("RestartLevel") || !start_level) return;
  if (sc_man* man = script_man.Get()) runtime().Destroy(&man->object());
  if (sc_game* g = script_game.Get()) {
    g->man.clear();
    for (ClassScMan& team : g->team_man) team.man.clear();
  }
  RestartHelecopter();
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
    case EnumMod::WeaponRain:
      OpenWindow(member ? sc_windows::kLoadout : sc_windows::kHud);
      break;
    default:
      OpenWindow(sc_windows::kHud);
      re_spawn_timer = re_spawn_timer_max / 3;
  }
}

void sc_net_work::ResetPlayerParams() {
  if (!SenderIsMaster("ResetPlayerParams")) return;
  if (sc_player_network* me = my_player_info.Get()) {
    me->money = 0;
    me->kills = 0;
    me->deaths = 0;
    me->wt_weapon = 0;
    me->wt_score = 0;
    me->death = false;
  }
  ResetPlayerInfo();
  money = 0;
  const ClassGameMod* mod = CurrentMod();
  if (!mod || !mod->money_operation) return;
  const int base = start_money ? 50000 : mod->start_money;
  AddMoney(base + 2000 * rank, 1, false, false, max_money);
}

void sc_net_work::ResetPlayerInfo() {
  const int team = player_current_info.team;
  if (const ClassCountry* c = TeamCountry(team)) current_country = *c;
  player_current_info = ClassPlayerInfo{};
  player_current_info.team = team;
  if (!current_country.weapon.empty() && !current_country.weapon[0].value.empty()) {
    player_current_info.weapon[0].weapon = current_country.weapon[0].value[0];
    player_current_info.weapon[0].clips = 3;
  }
  inventory.fill(0);
  player_weapon.clear();
}

void sc_net_work::ClearScene() {
  ClearSceneQuick();
}

void sc_net_work::ClearSceneQuick() {
  sc_game* g = script_game.Get();
  if (!g) return;
  for (const auto& man : g->man) {
    if (man) runtime().Destroy(&man->object());
  }
}

void sc_net_work::SetSpawnArea() {
  const int sets = static_cast<int>(game.team_set.size());
  if (sets == 0) return;
  for (ClassTeam& team : game.team) team.team_set = (team.team_set + 1) % sets;
}

void sc_net_work::ChangeMap(int _map) {
  if (online_ && !IsMasterClient()) return;
  SendRpc("ChangeMapRpc", eng::RpcTarget::kAll, _map);
  if (eng::RoomClient* room = Room(); room && room->InRoom()) {
    room->SetRoomProperties({{"l", static_cast<int32_t>(_map)}});
    room->SetRoomProperties({{"m", static_cast<int32_t>(eng::SavedSettings::GetInt("mod"))}});
  }
  Invoke("InvokeChangeMap", 1);
}

void sc_net_work::ChangeMapRpc(int _map) {
  if (!SenderIsMaster("ChangeMapRpc")) return;
  change_map_name = _map;
  OpenWindow(sc_windows::kChangeMap);
}

void sc_net_work::InvokeChangeMap() {
  const sc_info* info = script_info ? script_info.Get() : sc_info::instance.Get();
  if (!info || change_map_name < 0 || change_map_name >= static_cast<int>(info->map.size())) {
    eng::Log::Warn("game: no map ", change_map_name, " in the catalogue");
    return;
  }
  runtime().LoadScene(info->map[change_map_name].name_level);
}

void sc_net_work::OpenWindows(int _window) {
  SendRpc("OpenWindowsRpc", eng::RpcTarget::kAll, _window);
}

void sc_net_work::OpenWindowsRpc(int _window) {
  if (!SenderIsMaster("OpenWindowsRpc")) return;
  OpenWindow(_window);
}

void sc_net_work::VoteMap() {
  SendRpc("VoteMapRpc", eng::RpcTarget::kAll);
}

void sc_net_work::VoteMapRpc() {
  if (!SenderIsMaster("VoteMapRpc")) return;
  OpenWindow(sc_windows::kVote);
}
