// The lobby's side of a cluster: this server's rooms go out to the others, theirs come into the
// lobbies, names are claimed across the cluster, and a join of a room elsewhere is answered
// with that server's address.
#include "engine/core/log.h"
#include "server/logic.h"

namespace roomd {

using eng::Log;
using eng::net::Key;
using eng::net::Op;
using Code = eng::net::ReturnCode;

void Logic::SyncCluster() {
  if (!shared_.cluster) return;
  if (own_changed_) PublishOwnRooms();
  std::vector<ClusterRoom> remote;
  if (shared_.cluster->TakeRemote(&remote)) ApplyRemote(std::move(remote));
}

void Logic::PublishOwnRooms() {
  own_changed_ = false;
  std::vector<ClusterRoom> rooms;
  for (const auto& [version, partition] : partitions_) {
    for (const auto& [name, entry] : partition->rooms) {
      if (entry.thread == kRemoteThread) continue;
      rooms.push_back({version, name, entry.listing, entry.visible, shared_.cluster->address()});
    }
  }
  shared_.cluster->Publish(std::move(rooms));
}

void Logic::ApplyRemote(std::vector<ClusterRoom> rooms) {
  remote_.clear();
  for (ClusterRoom& room : rooms) {
    remote_[room.version][room.name] =
        RoomEntry{kRemoteThread, std::move(room.listing), room.visible, 0, std::move(room.address)};
  }
  for (auto& [version, partition] : partitions_) MergeRemote(*partition);
}

namespace {

bool SameEntry(const RoomEntry& a, const RoomEntry& b) {
  return a.visible == b.visible && a.address == b.address && a.listing.name == b.listing.name &&
         a.listing.player_count == b.listing.player_count &&
         a.listing.max_players == b.listing.max_players && a.listing.open == b.listing.open &&
         a.listing.properties == b.listing.properties;
}

}  // namespace

void Logic::MergeRemote(Partition& partition) {
  const auto found = remote_.find(partition.version);
  static const std::map<std::string, RoomEntry, std::less<>> kNone;
  const auto& remote = found == remote_.end() ? kNone : found->second;
  // Rooms gone from the other servers.
  for (auto it = partition.rooms.begin(); it != partition.rooms.end();) {
    if (it->second.thread == kRemoteThread && !remote.count(it->first)) {
      partition.dirty.insert(it->first);
      it = partition.rooms.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [name, entry] : remote) {
    auto [it, added] = partition.rooms.try_emplace(name, entry);
    if (it->second.thread != kRemoteThread) continue;  // ours: the name clash is logged there
    if (!added && SameEntry(it->second, entry)) continue;
    it->second = entry;
    partition.dirty.insert(name);
  }
}

bool Logic::ClaimName(Session& s, const std::string& name, Op op) {
  if (!shared_.cluster) return true;
  switch (shared_.cluster->Claim(s.version, name)) {
    case NameClaim::kClaimed:
      return true;
    case NameClaim::kTaken:
      Respond(s, op, Code::kRoomExists, "a room of that name is on another server");
      return false;
    case NameClaim::kUnavailable:
      // Play goes on while the shared store is away; only this server's names were checked.
      Log::Warn("roomd: cluster unreachable, room '", name, "' made without a cluster-wide check");
      return true;
  }
  return true;
}

void Logic::ReleaseName(const std::string& version, const std::string& name) {
  own_changed_ = true;
  if (shared_.cluster) shared_.cluster->Release(version, name);
}

void Logic::RedirectTo(Session& s, const RoomEntry& entry, Op op) {
  Log::Debug("roomd: client ", s.id, " sent to ", entry.address, " for room '", entry.listing.name,
             "'");
  eng::net::Message response =
      eng::net::Response(op, Code::kRoomElsewhere, "room on another server");
  response.Set(Key::kRoomName, entry.listing.name);
  response.Set(Key::kAddress, entry.address);
  Send(s, response);
}

}  // namespace roomd
