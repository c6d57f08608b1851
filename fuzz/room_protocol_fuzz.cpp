// Fuzz target: the room-service packet splitter and message decoder, and re-encoding whatever
// they accept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/protocol.h"
#include "engine/net/room_records.h"

namespace {

// Rejected bytes are a normal outcome. Once a message decodes, it must encode, and the new bytes
// must decode again; the two messages are not compared.
void DecodeAndReencode(const uint8_t* data, size_t size) {
  eng::net::Message message;
  std::string error;
  if (!eng::net::DecodeMessage(data, size, &message, &error)) return;
  // Each value is tried as both record kinds whatever its type, and the results are dropped.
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<eng::net::MessageBytes> parts;
  if (!eng::net::SplitPacket(data, size, &parts, nullptr)) return 0;
  for (const eng::net::MessageBytes& part : parts) {
    // A part must be a view into the packet itself, with no byte before its start or past its end.
    if (part.data < data || part.data + part.size > data + size) __builtin_trap();
    DecodeAndReencode(part.data, part.size);
  }
  return 0;
}
