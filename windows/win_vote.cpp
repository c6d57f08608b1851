/*
 * Runs a map vote in which a vote is a position in the grid's list. Activate resets the countdown
 * and the voters and fills that list with pointers into the shared map catalogue, so the counts
 * live in the catalogue entries. Update turns a touch into Vote, which reaches VoteRpc directly or
 * through the network view, and VoteRpc checks position and voter before it counts. Where Decides
 * holds, Decide runs the countdown and SelectMap picks the result. OnSerializeView carries the
 * counts between peers, so the lists need the same order on both sides.
 */
#include "windows/win_vote.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_calls.h"
#include "engine/net/serialize_stream.h"
#include "game_base/match_rules.h"
#include "game_base/sc_info.h"
#include "game_base/world_rules.h"
#include "gui/gui_button2.h"
#include "gui/gui_maps.h"
#include "text/sc_language.h"
#include "windows/sc_windows.h"
#include "windows/window_util.h"

void win_vote::Start() {
  // Offline the view has removed itself; the votes are then counted directly.
  network_view = GetComponent<eng::network_view>();
}

void win_vote::Activate() {
  timer = kVoteSeconds;
  voted = false;
  map = nullptr;
  voters_.clear();
  FillList();
  if (gui_maps* grid = list_maps.Get()) {
    grid->select = false;
    grid->can_select = true;
  }
  const sc_language* table = script_windows ? script_windows->script_language.Get() : nullptr;
  if (gui_button2* button = but_this_map.Get(); button && table) {
    table->Read(table->text_cs, kThisMapText, button->text);
  }
}

void win_vote::FillList() {
  gui_maps* grid = list_maps.Get();
  if (!grid) return;
  // Cleared before the lookups below, so a missing catalogue or an unknown mode leaves an empty
  // grid and not the maps of an earlier opening.
  grid->map.clear();
  sc_info* catalogue = script_windows ? script_windows->script_info.Get() : nullptr;
  const WorldRules* rules = script_windows ? script_windows->script_network.Get() : nullptr;
  if (!catalogue || !rules) return;
  const int m = static_cast<int>(rules->type_mod);
  if (!win::InRange(m, catalogue->mod)) return;
  for (int i : catalogue->mod[static_cast<size_t>(m)].maps) {
    if (!win::InRange(i, catalogue->map)) continue;
    ClassMap& entry = catalogue->map[static_cast<size_t>(i)];
    if (entry.hide) continue;
    // The entries outlive the window, so the counts of an earlier vote would otherwise carry over
    // into this one.
    entry.vote_count = 0;
    entry.voted = false;
    // The grid points at the catalogue's own element: the pointer holds only while catalogue->map
    // keeps its elements in place.
    grid->map.push_back(&entry);
  }
}

void win_vote::Update() {
  if (win::Pressed(but_back.Get()) && script_windows) {
    script_windows->OpenWindow(sc_windows::kHud);
    return;
  }
  TakeVotes();
  if (Decides()) Decide(runtime().time().delta_time());
}

void win_vote::TakeVotes() {
  gui_maps* grid = list_maps.Get();
  if (!grid) return;
  if (grid->selected) {
    Vote(grid->select_num);
    // Clearing the choice keeps the same touch from being handled again in the next frame.
    ClearChoice();
  }
  if (win::Pressed(but_this_map.Get())) {
    Vote(VoteThisMap());
    ClearChoice();
  }
}

void win_vote::ClearChoice() {
  if (gui_maps* grid = list_maps.Get()) {
    grid->can_select = false;
    grid->selected = false;
  }
}

// False also without windows or match rules; the timer then stands still on this peer.
bool win_vote::Decides() const {
  const MatchRules* match = script_windows ? MatchRules::Of(script_windows->script_network.Get())
                                           : nullptr;
  return match && match->RunsRules();
}

// Works in two phases told apart by map. While it is null, the end of the countdown calls
// SelectMap, which may set map and restart the timer; the next time the timer runs out, map is set
// and the change is made. Decides must have returned true first, as it has checked the references
// used here.
void win_vote::Decide(float dt) {
  timer -= dt;
  if (timer > 0) return;
  if (!map) return SelectMap();
  MatchRules* match = MatchRules::Of(script_windows->script_network.Get());
  const int index = map->index;
  map = nullptr;
  script_windows->OpenWindow(sc_windows::kHud);
  match->ChangeMap(index);
}

