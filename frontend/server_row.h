#pragma once
// One row of the server list, made from a room of the lobby and the map catalogue. Everything
// in a lobby entry was written by another peer, so each value is type- and range-checked here
// before the list shows it or a join uses it: a bad value shows as empty and is logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/room_records.h"
#include "game_base/catalogue_records.h"

struct ServerRow {
  enum class Button { kJoin, kUpdate, kOldVersion };

  // Longer room names are cut for the list and cannot be joined; the room server allows no
  // longer ones.
  static constexpr size_t kMaxNameBytes = 64;
  static constexpr int kMaxPretendPlayers = 255;

  std::string name;
  bool name_ok = false;   // shown as the room server holds it: a join may use it
  int map = -1;           // catalogue position from "l"; -1 when not a catalogue map
  int mod = -1;           // catalogue mode position from "m"; -1 when not a catalogue mode
  std::string mod_text;   // empty when `mod` is -1
  std::string map_text;   // empty when `map` is -1
  std::vector<int> flags; // one per team slot of the map: the "c" number, -1 for no flag
  int players = 0;        // players and pretend players ("fb")
  int capacity = 0;
  bool full = false;      // the real players alone fill the room
  bool studio = false;    // "a" above 0: a room slot
  float version = 0;      // "v"; 0 when missing or not a float
  Button button = Button::kOldVersion;

  // A join may start: same version, a catalogue map and mode and a name the server holds.
  bool Joinable() const { return button == Button::kJoin && map >= 0 && mod >= 0 && name_ok; }
};

// The texts a row shows: the translated name of an EnumMod value.
using ModText = std::function<std::string(WorldRules::EnumMod)>;

// `countries`: how many flags there are to draw; a "c" value outside them draws no flag.
ServerRow MakeServerRow(const eng::RoomInfo& room, const std::vector<ClassMap>& maps,
                        const std::vector<ClassMod>& mods, int countries, float own_version,
                        const ModText& mod_text);

// The integer property `key` when present, an integer and within lo..hi.
bool RoomInt(const eng::Properties& properties, std::string_view key, int lo, int hi, int* out);
