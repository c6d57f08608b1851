/*
 * Keeps a room's members, master and properties, and builds the lobby and player records from
 * them. Add appends members with rising actor numbers, so the front member has the lowest, which
 * Remove relies on to pick a new master. Pointers and references from Add and Find hold only until
 * the member vector next changes.
 */
#include "server/room.h"

#include <algorithm>

namespace roomd {

Room::Room(std::string name, int max_players, bool open, bool visible)
    : name_(std::move(name)), max_players_(max_players), open_(open), visible_(visible) {}

bool Room::ApplyProperties(const eng::Properties& change) {
  bool listed = false;
  for (const auto& [key, value] : change) {
    if (value.IsNull()) {
      properties_.erase(key);
    } else {
      properties_[key] = value;
    }
    // A listed key counts even when its value stays the same or the erased key was absent.
    listed = listed || std::find(lobby_keys_.begin(), lobby_keys_.end(), key) != lobby_keys_.end();
  }
  return listed;
}

Member& Room::Add(Session* session, eng::Properties properties) {
  members_.push_back(Member{session, next_actor_++, std::move(properties)});
  if (master_actor_ == 0) master_actor_ = members_.back().actor;
  return members_.back();
}

bool Room::Remove(int32_t actor) {
  auto it = std::find_if(members_.begin(), members_.end(),
                         [actor](const Member& m) { return m.actor == actor; });
  if (it == members_.end()) return false;
  members_.erase(it);
  if (actor != master_actor_) return false;
  // With actors 1, 2 and 3, removing 1 makes 2 master; 0 marks an empty room, whose next Add sets
  // the master.
  master_actor_ = members_.empty() ? 0 : members_.front().actor;
  return master_actor_ != 0;
}

Member* Room::Find(int32_t actor) {
  for (Member& m : members_) {
    if (m.actor == actor) return &m;
  }
  return nullptr;
}

eng::RoomInfo Room::Listing() const {
  eng::RoomInfo info{name_, static_cast<int>(members_.size()), max_players_, open_, {}};
  for (const std::string& key : lobby_keys_) {
    auto it = properties_.find(key);
    if (it != properties_.end()) info.properties.emplace(key, it->second);
  }
  return info;
}

eng::NetValue Room::EncodePlayers() const {
  eng::NetArray players;
  players.reserve(members_.size());
  for (const Member& m : members_) {
    players.push_back(eng::net::EncodePlayer(m.actor, m.session->nickname, m.properties));
  }
  return players;
}

size_t CountAfter(const eng::Properties& target, const eng::Properties& change) {
  size_t count = target.size();
  for (const auto& [key, value] : change) {
    const bool present = target.count(key) != 0;
    // Target {a, b} with change {a: null, c: 1} goes 2, 1, 2; a null for an absent key counts
    // nothing.
    if (value.IsNull() && present) --count;
    if (!value.IsNull() && !present) ++count;
  }
  return count;
}

}  // namespace roomd
