// A lobby entry as the server list shows it: every value another peer wrote is checked.
#include <gtest/gtest.h>

#include <string>

#include "frontend/server_row.h"

namespace {

// Two maps, index 0 with two team slots and index 1 with three, and the modes 0 to 10. The tests
// pick their valid and invalid indices from these sizes.
struct Catalogue {
  std::vector<ClassMap> maps;
  std::vector<ClassMod> mods;
  Catalogue() {
    ClassMap two;
    two.name = "Two";
    two.teams = 2;
    ClassMap three;
    three.name = "Three";
    three.teams = 3;
    maps = {two, three};
    for (int m = 0; m < 11; ++m) {
      ClassMod mod;
      mod.mod = static_cast<WorldRules::EnumMod>(m);
      mods.push_back(mod);
    }
  }
};

ServerRow Row(const eng::RoomInfo& room, float own_version = 1.0f) {
  static const Catalogue c;
  return MakeServerRow(room, c.maps, c.mods, 4, own_version,
                       [](WorldRules::EnumMod m) { return "mode " + std::to_string(int(m)); });
}

// Two players of eight and a short plain name, so a test sees the effect of just the properties it
// passes.
eng::RoomInfo Room(eng::Properties properties) {
  eng::RoomInfo room;
  room.name = "Room";
  room.player_count = 2;
  room.max_players = 8;
  room.properties = std::move(properties);
  return room;
}

struct VersionCase {
  float room, own;
  ServerRow::Button button;
};

TEST(ServerRowTest, VersionDecidesTheButton) {
  for (const VersionCase& c : {VersionCase{1.1f, 1.0f, ServerRow::Button::kUpdate},
                               VersionCase{0.9f, 1.0f, ServerRow::Button::kOldVersion},
                               VersionCase{1.0f, 1.0f, ServerRow::Button::kJoin}}) {
    // Map 0 and mode 0 both exist, which leaves the version as the one thing that can change the
    // button.
    const ServerRow row = Row(Room({{"v", c.room}, {"l", int32_t{0}}, {"m", int32_t{0}}}), c.own);
    EXPECT_EQ(row.button, c.button) << c.room;
    EXPECT_EQ(row.Joinable(), c.button == ServerRow::Button::kJoin);
  }
  EXPECT_EQ(Row(Room({{"v", std::string("1.0")}})).button, ServerRow::Button::kOldVersion)
      << "a version that is not a float counts as none";
}

TEST(ServerRowTest, ValuesOutsideTheCatalogueShowEmptyAndCannotBeJoined) {
  // With two maps and modes up to 10, map 7 is far outside and mode 11 is one past the end. The
  // version matches, so it cannot be what stops the join.
  const ServerRow bad = Row(Room({{"v", 1.0f}, {"l", int32_t{7}}, {"m", int32_t{11}}}));
  EXPECT_EQ(bad.map_text, "");
  EXPECT_EQ(bad.mod_text, "");
  EXPECT_TRUE(bad.flags.empty());
  EXPECT_FALSE(bad.Joinable());
  // As an integer 0 would be a valid map; as a string it is not converted but gives -1, and so
  // does the float mode.
  const ServerRow mistyped = Row(Room({{"v", 1.0f}, {"l", std::string("0")}, {"m", 1.5f}}));
  EXPECT_EQ(mistyped.map, -1);
  EXPECT_EQ(mistyped.mod, -1);
}

TEST(ServerRowTest, PlayersCountPretendPlayersButFullnessDoesNot) {
  // Seven real players and one pretend player show as 8 of 8, yet the row is not full because one
  // real place is left.
  eng::RoomInfo room = Room({{"fb", int32_t{1}}});
  room.player_count = 7;
  ServerRow row = Row(room);
  EXPECT_EQ(row.players, 8);
  EXPECT_EQ(row.capacity, 8);
  EXPECT_FALSE(row.full);
  room.properties["fb"] = int32_t{-4};
  EXPECT_EQ(Row(room).players, 7) << "a negative fb counts as none";
  room.properties["fb"] = std::string("many");
  EXPECT_EQ(Row(room).players, 7);
}

TEST(ServerRowTest, FlagsFollowTheMapsTeamSlots) {
  const ServerRow row =
      Row(Room({{"l", int32_t{1}}, {"c0", int32_t{2}}, {"c1", int32_t{-1}}, {"c2", int32_t{9}}}));
  // Map 1 has three slots, so there are three entries, and -1 stands for a slot without a flag.
  // Below, map 0 gives two entries, and its missing c1 also becomes -1.
  EXPECT_EQ(row.flags, (std::vector<int>{2, -1, -1})) << "9 is no country: no flag";
  EXPECT_EQ(Row(Room({{"l", int32_t{0}}, {"c0", int32_t{1}}})).flags, (std::vector<int>{1, -1}));
}

TEST(ServerRowTest, RoomSlotMarksTheRow) {
  EXPECT_TRUE(Row(Room({{"a", int32_t{3}}})).studio);
  EXPECT_FALSE(Row(Room({{"a", int32_t{0}}})).studio);
}

TEST(ServerRowTest, LongOrControlNamesAreCutForTheListAndCannotBeJoined) {
  // Version, map and mode are all valid, so a refusal below comes from the name.
  eng::RoomInfo room = Room({{"v", 1.0f}, {"l", int32_t{0}}, {"m", int32_t{0}}});
  room.name = std::string(70, 'x');
  ServerRow row = Row(room);
  EXPECT_EQ(row.name.size(), ServerRow::kMaxNameBytes);
  EXPECT_FALSE(row.Joinable());
  room.name = std::string(63, 'x') + "\xC3\xA9";  // a two-byte letter across the limit
  // 63 bytes and a two-byte letter make 65. Cutting inside the letter would leave broken UTF-8, so
  // the whole letter goes and 63 bytes remain.
  EXPECT_EQ(Row(room).name, std::string(63, 'x'));
  room.name = "Bad\nname";
  row = Row(room);
  // The line break becomes a space for display, but the row still cannot be joined.
  EXPECT_EQ(row.name, "Bad name");
  EXPECT_FALSE(row.Joinable());
}

}  // namespace
