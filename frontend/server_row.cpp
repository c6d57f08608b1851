/*
 * Turns a lobby room into a list row whose fields are already checked. MakeServerRow reads the
 * integer properties through RoomInt, which leaves the caller's default in place when a value is
 * missing or bad, so one bad property spoils its own field and not the row. The mode, map, name
 * and version results together decide whether the row can be joined.
 */
#include "frontend/server_row.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"

namespace {

// The name cut at a character boundary, with control characters shown as spaces.
std::string ShownName(const std::string& name) {
  std::string shown = name.substr(0, ServerRow::kMaxNameBytes);
  // Steps back while the first byte left out is a UTF-8 continuation byte. A three-byte character
  // at bytes 63 to 65 is cut after byte 63, so one byte is dropped and 63 remain.
  while (shown.size() < name.size() && !shown.empty() &&
         (static_cast<unsigned char>(name[shown.size()]) & 0xC0) == 0x80) {
    shown.pop_back();
  }
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return shown;
}

int PretendPlayers(const eng::Properties& props) {
  int fb = 0;
  if (props.count("fb") && !RoomInt(props, "fb", 0, ServerRow::kMaxPretendPlayers, &fb)) fb = 0;
  return fb;
}

float RoomVersion(const eng::Properties& props) {
  const auto it = props.find("v");
  if (it == props.end()) return 0;
  if (const auto* v = it->second.Get<float>()) return *v;
  eng::Log::Warn("lobby: property v is not a float");
  return 0;
}

ServerRow::Button ButtonFor(float room_version, float own_version) {
  // Exact comparison: any difference rules out a join. A missing version reads as 0, which a
  // positive own version shows as old.
  if (room_version == own_version) return ServerRow::Button::kJoin;
  return own_version < room_version ? ServerRow::Button::kUpdate : ServerRow::Button::kOldVersion;
}

std::vector<int> Flags(const eng::Properties& props, const ClassMap& map, int countries) {
  std::vector<int> flags(static_cast<size_t>(std::max(0, map.teams)), -1);
  for (size_t s = 0; s < flags.size(); ++s) {
    const std::string key = "c" + std::to_string(s);
    int c = -1;
    if (props.count(key) && RoomInt(props, key, -1, countries - 1, &c)) flags[s] = c;
  }
  return flags;
}

}  // namespace

// Writes `out` only on success, so callers set their default first. An absent key is silent; a
// wrong type or range is logged.
bool RoomInt(const eng::Properties& props, std::string_view key, int lo, int hi, int* out) {
  const auto it = props.find(std::string(key));
  if (it == props.end()) return false;
  const auto* value = it->second.Get<int32_t>();
  if (!value) {
    eng::Log::Warn("lobby: property ", key, " is not an integer");
    return false;
  }
  if (*value < lo || *value > hi) {
    eng::Log::Warn("lobby: property ", key, " = ", *value, " is out of range");
    return false;
  }
  *out = *value;
  return true;
}

ServerRow MakeServerRow(const eng::RoomInfo& room, const std::vector<ClassMap>& maps,
                        const std::vector<ClassMod>& mods, int countries, float own_version,
                        const ModText& mod_text) {
  ServerRow row;
  row.name = ShownName(room.name);
  // A cut or a replaced control character makes the names differ, and the shown text could then
  // not name the room in a join.
  row.name_ok = !room.name.empty() && row.name == room.name;
  const eng::Properties& props = room.properties;
  int mod = -1, map = -1, slot = 0;
  // With an empty catalogue the upper bound would be -1 and each value would be logged as out of
  // range.
  if (!mods.empty() && RoomInt(props, "m", 0, static_cast<int>(mods.size()) - 1, &mod)) {
    row.mod = mod;
    if (mod_text) row.mod_text = mod_text(mods[static_cast<size_t>(mod)].mod);
  }
  if (!maps.empty() && RoomInt(props, "l", 0, static_cast<int>(maps.size()) - 1, &map)) {
    row.map = map;
    row.map_text = maps[static_cast<size_t>(map)].name;
    row.flags = Flags(props, maps[static_cast<size_t>(map)], countries);
  }
  row.studio = props.count("a") && RoomInt(props, "a", INT_MIN, INT_MAX, &slot) && slot > 0;
  row.capacity = std::max(0, room.max_players);
  row.players = std::max(0, room.player_count) + PretendPlayers(props);
  // Pretend players are left out: 3 real and 5 pretend in a room of 8 show as 8 players, yet the
  // room is not full.
  row.full = room.player_count >= room.max_players;
  row.version = RoomVersion(props);
  row.button = ButtonFor(row.version, own_version);
  return row;
}
