// The older vote list: votes counted by the master client, streamed while the map vote is shown.
#include "engine/core/log.h"
#include "engine/net/network_view.h"
#include "engine/net/serialize_stream.h"
#include "windows/sc_windows.h"

void sc_windows::Vote(int _vote_index) {
  if (eng::network_view* view = network_view.Get()) {
    view->RPC("VoteRpc", eng::RpcTarget::kMasterClient, _vote_index);
  } else {
    VoteRpc(_vote_index);
  }
}

void sc_windows::VoteRpc(int _vote_index) {
  if (_vote_index < 0 || _vote_index >= static_cast<int>(vote_stream.size())) {
    if (!vote_stream.empty()) {
      eng::Log::Warn("sc_windows: vote ", _vote_index, " is not one of the ", vote_stream.size(),
                     " entries; ignored");
    }
    return;
  }
  ++vote_stream[_vote_index].count;
}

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
