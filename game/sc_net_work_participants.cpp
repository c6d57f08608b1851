// Participant records: the local player, bots and pretend players, and the team lists.
#include <algorithm>

#include "characters/sc_man.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/room_client.h"
#include "game/sc_net_work.h"

namespace {

// Leaving play for the spectators kills the character outright.
constexpr int kSpectatorDamage = 10000;

// Modes whose bots start a game or round with the mode's start money.
bool ModePaysBotStartMoney(sc_net_work::EnumMod m) {
  // The test goes by enumerator number, so inserting or reordering values in EnumMod changes which
  // modes pay, without any compiler complaint.
  const int v = static_cast<int>(m);
  return v <= 3 || v == 9 || v == 10;
}

}  // namespace

// Builds one participant record and files it. It lands in player_info and in one role slot:
// my_player_info for the local player, fake_player_info for a pretend player, bot_info otherwise.
// _player wins over _fake if both are set. The team lists are not touched here; SortList rebuilds
// them from player_info.
sc_player_network* sc_net_work::AddPlayerNew(const std::string& _name, const std::string& _index,
                                             int _team, bool _player, bool _admin, bool _fake) {
  eng::Object* ob = nullptr;
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // Network creation needs a joined room and a prefab, since the prefab's path is what the manager
  // is given. If either is lacking, the record is made on this peer alone.
  const bool networked = online_ && manager && manager->in_room() && player_info_ob;
  if (networked) {
    ob = manager->Instantiate(player_info_ob.path, {}, eng::Quaternion::Identity());
  } else if (player_info_ob) {
    ob = runtime().Instantiate(*player_info_ob.get, {}, eng::Quaternion::Identity());
  }
  // With no prefab, or when instantiation gives nothing, a bare object carries the record, so the
  // code below has an object to work with.
  if (!ob) ob = runtime().active_scene().CreateObject("PlayerInfo");
  sc_player_network* record = ob->GetComponent<sc_player_network>();
  if (!record) record = ob->AddComponent<sc_player_network>();
  record->name = _name;
  record->index = _index;
  record->team = _team;
  record->player = _player;
  record->admin = _admin;
  record->fake = _fake;
  // A record listed twice would be counted twice by SortList and skew the team sizes, so it is
  // appended after a search fails to find it.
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

// Adds a bot, or a pretend player when _fake is set, to the smallest team. It makes the record
// without a character; CreateBot spawns that later.
void sc_net_work::AddBot(bool _fake) {
  // Stops when no more than max_bots names are left in the pool: with max_bots 8, nine names let a
  // bot in and eight do not. A negative max_bots counts as 0, so an empty pool also returns here,
  // before the draw below indexes it.
  if (bot_name_temp.size() <= static_cast<size_t>(std::max(max_bots, 0))) return;
  auto& random = runtime().random();
  const int drawn = random.Range(0, static_cast<int>(bot_name_temp.size()));
  std::string name = bot_name_temp[drawn];
  bool fake_name = false;
  // A bot takes its name out of the pool until RemBot puts it back. A pretend player has a one in
  // four chance of a name from bot_name_fake, and otherwise gets "Player " and a number; the drawn
  // bot name then stays in the pool.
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
  if (_fake && online_) FakePlayerNotice(name + " joined", 1);
  // The team lists may be stale after earlier joins and leaves, so they are rebuilt before their
  // sizes are compared.
  SortList();
  int team = 0;
  // The strict comparison gives ties to the lower team number: sizes 3, 2, 2 choose team 1.
  for (size_t t = 1; t < game.team.size(); ++t) {
    if (game.team[t].player_info.size() < game.team[team].player_info.size())
      team = static_cast<int>(t);
  }
  // Two random digits and the bot count help tell records of the same name apart: "Ann" with
  // digits 4 and 7 and three bots becomes "Ann47bot - 3". The result is never empty, which
  // EveryRecordHeard relies on.
  const std::string index = name + std::to_string(random.Range(0, 10)) +
                            std::to_string(random.Range(0, 10)) + "bot - " +
                            std::to_string(bot_info.size());
  sc_player_network* record = AddPlayerNew(name, index, team, false, false, _fake);
  record->ResetPlayerInfo();
  PayBotStartMoney(*record);
  record->fake = _fake;
  record->bot = !_fake;
  record->fake_name = fake_name;
  // The draw runs from -10 to 4 and negatives are raised to 0, so 11 of 15 draws give rank 0 and
  // ranks 1 to 4 get one draw each.
  if (_fake) record->rank = std::clamp(random.Range(-10, 5), 0, 5);
}

// Spawns at most one character per call: the first bot or pretend player in list order that has
// none. Filling a whole team takes repeated calls.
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
  // The next wait is drawn anew between half and all of fp_timer_max, so a maximum of 20 gives 10
  // to 20.
  fp_timer_max_temp =
      random.Range(static_cast<float>(fp_timer_max) * 0.5f, static_cast<float>(fp_timer_max));
  eng::RoomClient* room = Room();
  if (!room || !room->room()) return;
  const int fakes = static_cast<int>(fake_player_info.size());
  const int humans = static_cast<int>(room->Players().size());
  // Pretend players may fill the room up to half its places. With max_players 9 the integer
  // division gives 4, so the last one can be added while three participants are present.
  if (fakes < fake_player_max && fakes + humans < room->room()->max_players / 2) {
    // Of the five equal draws, 0 and 1 add a pretend player, 2 removes one, and 3 and 4 leave the
    // number as it is.
    const int draw = random.Range(0, 5);
    if (draw <= 1) AddBot(true);
    if (draw == 2) RemFakePlayer();
  } else if (random.Range(0, 2) == 0) {
    // Humans have come: a pretend player makes room for them.
    RemFakePlayer();
  }
  room->SetRoomProperties({{"fb", static_cast<int32_t>(fake_player_info.size())}});
}

