/*
 * Packs a server's address and its rooms into a byte string and reads it back. The layout is a
 * format byte, the address, a room count and then the rooms, so writer and reader must change
 * together.
 */
#include "server/cluster/cluster_record.h"

#include "engine/net/protocol.h"
#include "engine/net/wire.h"

namespace roomd {
namespace {

// Reads the fields in the order EncodeClusterRecord writes them. The address comes from the
// record's header, and the name inside the listing must equal the room's own.
bool ReadRoom(eng::WireReader& reader, const std::string& address, ClusterRoom* room) {
  uint8_t visible = 0;
  eng::NetValue listing;
  if (!reader.String(&room->version) || !reader.String(&room->name) || !reader.U8(&visible) ||
      !reader.Value(&listing)) {
    return false;
  }
  room->visible = visible != 0;
  room->address = address;
  return eng::net::DecodeRoomInfo(listing, &room->listing) && room->listing.name == room->name &&
         eng::net::IsValidName(room->name, 255) && eng::net::IsValidName(room->version, 255);
}

}  // namespace

// To be decodable, a record needs a non-empty address and at most kMaxClusterRooms rooms.
std::string EncodeClusterRecord(const std::string& address, const std::vector<ClusterRoom>& rooms) {
  eng::WireWriter writer;
  writer.U8(kClusterRecordFormat);
  writer.String(address);
  writer.U32(static_cast<uint32_t>(rooms.size()));
  for (const ClusterRoom& room : rooms) {
    writer.String(room.version);
    writer.String(room.name);
    writer.U8(room.visible ? 1 : 0);
    writer.Value(eng::net::EncodeRoomInfo(room.listing));
  }
  const std::vector<uint8_t>& bytes = writer.buffer();
  return std::string(bytes.begin(), bytes.end());
}

bool DecodeClusterRecord(const std::string& bytes, std::vector<ClusterRoom>* rooms) {
  eng::WireReader reader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  uint8_t format = 0;
  std::string address;
  uint32_t count = 0;
  if (!reader.U8(&format) || format != kClusterRecordFormat || !reader.String(&address) ||
      address.empty() || !reader.U32(&count) || count > kMaxClusterRooms) {
    return false;
  }
  // Rooms gather in a local list, so a record that fails halfway leaves the caller's list
  // untouched.
  std::vector<ClusterRoom> read;
  for (uint32_t i = 0; i < count; ++i) {
    ClusterRoom room;
    if (!ReadRoom(reader, address, &room)) return false;
    read.push_back(std::move(room));
  }
  if (!reader.AtEnd()) return false;
  // Appending lets a caller collect several records in one list.
  rooms->insert(rooms->end(), read.begin(), read.end());
  return true;
}

}  // namespace roomd
