// Fuzz target: the room-service message decoder, and re-encoding whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/protocol.h"
#include "engine/net/room_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::net::Message message;
  std::string error;
  if (!eng::net::DecodeMessage(data, size, &message, &error)) return 0;
  for (const auto& [key, value] : message.params) {
    eng::RoomInfo room;
    eng::NetPlayer player;
    eng::net::DecodeRoomInfo(value, &room);
    eng::net::DecodePlayer(value, &player);
  }
  std::vector<uint8_t> again;
  if (!eng::net::EncodeMessage(message, &again, &error)) __builtin_trap();
  eng::net::Message round_trip;
  if (!eng::net::DecodeMessage(again.data(), again.size(), &round_trip, &error)) __builtin_trap();
  return 0;
}