// Drops the record from player_info, then destroys its character and its object. The role list is
// left to the caller, which must erase its own entry. The record must not be read after this
// returns.
void sc_net_work::RemoveRecord(sc_player_network& _record) {
  std::erase_if(player_info, [&_record](const auto& r) { return r == &_record; });
  if (sc_man* man = _record.script_man.Get()) man->DestroyMan();
  eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // A record with a network view goes through the manager while in a room; one without was made
  // locally and is destroyed locally.
  if (manager && manager->in_room() && _record.network_view) {
    manager->Destroy(_record.object());
  } else {
    runtime().Destroy(&_record.object());
  }
}

void sc_net_work::RemFakePlayer() {
  if (fake_player_info.empty()) return;
  sc_player_network* record = fake_player_info.front().Get();
  if (!record) return;
  // Both values are copied now because RemoveRecord destroys the record that holds them.
  const std::string name = record->name;
  const bool pooled = record->fake_name;
  RemoveRecord(*record);
  FakePlayerNotice(name + " left", 2);
  // A name taken from bot_name_fake returns there for reuse; a generated "Player " name is simply
  // dropped.
  if (pooled) bot_name_fake.push_back(name);
  fake_player_info.erase(fake_player_info.begin());
}

void sc_net_work::RemBot() {
  if (bot_info.empty()) return;
  // If the oldest bot's record is already gone there is no name to give back, yet its dead entry
  // is still erased below.
  if (sc_player_network* record = bot_info.front().Get()) {
    bot_name_temp.push_back(record->name);
    RemoveRecord(*record);
  }
  bot_info.erase(bot_info.begin());
}

void sc_net_work::PayBotStartMoney(sc_player_network& _record) const {
  const ClassGameMod* mod = CurrentMod();
  if (mod && ModePaysBotStartMoney(type_mod)) _record.money += mod->start_money;
}

// Resets the bots for a new round or, with _reset_kils, for a new game, which also clears kills
// and deaths. Pretend players are passed over, since AddBot leaves their bot flag false.
void sc_net_work::RestartBotInfo(bool _reset_kils) {
  for (const auto& ref : player_info) {
    sc_player_network* record = ref.Get();
    if (!record || !record->bot) continue;
    // PayBotStartMoney adds to what is there, so the old sum must go first: 300 left over plus 800
    // start money would otherwise make 1100.
    record->money = 0;
    if (_reset_kils) {
      record->kills = 0;
      record->deaths = 0;
    }
    record->death = false;
    record->wt_score = 0;
    record->wt_weapon = 0;
    record->ResetPlayerInfo();
    PayBotStartMoney(*record);
  }
}

