#pragma once
// Records both ends exchange inside messages: room-list entries and players.
#include <cstdint>
#include <string>

#include "engine/net/net_value.h"

namespace eng {

// One room of the lobby's list, with only the properties the room lists for the lobby.
struct RoomInfo {
  std::string name;
  int player_count = 0;
  int max_players = 0;
  bool open = true;
  Properties properties;
};

// A player of the current room.
struct NetPlayer {
  int32_t actor = 0;
  std::string nickname;
  bool is_master = false;
  bool is_local = false;
  Properties properties;
};

namespace net {

NetValue EncodeRoomInfo(const RoomInfo& room);
bool DecodeRoomInfo(const NetValue& value, RoomInfo* out);
NetValue EncodePlayer(int32_t actor, const std::string& nickname, const Properties& properties);
bool DecodePlayer(const NetValue& value, NetPlayer* out);

}  // namespace net
}  // namespace eng
