// Participant records: the local player, bots and pretend players, and the team lists.
#include <algorithm>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/network_manager.h"
#include "engine/net/room_client.h"
#include "game/sc_net_work.h"

namespace {

bool ModePaysBotStartMoney(sc_net_work::EnumMod m) {
  const int v = static_cast<int>(m);
  return v <= 3 || v == 9 || v == 10;
}

}  // namespace

sc_player_network* sc_net_work::AddPlayerNew(const std::string& _name, const std::string& _index,
                                             int _team, bool _player, bool _admin, bool _fake) {
  eng::Object* ob = nullptr;
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  const bool networked = online_ && manager && manager->in_room() && player_info_ob;
  if (networked) {
    ob = manager->Instantiate(player_info_ob.path, {}, eng::Quaternion::Identity());
  } else if (player_info_ob) {
    ob = runtime().Instantiate(*player_info_ob.get, {}, eng::Quaternion::Identity());
  }
  if (!ob) ob = runtime().active_scene().CreateObject("PlayerInfo");
  sc_player_network* record = ob->GetComponent<sc_player_network>();
  if (!record) record = ob->AddComponent<sc_player_network>();
  record->name = _name;
  record->index = _index;
  record->team = _team;
  record->player = _player;
  record->admin = _admin;
  record->fake = _fake;
  if (std::find(player_info.begin(), player_info.end(), record) == player_info.end()) {
    player_info.emplace_back(record);
  }
  if (_player) {
    my_player_info = record;
    player_current_info.team = _team;
  } else if (_fake) {
    fake_player_info.emplace_back(record);
  } else {
    bot_info.emplace_back(record);
  }
  return record;
}

void sc_net_work::AddBot(bool _fake) {
  if (bot_name_temp.size() <= static_cast<size_t>(std::max(max_bots, 0))) return;
  auto& random = runtime().random();
  const int drawn = random.Range(0, static_cast<int>(bot_name_temp.size()));
  std::string name = bot_name_temp[drawn];
  bool fake_name = false;
  if (!_fake) {
    bot_name_temp.erase(bot_name_temp.begin() + drawn);
  } else if (random.Range(0, 4) == 0 && !bot_name_fake.empty()) {
    const int f = random.Range(0, static_cast<int>(bot_name_fake.size()));
    name = bot_name_fake[f];
    bot_name_fake.erase(bot_name_fake.begin() + f);
    fake_name = true;
  } else {
    name = "Player " + std::to_string(random.Range(0, 10000));
  }
  if (_fake && online_) MessageSend(name + " joined", 1, false);
  SortList();
  int team = 0;
  for (size_t t = 1; t < game.team.size(); ++t) {
    if (game.team[t].player_info.size() < game.team[team].player_info.size())
      team = static_cast<int>(t);
  }
  const std::string index = name + std::to_string(random.Range(0, 10)) +
                            std::to_string(random.Range(0, 10)) + "bot - " +
                            std::to_string(bot_info.size());
  sc_player_network* record = AddPlayerNew(name, index, team, false, false, _fake);
  const ClassGameMod* mod = CurrentMod();
  if (mod && ModePaysBotStartMoney(type_mod)) record->money += mod->start_money;
  record->fake = _fake;
  record->bot = !_fake;
  record->fake_name = fake_name;
  if (_fake) record->rank = std::clamp(random.Range(-10, 5), 0, 5);
}

void sc_net_work::CreateBot() {
  for (const auto& ref : player_info) {
    sc_player_network* record = ref.Get();
    if (!record || !(record->bot || record->fake) || record->script_man) continue;
    SpawnBot(*record);
    return;
  }
}

void sc_net_work::CreateFakePlayer() {
  fp_timer = 0;
  auto& random = runtime().random();
  fp_timer_max_temp =
      random.Range(static_cast<float>(fp_timer_max) * 0.5f, static_cast<float>(fp_timer_max));
  eng::RoomClient* room = Room();
  if (!room || !room->room()) return;
  const int fakes = static_cast<int>(fake_player_info.size());
  const int humans = static_cast<int>(room->Players().size());
  if (fakes < fake_player_max && fakes + humans < room->room()->max_players / 2) {
    if (random.Range(0, 5) <= 1) AddBot(true);
  }
  room->SetRoomProperties({{"fb", static_cast<int32_t>(fake_player_info.size())}});
}

void sc_net_work::SortList() {
  for (ClassTeam& team : game.team) {
    team.player_info.clear();
    team.leave_count = 0;
  }
  game.spector_player.clear();
  for (const auto& ref : player_info) {
    sc_player_network* record = ref.Get();
    if (!record) continue;
    if (record->team < 0 || record->team >= static_cast<int>(game.team.size())) {
      game.spector_player.emplace_back(record);
      continue;
    }
    ClassTeam& team = game.team[record->team];
    team.player_info.emplace_back(record);
    if (!record->death) ++team.leave_count;
  }
}

void sc_net_work::Spectator() {
  sc_player_network* me = my_player_info.Get();
  if (!me) return;
  me->team = me->team < 0 ? 0 : -1;
  player_current_info.team = me->team;
  SortList();
}