void sc_net_work::StartBalance() {
  MoveToSmallerTeam();
  // The team and money are noted after the first move, so that UpdateBalance does not take this
  // peer's own move for a choice by the player.
  balance_open_ = online_ && player_current_info.team >= 0;
  balance_team_ = player_current_info.team;
  balance_money_ = money;
}

bool sc_net_work::MoveToSmallerTeam() {
  const int mine = player_current_info.team;
  // A spectator has a negative team and has nothing to balance; the check also guards the indexing
  // below.
  if (mine < 0 || mine >= static_cast<int>(game.team.size())) return false;
  SortList();
  const size_t size = game.team[mine].player_info.size();
  for (size_t t = 0; t < game.team.size(); ++t) {
    // A move needs a lead of at least two: from 5 against 3 it makes 4 against 4, while from 5
    // against 4 it would just swap the imbalance. The first team that fits is taken, even if a
    // later one is smaller.
    if (static_cast<int>(t) == mine || game.team[t].player_info.size() + 2 > size) continue;
    player_current_info.team = static_cast<int>(t);
    // SortList reads the team from the record, not from player_current_info, so both must change
    // together.
    if (sc_player_network* me = my_player_info.Get()) me->team = static_cast<int>(t);
    ResetPlayerInfo();
    SortList();
    return true;
  }
  return false;
}

// Each peer moves only its own player, so of several who chose on the same picture only one
// per team, the newest, may move again: the others keep their team and the result settles.
void sc_net_work::UpdateBalance() {
  if (!balance_open_) return;
  // Balancing ends for good once the player has a character, has changed team or has a different
  // sum of money; moving them after that would undo their own choice.
  if (script_man || player_current_info.team != balance_team_ || money != balance_money_) {
    balance_open_ = false;
    return;
  }
  // The tests run before the move because team sizes count wrongly while a record still stands on
  // its default team, and because two peers moving at once could overshoot.
  if (!EveryRecordHeard() || !NewestWaitingOfTeam() || !MoveToSmallerTeam()) return;
  // The new team becomes the baseline, or the next update would see a change and close the
  // balancing.
  balance_team_ = player_current_info.team;
  eng::Log::Info("game: ", player_name, " moves to team ", balance_team_,
                 " to keep the teams even");
}

// A record arrives before its owner's first values: until they come it stands on the first team
// and says nobody is a player. Every participant has an index (a player's profile makes one).
bool sc_net_work::EveryRecordHeard() const {
  return std::all_of(player_info.begin(), player_info.end(), [](const auto& ref) {
    return !ref || !ref->index.empty();
  });
}

bool sc_net_work::NewestWaitingOfTeam() const {
  const sc_player_network* me = my_player_info.Get();
  const eng::network_view* mine = me ? me->network_view.Get() : nullptr;
  if (!mine) return false;
  return std::none_of(player_info.begin(), player_info.end(), [&](const auto& ref) {
    const sc_player_network* r = ref.Get();
    const eng::network_view* view = r ? r->network_view.Get() : nullptr;
    // A higher actor number means a later join. If actors 4 and 7 both wait on one team, 7 may
    // move and 4 gets false. Players who already have a character are not counted as waiting.
    return view && r != me && r->player && r->team == me->team && !r->script_man &&
           view->owner_actor() > mine->owner_actor();
  });
}

// Rebuilds the team and spectator lists from player_info, the one source for them. Run it after
// any change of team, death or membership whose effect on the lists is needed at once.
void sc_net_work::SortList() {
  for (ClassTeam& team : game.team) {
    team.player_info.clear();
    team.leave_count = 0;
  }
  game.spector_player.clear();
  for (const auto& ref : player_info) {
    sc_player_network* record = ref.Get();
    if (!record) continue;
    // With two teams, -1 and 2 both land among the spectators, so a bad team number cannot index
    // past the list.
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
  if (me->team < 0) {
    // Leaving play does not touch player_current_info.team, so a second call brings the player
    // back to the team they left.
    me->team = player_current_info.team;
  } else {
    if (sc_man* man = script_man.Get(); man && !man->death) {
      man->blocked = false;
      man->Damage(kSpectatorDamage, {}, {}, 0);
    }
    me->team = -1;
  }
  if (IsRespawnMode(type_mod)) re_spawn_timer = re_spawn_timer_max;
  SortList();
}
