/*
 * Keeps one participant's record in step between peers. The owning peer copies its local player's
 * totals from the game manager in Update and writes the record to the stream; the other peers
 * check what arrives in ReadRecord before taking it over. Kill reports go the opposite way, as a
 * remote call to the owner of the victim's record. Records find each other through the manager's
 * player_info list, which Awake joins, and are told apart by `index`.
 */
#include "game_base/sc_player_network.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "game_base/game_rules_records.h"
#include "game_base/mode_loadout.h"
#include "game_base/sc_info.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "engine/net/remote_calls.h"

namespace {

// Bots never run dry.
constexpr LoadoutClips kBotClips{9999, 9999, 9999};

}  // namespace

void sc_player_network::Awake() {
  // A registry already assigned, for example through the reflected field, is kept.
  if (!script_game) script_game = WorldAssets::Find();
  network_view = GetComponent<eng::network_view>();
  WorldRules* network = Network();
  if (!network) return;
  auto& list = network->player_info;
  // The search keeps a record that is already listed from being added twice.
  if (std::find(list.begin(), list.end(), eng::Ref<sc_player_network>(this)) == list.end()) {
    list.emplace_back(this);
  }
}

WorldRules* sc_player_network::Network() const {
  WorldRules* network = script_game ? script_game->script_network.Get() : nullptr;
  // The result can still be null when neither source has a manager, so callers check it.
  return network ? network : WorldRules::Of(*this);
}

bool sc_player_network::IsMine() const {
  const eng::network_view* view = network_view.Get();
  return !view || view->is_mine();
}

void sc_player_network::Update() {
  if (!player || !IsMine()) return;
  const WorldRules* network = Network();
  // A peer can own several records; just the one the manager names as its own player mirrors the
  // manager's totals.
  if (!network || network->my_player_info != this) return;
  money = network->money;
  rank = network->rank;
  play_time = network->play_timer_min;
}

void sc_player_network::OnSerializeView(eng::SerializeStream& stream,
                                        const eng::MessageInfo& info) {
  // ReadRecord takes the values in this same order and with these types, so any change has to be
  // made in both. The casts fix the integers at 32 bits in the stream.
  if (stream.is_writing()) {
    stream.SendNext(name);
    stream.SendNext(index);
    stream.SendNext(player);
    stream.SendNext(admin);
    stream.SendNext(fake);
    stream.SendNext(death);
    stream.SendNext(static_cast<int32_t>(team));
    stream.SendNext(static_cast<int32_t>(kills));
    stream.SendNext(static_cast<int32_t>(deaths));
    stream.SendNext(static_cast<int32_t>(money));
    stream.SendNext(static_cast<int32_t>(rank));
    stream.SendNext(static_cast<int32_t>(play_time));
    return;
  }
  if (!IsMine()) ReadRecord(stream);
}

void sc_player_network::ReadRecord(eng::SerializeStream& stream) {
  // Everything is read into locals first, so a record that breaks off halfway leaves the current
  // one untouched.
  std::string r_name;
  std::string r_index;
  bool r_player = false, r_admin = false, r_fake = false, r_death = false;
  int32_t r_team = 0, r_kills = 0, r_deaths = 0, r_money = 0, r_rank = 0, r_play = 0;
  const bool ok = stream.ReceiveNext(&r_name) && stream.ReceiveNext(&r_index) &&
                  stream.ReceiveNext(&r_player) && stream.ReceiveNext(&r_admin) &&
                  stream.ReceiveNext(&r_fake) && stream.ReceiveNext(&r_death) &&
                  stream.ReceiveNext(&r_team) && stream.ReceiveNext(&r_kills) &&
                  stream.ReceiveNext(&r_deaths) && stream.ReceiveNext(&r_money) &&
                  stream.ReceiveNext(&r_rank) && stream.ReceiveNext(&r_play);
  if (!ok) {
    eng::Log::Warn("game: participant record is malformed: ", stream.error());
    return;
  }
  const WorldRules* network = Network();
  // Without a manager the team count is 0 and the upper check below is skipped. With two teams,
  // -1, 0 and 1 pass and 2 is refused.
  const int teams = network ? network->TeamCount() : 0;
  if (r_team < -1 || (teams > 0 && r_team >= teams)) {
    eng::Log::Warn("game: participant record has team ", r_team, "; ignored");
    return;
  }
  // An unchanged identity needs no search. A new one must not belong to another record, because
  // KillerRpc stops at the first record with a matching `index`.
  if (network && r_index != index) {
    for (const auto& ref : network->player_info) {
      const sc_player_network* other = ref.Get();
      if (other && other != this && other->index == r_index) {
        eng::Log::Warn("game: participant record claims the identity of another record; ignored");
        return;
      }
    }
  }
  name = std::move(r_name);
  index = std::move(r_index);
  player = r_player;
  admin = r_admin;
  fake = r_fake;
  death = r_death;
  team = r_team;
  kills = r_kills;
  money = r_money;
  // Counts never run below zero; a rank stays within the rank table.
  deaths = std::max(r_deaths, 0);
  const sc_info* info = sc_info::instance.Get();
  const int ranks = info ? static_cast<int>(info->rank.size()) : 0;
  // With ten ranks, 12 becomes 9 and -3 becomes 0. Without a table the upper limit is the received
  // value itself, or 0 if that is negative, so it never drops below the lower limit, which
  // std::clamp requires.
  rank = std::clamp(r_rank, 0, ranks > 0 ? ranks - 1 : std::max(r_rank, 0));
  play_time = std::max(r_play, 0);
}

void sc_player_network::Killer(const std::string& _index, int _weapon) {
  eng::RPC(*this, "KillerRpc", eng::RpcTarget::kOwner, _index, _weapon);
}

void sc_player_network::KillerRpc(std::string _index, int _weapon) {
  WorldRules* network = Network();
  if (!network) return;
  for (const auto& ref : network->player_info) {
    sc_player_network* record = ref.Get();
    // An emptied reference is passed over, and an identity that matches no record changes nothing.
    if (!record || record->index != _index) continue;
    network->SetKiller(*record);
    record->killer_weapon = _weapon;
    return;
  }
}

void sc_player_network::ResetPlayerInfo() {
  const WorldRules* network = Network();
  // Built aside from a default record, so nothing of the previous loadout survives. If the team
  // has no country, the defaults stay apart from the team.
  ClassPlayerInfo info;
  info.team = team;
  const ClassCountry* c = network ? network->TeamCountry(team) : nullptr;
  if (c) FillModeLoadout(info, network->type_mod, *c, network->CurrentMod(), wt_weapon, kBotClips);
  player_info = info;
}

void sc_player_network::Reflect(eng::TypeBuilder<sc_player_network>& t) {
  // What other peers may call, and who.
  using S = eng::net::CallSender;
  // The name here, the one registered below and the string that Killer sends must be the same.
  eng::net::AllowRemoteCalls<sc_player_network>({
      {"KillerRpc", S::kAnyone},
  });
  t.Field("script_game", &sc_player_network::script_game);
  t.Field("name", &sc_player_network::name);
  t.Field("index", &sc_player_network::index);
  t.Field("player", &sc_player_network::player);
  t.Field("fake", &sc_player_network::fake);
  t.Field("admin", &sc_player_network::admin);
  t.Field("team", &sc_player_network::team);
  t.Method("KillerRpc", &sc_player_network::KillerRpc);
}
