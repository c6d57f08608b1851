// Two players' menus against one room server: A creates a room, B finds it in the server list
// and joins, and both play the same map with the same match options.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "frontend/sc_menu_new.h"
#include "frontend/server_row.h"
#include "game/sc_net_work.h"
#include "game_base/sc_info.h"
#include "game_base/sc_player_network.h"
#include "tests/online_menu/menu_fixture.h"

namespace frontend_test {
namespace {

int MapIndex(sc_menu& menu, const std::string& scene) {
  const auto& maps = menu.script_info->map;
  const auto it = std::find_if(maps.begin(), maps.end(),
                               [&](const ClassMap& m) { return m.name_level == scene; });
  return it == maps.end() ? -1 : static_cast<int>(it - maps.begin());
}

const eng::RoomInfo* Listed(MenuPeer& p, const std::string& name) {
  for (const eng::RoomInfo& r : p.client().RoomList()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

sc_net_work* Game(MenuPeer& p) {
  return p.peer().runtime().FindObjectOfType<sc_net_work>();
}

size_t Records(MenuPeer& p) {
  std::vector<sc_player_network*> records;
  p.peer().runtime().FindObjectsOfType(records);
  return records.size();
}

// A's new room on Yard: Capture the flag, friendly fire, difficulty 7, names, no weapon drop,
// third person.
void ChooseYardGame(sc_menu& m, int yard) {
  m.room_name = "Ann's game";
  ChooseGame(m, yard, {0, 1, -1});
  m.mod = static_cast<int>(WorldRules::EnumMod::CaptureFlag);
  m.friendly_fire = true;
  m.bot_difficulty = 7;
  m.draw_names = true;
  m.drop_weapon = false;
  m.tps = true;
  m.max_players = 6;
  m.max_bots = 0;
}

// The same on `a`'s own menu: the map's index, or -1 (and nothing chosen) without a Yard.
int ChooseYardGame(MenuPeer& a) {
  a.peer().runtime();
  const int yard = MapIndex(a.menu(), "Yard");
  if (yard >= 0) ChooseYardGame(a.menu(), yard);
  return yard;
}

TEST_F(MenuOnlineTest, CreatedRoomIsListedJoinedAndPlayedWithTheSameRules) {
  MenuPeer& a = AddMenu("Ann");
  MenuPeer& b = AddMenu("Bob");
  Connect(a);
  Connect(b);
  const int yard = ChooseYardGame(a);
  ASSERT_GE(yard, 0);
  a.menu().StartGame();
  EXPECT_TRUE(a.menu().loading);
  ASSERT_TRUE(StepUntil([&] { return a.client().InRoom() && Game(a); }));
  EXPECT_EQ(a.peer().runtime().active_scene().name(), "Yard");
  const eng::Properties& props = a.client().room()->properties;
  EXPECT_EQ(*props.at("li").Get<std::string>(), "True|7|True|False|True");
  EXPECT_EQ(*props.at("t").Get<int32_t>(), 2) << "1 + the highest slot with a country";
  EXPECT_EQ(*props.at("c2").Get<int32_t>(), -1);
  EXPECT_EQ(*props.at("l").Get<int32_t>(), yard);
  EXPECT_EQ(a.client().room()->lobby_properties.size(), 10u);

  ASSERT_TRUE(StepUntil([&] { return Listed(b, "Ann's game") != nullptr; }));
  b.peer().runtime();
  const eng::RoomInfo room = *Listed(b, "Ann's game");
  const ServerRow row = b.menu().Row(room);
  EXPECT_EQ(row.name, "Ann's game");
  EXPECT_EQ(row.mod_text, "Capture flag");
  EXPECT_EQ(row.map_text, b.menu().script_info->map[static_cast<size_t>(yard)].name);
  EXPECT_EQ(row.players, 1);
  EXPECT_EQ(row.capacity, 6);
  EXPECT_EQ(row.flags, (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(row.button, ServerRow::Button::kJoin);

  // The same name again is refused while the room is listed.
  b.menu().room_name = "Ann's game";
  EXPECT_FALSE(b.menu().Error(true));
  EXPECT_EQ(b.menu().log, "The name of the game must be different.");

  b.menu().Join(room);
  EXPECT_EQ(b.menu().CurrentMapIndex(), yard);
  EXPECT_EQ(b.menu().mod, static_cast<int>(WorldRules::EnumMod::CaptureFlag));
  EXPECT_TRUE(b.menu().friendly_fire);
  EXPECT_EQ(b.menu().bot_difficulty, 7);
  EXPECT_TRUE(b.menu().tps);
  EXPECT_FALSE(b.client().queue_paused());
  ASSERT_TRUE(StepUntil([&] { return b.client().queue_paused(); }))
      << "the join's second step pauses the queue before the map loads";
  ASSERT_TRUE(StepUntil([&] { return b.client().InRoom() && Game(b); }));
  EXPECT_EQ(b.peer().runtime().active_scene().name(), "Yard");
  EXPECT_EQ(b.settings().GetInt("multyplayer"), 1);

  // The calls buffered in the room before B came reach B's map scene: both records on both.
  ASSERT_TRUE(StepUntil([&] { return Records(a) == 2 && Records(b) == 2; }));
  for (MenuPeer* p : {&a, &b}) {
    p->peer().runtime();
    const sc_net_work& game = *Game(*p);
    EXPECT_EQ(game.type_mod, WorldRules::EnumMod::CaptureFlag) << p->peer().nickname();
    EXPECT_TRUE(game.friendly_fire);
    EXPECT_EQ(game.bot_difficulty, 7);
    EXPECT_TRUE(game.draw_names);
    EXPECT_FALSE(game.drop_weapon);
    EXPECT_TRUE(game.tps);
    EXPECT_EQ(game.TeamCount(), 2);
  }
}

// B's menu draws the server list on a screen: the room first, the made-up rows after it, and a
// tap on a row's Join button is the join.
TEST_F(MenuOnlineTest, TapsOnTheDrawnListJoinTheRoomAndNotAMadeUpRow) {
  MenuPeer& a = AddMenu("Ann");
  MenuPeer& b = AddMenu("Bob");
  b.AddScreen();
  Connect(a);
  Connect(b);
  const int yard = ChooseYardGame(a);
  ASSERT_GE(yard, 0);
  a.menu().StartGame();
  ASSERT_TRUE(StepUntil([&] { return Listed(b, "Ann's game") != nullptr; }));

  b.peer().runtime();
  sc_menu& m = b.menu();
  ASSERT_EQ(m.window, 1) << "the list shows";
  ASSERT_GE(m.fake_servers.size(), 3u);
  int made_up = 0;
  for (const ClassFakeServer& f : m.fake_servers) made_up += f.max_players;
  ASSERT_TRUE(StepUntil([&] { return m.players_online == 1 + made_up; }))
      << "Ann and the made-up rows' players";

  // The first made-up row lies under the room.
  m.log.clear();
  b.TapAt(m.Cell(5, 1, kScreenWidth, kScreenHeight));
  ASSERT_TRUE(StepUntil([&] { return !m.log.empty(); }));
  EXPECT_EQ(m.log, "Server is full");
  EXPECT_TRUE(m.join_room.name.empty());

  b.TapAt(m.Cell(5, 0, kScreenWidth, kScreenHeight));
  ASSERT_TRUE(StepUntil([&] { return !m.join_room.name.empty(); }));
  EXPECT_EQ(m.join_room.name, "Ann's game");
  EXPECT_EQ(m.CurrentMapIndex(), yard);
  ASSERT_TRUE(StepUntil([&] { return b.client().InRoom() && Game(b); }));
  EXPECT_EQ(b.peer().runtime().active_scene().name(), "Yard");
}

// The join's second step looks at the room again: filled in the meantime, it is refused and the
// menu goes back to the room list.
TEST_F(MenuOnlineTest, ARoomThatFillsBeforeTheSecondStepIsRefused) {
  MenuPeer& a = AddMenu("Ann");
  MenuPeer& b = AddMenu("Bob");
  MenuPeer& c = AddMenu("Cid");
  for (MenuPeer* p : {&a, &b, &c}) Connect(*p);
  const int yard = ChooseYardGame(a);
  ASSERT_GE(yard, 0);
  a.menu().max_players = 2;
  a.menu().StartGame();
  ASSERT_TRUE(StepUntil([&] { return Listed(b, "Ann's game") != nullptr; }));
  const eng::RoomInfo seen = *Listed(b, "Ann's game");
  ASSERT_EQ(seen.player_count, 1);

  c.peer().runtime();
  ASSERT_TRUE(c.client().JoinRoom("Ann's game"));
  ASSERT_TRUE(StepUntil([&] {
    const eng::RoomInfo* r = Listed(b, "Ann's game");
    return r && r->player_count == 2;
  })) << "B's list sees the room full";

  b.peer().runtime();
  sc_menu& m = b.menu();
  const std::string menu_scene = b.peer().runtime().active_scene().name();
  m.log.clear();
  m.Join(seen);
  ASSERT_EQ(m.join_room.name, "Ann's game") << "the entry B pressed still showed a free place";
  ASSERT_TRUE(StepUntil([&] { return !m.log.empty(); }));
  EXPECT_EQ(m.log, "Server is full");
  EXPECT_TRUE(m.join_room.name.empty());
  EXPECT_EQ(m.script_menu->window_num, sc_menu_new::kRoomList);
  EXPECT_FALSE(b.client().queue_paused());
  EXPECT_EQ(b.peer().runtime().active_scene().name(), menu_scene) << "no map is loaded";
}

TEST_F(MenuOnlineTest, JoinRefusesAFullRoomAndAnotherVersion) {
  MenuPeer& b = AddMenu("Bob");
  Connect(b);
  b.peer().runtime();
  sc_menu& m = b.menu();
  eng::RoomInfo full;
  full.name = "Full";
  full.player_count = 4;
  full.max_players = 4;
  full.properties = {{"l", int32_t{1}}, {"m", int32_t{1}}, {"v", 1.0f}};
  m.Join(full);
  EXPECT_EQ(m.log, "Server is full");
  EXPECT_TRUE(m.join_room.name.empty());

  eng::RoomInfo newer = full;
  newer.name = "Newer";
  newer.player_count = 1;
  newer.properties["v"] = 1.1f;
  m.Join(newer);
  EXPECT_TRUE(m.join_room.name.empty()) << "a room of another version cannot be joined";

  // Pretend players ("fb") fill the list's count but not the room.
  eng::RoomInfo pretend = full;
  pretend.name = "Pretend";
  pretend.player_count = 5;
  pretend.max_players = 8;
  pretend.properties["fb"] = int32_t{3};
  EXPECT_EQ(m.Row(pretend).players, 8);
  m.Join(pretend);
  EXPECT_EQ(m.join_room.name, "Pretend");
}

}  // namespace
}  // namespace frontend_test
