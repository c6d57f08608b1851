// Deaths, kills and score: team tickets, the kill credit with its money, heal and weapon
// ladder, and the killer window of the local player.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "characters/sc_camera_new.h"
#include "characters/sc_man.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "game_base/sc_player_network.h"
#include "weapons/sc_weapon.h"

namespace {

// Carries a death through to score, money and screen. AddKill starts the kill chain: PlayerKill
// settles the credit, WTAddScore moves the killer along the weapon ladder, and the kill list and
// the victim's record are told afterwards. The death chain is separate: AddScore asks the master
// client to take a ticket from the dead character's team. SetKiller runs the killer window through
// two delayed calls, one to open it and one to close it.
constexpr int kTeamKillFine = 1000;
constexpr int kRankKillMoney = 500;
constexpr int kKillHeal = 20;
constexpr int kLadderClips = 9999;
constexpr int kKillStreakVoices = 5;
constexpr float kKillerWindowDelay = 1.5f;
constexpr float kKillerWindowSeconds = 5;
constexpr int kKillerWindow = 28;
constexpr int kKillerCameraPreset = 14;

using Mod = sc_net_work::EnumMod;

bool IsHealMode(Mod m) {
  return m == Mod::Revival || m == Mod::WeaponTournament || m == Mod::SniperDuel ||
         m == Mod::SniperTournament;
}

bool IsLadderMode(Mod m) {
  return m == Mod::WeaponTournament || m == Mod::SniperTournament;
}

// Money sums of replicated ranks stay within int.
int Saturate(int64_t v) {
  // A sum of 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a negative amount.
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- Kill chain, on the peer that computed the fatal hit.

void sc_game::AddKill(sc_man* killer, sc_man* victim, int weapon) {
  // The victim must already be marked dead, so the caller has to apply the fatal hit first.
  if (!killer || !victim || !victim->death) return;
  sc_player_network* k = killer->player_info.Get();
  sc_player_network* v = victim->player_info.Get();
  if (!k || !v) return;
  sc_net_work* network = Network();
  if (!network) network = runtime().FindObjectOfType<sc_net_work>();
  if (!network) return;
  network->PlayerKill(killer, victim);
  if (k->player) {
    if (k->team != v->team) {
      // The voice is chosen before the streak grows: the first kill plays entry 0, the fifth and
      // every later one entry 4.
      const int voice = std::clamp(kill_count, 0, kKillStreakVoices - 1);
      eng::AudioSource* source =
          audio_source ? audio_source->GetComponent<eng::AudioSource>() : nullptr;
      if (source && voice < static_cast<int>(sound_kill.size())) {
        if (eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(sound_kill[voice]))
          source->PlayOneShot(clip);
      }
      kill_count_timer = 0;
      ++kill_count;
      // A victim of rank 3 is worth 3 * 2 + 1 = 7 points.
      network->AddRankScore(Saturate(int64_t{v->rank} * 2 + 1));
    }
    network->AddKillsList(k->name, v->name, k->team, v->team, weapon);
  } else if (v->player || k->fake) {
    // A kill by someone else is listed only if the victim is marked player or the killer is a fake
    // player.
    network->AddKillsList(k->name, v->name, k->team, v->team, weapon);
  }
  if (v->player) v->Killer(k->index, weapon);
}

void sc_net_work::PlayerKill(sc_man* _killer, sc_man* _victim) {
  if (!_killer || !_victim) return;
  sc_player_network* k = _killer->player_info.Get();
  sc_player_network* v = _victim->player_info.Get();
  if (!k || !v) return;
  const ClassGameMod* g = CurrentMod();
  const bool money_rules = g && g->money_operation;
  // A team kill costs a kill, a step on the ladder and, under money rules, the fine. It returns
  // early so that none of the rewards below apply.
  if (k->team == v->team) {
    --k->kills;
    if (IsLadderMode(type_mod)) WTAddScore(*_killer, false);
    if (money_rules && _killer->player) AddMoney(-kTeamKillFine, 1, false, false, max_money);
    return;
  }
  ++k->kills;
  if (IsLadderMode(type_mod)) WTAddScore(*_killer, true);
  if (money_rules) {
    // Computed in 64 bits, as a large replicated rank would overflow int. Rank 4 gives 500 * 4 =
    // 2000.
    const int64_t rank_money = int64_t{kRankKillMoney} * v->rank;
    if (_killer->player) {
      AddMoney(Saturate(g->add_money_for_kill + rank_money), 1, false, false, max_money);
    } else {
      // Other killers keep their money in the record and get the mode's reward twice: with a
      // reward of 300 and a rank 4 victim, 600 + 2000 = 2600.
      k->money = Saturate(k->money + int64_t{2} * g->add_money_for_kill + rank_money);
    }
  }
  if (IsHealMode(type_mod)) _killer->AddHealth(kKillHeal);
}

void sc_net_work::WTAddScore(sc_man& _man, bool _plus) {
  sc_player_network* record = _man.player_info.Get();
  const ClassCountry* c = record ? TeamCountry(record->team) : nullptr;
  if (!c || !IsLadderMode(type_mod)) return;
  const std::vector<int>& ladder =
      type_mod == EnumMod::WeaponTournament ? c->weapon_wt : c->weapon_st;
  const int last = static_cast<int>(ladder.size()) - 1;
  if (last < 0) return;
  // Both are references into the record, so the changes below take effect there directly.
  int& w = record->wt_weapon;
  int& s = record->wt_score;
  bool up = false;
  if (_plus) {
    // On the top rung further kills change nothing, not even the score.
    if (w >= last) return;
    ++s;
    // The score has to exceed the threshold. On rung 4 the sniper ladder needs 6 kills (more than
    // 5) and the weapon ladder 3 (more than 2).
    const int threshold = type_mod == EnumMod::SniperTournament ? w + 1 : w / 2;
    if (s <= threshold) return;
    // A rung below -1 goes straight to 0, so one promotion is enough to bring it back onto the
    // ladder.
    w = w < -1 ? 0 : w + 1;
    s = 0;
    up = true;
  } else {
    if (w <= 0) return;
    --s;
    // A penalty first uses up the score. Only at score 0 does it cost a rung, and rung 0 can't be
    // lost.
    if (s >= 0) return;
    // A rung beyond the end of this ladder falls to its last entry: with 4 rungs, 9 becomes 3.
    w = std::min(w - 1, last);
    s = 0;
  }
  // A dead character keeps the new rung in its record but is handed no weapon.
  if (_man.death || w < 0 || w > last) return;
  sc_weapon* holder = _man.script_weapon.Get();
  if (!holder) holder = _man.GetComponent<sc_weapon>();
  if (holder) {
    holder->AddWeapon(ladder[w], true, -1, kLadderClips, false, true);
    holder->SelectWeaponIndex(ladder[w], true);
  }
  if (_man.player) OtherSoundPlay(up ? 0 : 1);
}

// --- Death chain, on the dying character's owner.

void sc_net_work::AddScore(sc_man& _man) {
  const sc_player_network* record = _man.player_info.Get();
  // Only ticket modes count deaths, and a record without a team has no tickets to lose.
  if (!IsTicketMode(type_mod) || !record || record->team < 0) return;
  SendRpc("AddScoreRpc", eng::RpcTarget::kMasterClient, record->team);
}

void sc_net_work::AddScoreRpc(int _team) {
  // The team number comes from another peer, so it is checked before it is used as an index.
  if (_team < 0 || _team >= static_cast<int>(game.team.size())) {
    eng::Log::Warn("game: ignored AddScoreRpc for team ", _team, ", which does not exist");
    return;
  }
  if (!SenderOwnsRecordOnTeam(_team)) {
    eng::Log::Warn("game: ignored AddScoreRpc for team ", _team, " from actor ",
                   eng::network_view::CurrentCallInfo().sender_actor,
                   ", who owns no participant of that team");
    return;
  }
  // Deaths outside the play step cost no ticket.
  if (game_step != EnumGameStep::play) return;
  int& score = game.team[_team].score;
  // Never goes below zero, the value at which StepTickets ends the game.
  score = std::max(score - 1, 0);
}

bool sc_net_work::SenderOwnsRecordOnTeam(int _team) const {
  const eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  // Offline or outside a room there is no remote sender to check.
  if (!online_ || !manager || !manager->in_room()) return true;
  const int32_t sender = eng::network_view::CurrentCallInfo().sender_actor;
  for (const auto& ref : player_info) {
    const sc_player_network* record = ref.Get();
    if (!record || record->team != _team) continue;
    const eng::network_view* view = record->network_view.Get();
    // Any record of the team that the sender owns will do, so a peer can report the deaths of bots
    // it owns as well as its own.
    if (view && view->owner_actor() == sender) return true;
  }
  return false;
}

void sc_net_work::PlayerDeath(sc_man& _man) {}

// --- Killer window, on the victim's peer.

void sc_net_work::SetKiller(sc_player_network& _killer) {
  // Kept as a reference that is read again after the delay, because the killer may have left by
  // then.
  script_killer = &_killer;
  Invoke("OpenKillerWindow", kKillerWindowDelay);
}

void sc_net_work::OpenKillerWindow() {
  sc_player_network* killer = script_killer.Get();
  // Without a killer nothing opens, and the closing call isn't scheduled either.
  if (!killer) return;
  sc_camera_new* camera = script_game ? script_game->script_camera.Get() : nullptr;
  // The window opens even when the killer has no character to look at; only the camera move is
  // skipped.
  if (sc_man* man = killer->script_man.Get(); man && camera) {
    camera->SetTarget(man);
    camera->SetManCam(false, 0, kKillerCameraPreset);
  }
  OpenWindow(kKillerWindow);
  Invoke("CloseKillerWindow", kKillerWindowSeconds);
}

void sc_net_work::CloseKillerWindow() {
  // Brings back the HUD and gives up the killer view. It runs whatever became of the killer in the
  // meantime.
  OpenWindow(sc_windows::kHud);
  if (sc_camera_new* camera = script_game ? script_game->script_camera.Get() : nullptr)
    camera->SetManCam(false, -1, 0);
}

void sc_net_work::InvokeAH() {
  ActivateHelecopter();
}
