#pragma once
// What the lobby of one room server needs of a cluster of them: the rooms the other servers
// hold, where each lives, and room names that stay unique across all of them. The lobby thread
// calls it; an implementation does its own talking to the others (server/cluster/).
#include <string>
#include <vector>

#include "engine/net/room_records.h"

namespace roomd {

// A room as the cluster lists it.
struct ClusterRoom {
  std::string version;  // the client version whose lobby lists it
  std::string name;
  eng::RoomInfo listing;
  bool visible = true;
  std::string address;  // host:port of the server that holds it
};

enum class NameClaim {
  kClaimed,      // the name is this server's now (or was already)
  kTaken,        // another server holds a room of that name
  kUnavailable,  // the cluster cannot be asked now: only this server's own rooms were checked
};

class ClusterDirectory {
 public:
  virtual ~ClusterDirectory() = default;
  // The address clients use to reach this server.
  virtual const std::string& address() const = 0;
  // Claims a room name of a client version for this server before the room is made.
  virtual NameClaim Claim(const std::string& version, const std::string& name) = 0;
  // Gives a claimed name back when its room closes.
  virtual void Release(const std::string& version, const std::string& name) = 0;
  // This server's rooms, as they are listed now (also the names it keeps claiming).
  virtual void Publish(std::vector<ClusterRoom> rooms) = 0;
  // The rooms of the other servers, when they were read again since the last call.
  virtual bool TakeRemote(std::vector<ClusterRoom>* rooms) = 0;
};

}  // namespace roomd
