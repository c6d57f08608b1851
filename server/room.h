#pragma once
// Rooms, lobby partitions and client sessions of the room server.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/net/net_value.h"
#include "engine/net/room_records.h"
#include "server/rate_limits.h"
#include "server/views.h"

namespace roomd {

class Room;
struct Partition;

struct Session {
  uint64_t link = 0;  // the connection, see NetShard
  uint32_t id = 0;
  uint32_t address = 0;  // IPv4, network order
  bool authenticated = false;
  bool closing = false;
  std::string version;
  std::string nickname;
  Partition* partition = nullptr;
  bool in_lobby = false;
  Room* room = nullptr;
  int32_t actor = 0;
  int64_t connected_ms = 0;
  int64_t last_activity_ms = 0;
  double tokens = 0;
  int64_t tokens_ms = 0;
  TokenBucket calls;                      // remote calls and other view operations
  TokenBucket streams;                    // serialize streams
  TokenBucket refusals;                   // empty: the client floods and is dropped
  int64_t last_refusal_ms = -1000000;     // the last "too many calls" answer
  int64_t last_op_refusal_ms = -1000000;  // the last "too many operations" answer
};

struct Member {
  Session* session = nullptr;
  int32_t actor = 0;
  eng::Properties properties;
};

class Room {
 public:
  Room(std::string name, int max_players, bool open, bool visible);

  const std::string& name() const { return name_; }
  // The client version whose lobby lists the room.
  const std::string& version() const { return version_; }
  void set_version(std::string version) { version_ = std::move(version); }
  int max_players() const { return max_players_; }
  bool open() const { return open_; }
  bool visible() const { return visible_; }
  uint32_t creator_address() const { return creator_address_; }
  void set_creator_address(uint32_t address) { creator_address_ = address; }
  int32_t master_actor() const { return master_actor_; }
  const eng::Properties& properties() const { return properties_; }
  const std::vector<std::string>& lobby_keys() const { return lobby_keys_; }
  const std::vector<Member>& members() const { return members_; }
  bool empty() const { return members_.empty(); }
  bool Full() const { return static_cast<int>(members_.size()) >= max_players_; }

  void set_max_players(int max) { max_players_ = max; }
  void set_open(bool open) { open_ = open; }
  void set_visible(bool visible) { visible_ = visible; }
  void set_lobby_keys(std::vector<std::string> keys) { lobby_keys_ = std::move(keys); }
  // Applies a change; null values remove keys. True when a lobby-listed key changed.
  bool ApplyProperties(const eng::Properties& change);

  // Adds the session under the next actor number; the first member becomes master.
  Member& Add(Session* session, eng::Properties properties);
  // Removes the member; true when the master changed to the lowest remaining actor.
  bool Remove(int32_t actor);
  Member* Find(int32_t actor);

  eng::RoomInfo Listing() const;
  eng::NetValue EncodePlayers() const;

  RoomViews& views() { return views_; }
  const RoomViews& views() const { return views_; }

 private:
  std::string name_;
  std::string version_;
  int max_players_;
  bool open_;
  bool visible_;
  uint32_t creator_address_ = 0;
  eng::Properties properties_;
  std::vector<std::string> lobby_keys_;
  std::vector<Member> members_;  // ascending actor numbers
  int32_t next_actor_ = 1;
  int32_t master_actor_ = 0;
  RoomViews views_{0, 0};
};

// The lobby's entry for a room, which lives on a room thread, or on another server of the
// cluster (thread kRemoteThread, at `address`).
inline constexpr int kRemoteThread = -1;
struct RoomEntry {
  int thread = 0;
  eng::RoomInfo listing;
  bool visible = true;
  uint32_t creator_address = 0;
  std::string address;  // host:port of the server that holds a remote room
};

// The lobby and the directory of rooms of one client version string.
struct Partition {
  std::string version;
  size_t clients = 0;  // authenticated with this version; the partition goes with the last
  std::map<std::string, RoomEntry, std::less<>> rooms;
  std::set<Session*> lobby;
  std::set<std::string> dirty;  // rooms whose listing changed since the last push
};

// A room's key on its thread: names hold no control characters, so the newline separates.
inline std::string RoomKey(const std::string& version, const std::string& name) {
  return version + '\n' + name;
}

// Applies `change` to a copy of `target` to count the keys the result would hold.
size_t CountAfter(const eng::Properties& target, const eng::Properties& change);

}  // namespace roomd
