/*
 * Turns room and player records into positional arrays and back, with no field names or version,
 * so each encoder and its decoder must keep the same order, types and length. Decoders check
 * everything before writing, so a false return leaves the output untouched.
 */
#include "engine/net/room_records.h"

namespace eng::net {

NetValue EncodeRoomInfo(const RoomInfo& room) {
  return NetArray{room.name, static_cast<int32_t>(room.player_count),
                  static_cast<int32_t>(room.max_players), room.open, room.properties};
}

bool DecodeRoomInfo(const NetValue& value, RoomInfo* out) {
  const NetArray* fields = value.Get<NetArray>();
  if (!fields || fields->size() != 5) return false;
  const auto* name = (*fields)[0].Get<std::string>();
  const auto* count = (*fields)[1].Get<int32_t>();
  const auto* max = (*fields)[2].Get<int32_t>();
  const auto* open = (*fields)[3].Get<bool>();
  const auto* properties = (*fields)[4].Get<NetMap>();
  if (!name || !count || !max || !open || !properties) return false;
  // A maximum of 0 or 255 passes; -1 or 256 rejects the whole record.
  if (*count < 0 || *max < 0 || *max > 255) return false;
  *out = RoomInfo{*name, *count, *max, *open, *properties};
  return true;
}

NetValue EncodePlayer(int32_t actor, const std::string& nickname, const Properties& properties) {
  return NetArray{actor, nickname, properties};
}

bool DecodePlayer(const NetValue& value, NetPlayer* out) {
  const NetArray* fields = value.Get<NetArray>();
  if (!fields || fields->size() != 3) return false;
  const auto* actor = (*fields)[0].Get<int32_t>();
  const auto* nickname = (*fields)[1].Get<std::string>();
  const auto* properties = (*fields)[2].Get<NetMap>();
  // Actor 0 is refused: RoomClient's local_actor_ and master_actor start at 0, so a decoded player
  // can't match those initial values.
  if (!actor || *actor <= 0 || !nickname || !properties) return false;
  out->actor = *actor;
  out->nickname = *nickname;
  out->properties = *properties;
  return true;
}

}  // namespace eng::net
