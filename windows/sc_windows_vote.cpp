// The older vote list: votes counted by the master client, streamed while the map vote is shown.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/network_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "windows/sc_windows.h"

// The master client does the counting, so the vote is sent there. Without a network view the same
// method is called directly and counts here.
void sc_windows::Vote(int _vote_index) {
  if (eng::network_view* view = network_view.Get()) {
    view->RPC("VoteRpc", eng::RpcTarget::kMasterClient, _vote_index);
  } else {
    VoteRpc(_vote_index);
  }
}

// The index is tested before the voter is recorded, so a vote for entry 7 of a list of 3 does not
// use up that actor's single vote.
void sc_windows::VoteRpc(int _vote_index) {
  if (_vote_index < 0 || _vote_index >= static_cast<int>(vote_stream.size())) {
    if (!vote_stream.empty()) {
      eng::Log::Warn("sc_windows: vote ", _vote_index, " is not one of the ", vote_stream.size(),
                     " entries; ignored");
    }
    return;
  }
  if (!FirstVoteOf(VoteSender())) return;
  ++vote_stream[_vote_index].count;
}

// A view in the current call info marks a remote call. Outside a room the answer is 0, so offline
// only one vote is counted in total.
int32_t sc_windows::VoteSender() const {
  const eng::MessageInfo& call = eng::network_view::CurrentCallInfo();
  if (call.view) return call.sender_actor;
  const eng::NetworkManager* manager = eng::NetworkManager::Of(*this);
  return manager && manager->in_room() ? manager->local_actor() : 0;
}

bool sc_windows::FirstVoteOf(int32_t actor) {
  if (std::find(vote_actors.begin(), vote_actors.end(), actor) != vote_actors.end()) {
    eng::Log::Warn("sc_windows: actor ", actor, " has voted already; vote ignored");
    return false;
  }
  vote_actors.push_back(actor);
  return true;
}

// Reader and writer must handle the same fields in the same order, count and then voted for each
// entry, and hold lists of equal length. A failed read stops there and keeps the entries already
// received.
void sc_windows::OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) {
  if (vote_stream.empty() || window_index != kVote) return;
  for (ClassVoteStream& entry : vote_stream) {
    if (stream.is_writing()) {
      stream.SendNext(entry.count);
      stream.SendNext(entry.voted);
    } else if (!stream.ReceiveNext(&entry.count) || !stream.ReceiveNext(&entry.voted)) {
      return;
    }
  }
}