void win_vote::Vote(int vote_index) {
  if (voted) return;
  // Set before the vote goes out, so a second touch is dropped here, even when the master client
  // later ignores the first.
  voted = true;
  if (eng::network_view* view = network_view.Get()) {
    view->RPC("VoteRpc", eng::RpcTarget::kMasterClient, vote_index);
  } else {
    VoteRpc(vote_index);
  }
}

void win_vote::VoteRpc(int vote_index) {
  gui_maps* grid = list_maps.Get();
  if (!grid || !win::InRange(vote_index, grid->map) || !grid->map[vote_index]) {
    eng::Log::Warn("win_vote: vote for position ", vote_index, " of a list of ",
                   grid ? grid->map.size() : 0, "; ignored");
    return;
  }
  // Tested after the position, so a vote for an invalid position does not use up the sender's only
  // vote.
  if (!FirstVoteOf(VoteSender())) return;
  ++grid->map[static_cast<size_t>(vote_index)]->vote_count;
}

// A call that came through a network view names its sender. A direct call from Vote has no view,
// so the local actor counts as the voter, or 0 outside a room.
int32_t win_vote::VoteSender() const {
  const eng::MessageInfo& call = eng::network_view::CurrentCallInfo();
  if (call.view) return call.sender_actor;
  const eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  return manager && manager->in_room() ? manager->local_actor() : 0;
}

bool win_vote::FirstVoteOf(int32_t actor) {
  if (std::find(voters_.begin(), voters_.end(), actor) != voters_.end()) {
    eng::Log::Warn("win_vote: actor ", actor, " has voted already; vote ignored");
    return false;
  }
  voters_.push_back(actor);
  return true;
}

bool win_vote::IsLoaded(const ClassMap& entry) {
  return entry.name_level == runtime().active_scene().name();
}

int win_vote::VoteThisMap() {
  gui_maps* grid = list_maps.Get();
  if (!grid) return 0;
  for (size_t i = 0; i < grid->map.size(); ++i) {
    if (grid->map[i] && IsLoaded(*grid->map[i])) {
      // The grid is made to show the loaded map as the choice, as if it had been touched there.
      grid->Select(static_cast<int>(i));
      return static_cast<int>(i);
    }
  }
  return 0;
}

void win_vote::SelectMap() {
  gui_maps* grid = list_maps.Get();
  ClassMap* best = nullptr;
  int most = 0;
  for (ClassMap* entry : grid ? grid->map : std::vector<ClassMap*>{}) {
    // Strictly greater, from a start of 0: with counts 2, 3, 3 the second entry wins, and with no
    // votes at all best stays null and the map stays.
    if (entry && entry->vote_count > most) {
      most = entry->vote_count;
      best = entry;
    }
  }
  if (best && !IsLoaded(*best)) {
    map = best;
    best->voted = true;
    timer = kChangeSeconds;
    eng::Log::Info("map vote: ", best->name, " with ", most, " votes");
    return;
  }
  eng::Log::Info("map vote: the map stays");
  if (MatchRules* match = MatchRules::Of(script_windows->script_network.Get())) {
    match->OpenWindows(sc_windows::kHud);
  }
}

void win_vote::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo&) {
  gui_maps* grid = list_maps.Get();
  if (!grid) return;
  // Two values per entry without any key, so sender and receiver must walk equal lists. A failed
  // read stops at once, and the entries after it keep their earlier values.
  for (ClassMap* entry : grid->map) {
    if (!entry) continue;
    if (stream.is_writing()) {
      stream.SendNext(entry->vote_count);
      stream.SendNext(entry->voted);
    } else if (!stream.ReceiveNext(&entry->vote_count) || !stream.ReceiveNext(&entry->voted)) {
      return;
    }
  }
}

void win_vote::Reflect(eng::TypeBuilder<win_vote>& t) {
  t.Field("script_windows", &win_vote::script_windows);
  t.Field("but_back", &win_vote::but_back);
  t.Field("but_this_map", &win_vote::but_this_map);
  t.Field("list_maps", &win_vote::list_maps);
  t.Field("voted", &win_vote::voted);
  t.Field("timer", &win_vote::timer);
  t.Method("Activate", &win_vote::Activate);
  t.Method("Vote", &win_vote::Vote);
  // A vote may come from any peer; the master counts one per peer and opening.
  eng::net::AllowRemoteCalls<win_vote>({{"VoteRpc", eng::net::CallSender::kAnyone}});
  t.Method("VoteRpc", &win_vote::VoteRpc);
  t.Method("SelectMap", &win_vote::SelectMap);
}
