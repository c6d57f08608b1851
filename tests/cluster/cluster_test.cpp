// Room servers that share one lobby through Redis: rooms listed and joined across servers,
// names unique across them, and the rooms of a dead server leaving every lobby.
#include <string>

#include <gtest/gtest.h>

#include "server/cluster/cluster_record.h"
#include "server/cluster/redis_link.h"
#include "tests/cluster/cluster_fixture.h"
#include "tools/roomchurn/churn.h"

namespace cluster_test {
namespace {

using eng::ConnectionState;
using eng::RoomClient;

TEST(RedisUrlTest, OnlyHostAndPortAreTaken) {
  struct Case {
    std::string url;
    bool ok;
    std::string host;
    uint16_t port;
  };
  const Case cases[] = {{"redis://127.0.0.1:6380", true, "127.0.0.1", 6380},
                        {"redis://cache.local", true, "cache.local", 6379},
                        {"redis://10.0.0.5:7000/", true, "10.0.0.5", 7000},
                        {"http://127.0.0.1:6379", false, "", 0},
                        {"redis://:6379", false, "", 0},
                        {"redis://user:secret@host:6379", false, "", 0},
                        {"redis://host:0", false, "", 0},
                        {"redis://host:70000", false, "", 0}};
  for (const Case& c : cases) {
    std::string host;
    uint16_t port = 0;
    EXPECT_EQ(roomd::ParseRedisUrl(c.url, &host, &port), c.ok) << c.url;
    if (!c.ok) continue;
    EXPECT_EQ(host, c.host) << c.url;
    EXPECT_EQ(port, c.port) << c.url;
  }
}

TEST(ClusterRecordTest, RoomsComeBackWithTheServersAddressAndDamageIsRefused) {
  roomd::ClusterRoom room{"1.0", "Arena", {}, false, ""};
  room.listing = {"Arena", 3, 8, true, {{"map", eng::NetValue(std::string("Yard"))}}};
  const std::string bytes = roomd::EncodeClusterRecord("10.0.0.2:5056", {room});
  std::vector<roomd::ClusterRoom> rooms;
  ASSERT_TRUE(roomd::DecodeClusterRecord(bytes, &rooms));
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].address, "10.0.0.2:5056");
  EXPECT_EQ(rooms[0].listing.player_count, 3);
  EXPECT_FALSE(rooms[0].visible);
  EXPECT_EQ(rooms[0].listing.properties, room.listing.properties);

  std::string huge_count = bytes;
  huge_count[1 + 2 + 13 + 3] = '\xff';  // the count's high byte, after format and address
  const std::string damaged[] = {"", bytes.substr(0, bytes.size() - 1), bytes + "x",
                                 std::string("\x02") + bytes.substr(1), huge_count};
  for (const std::string& bad : damaged) {
    std::vector<roomd::ClusterRoom> none;
    EXPECT_FALSE(roomd::DecodeClusterRecord(bad, &none));
    EXPECT_TRUE(none.empty());
  }
}

using ClusterTest = ClusterFixture;

TEST_F(ClusterTest, ARoomMadeOnOneServerIsListedAndJoinedThroughAnother) {
  ASSERT_TRUE(StartServer(0));
  ASSERT_TRUE(StartServer(1));
  RoomClient& ann = Client(0, "Ann");
  RoomClient& bob = Client(1, "Bob");
  ASSERT_TRUE(bob.InLobby());
  ASSERT_TRUE(ann.CreateRoom("Harbour", {}));
  ASSERT_TRUE(StepUntil([&] { return ann.InRoom() && Lists(bob, "Harbour"); }));

  ASSERT_TRUE(bob.JoinRoom("Harbour"));
  ASSERT_TRUE(StepUntil([&] { return bob.InRoom() && ann.Players().size() == 2; }));
  EXPECT_EQ(bob.room()->name, "Harbour");
  ASSERT_EQ(bob.Players().size(), 2u);
  EXPECT_EQ(bob.Players()[0].nickname, "Ann");

  // Leaving, Bob is in a lobby again: that of the room's server, which lists the same rooms.
  ASSERT_TRUE(bob.LeaveRoom());
  ASSERT_TRUE(StepUntil([&] { return bob.InLobby() && Lists(bob, "Harbour"); }));
}

TEST_F(ClusterTest, JoinOrCreateOfARoomElsewhereJoinsIt) {
  ASSERT_TRUE(StartServer(0));
  ASSERT_TRUE(StartServer(1));
  RoomClient& ann = Client(0, "Ann");
  RoomClient& bob = Client(1, "Bob");
  ASSERT_TRUE(ann.CreateRoom("Docks", {}));
  ASSERT_TRUE(StepUntil([&] { return ann.InRoom() && Lists(bob, "Docks"); }));
  ASSERT_TRUE(bob.JoinOrCreateRoom("Docks", {}));
  ASSERT_TRUE(StepUntil([&] { return bob.InRoom() && ann.Players().size() == 2; }));
}

TEST_F(ClusterTest, ANameHeldOnOneServerIsRefusedOnTheOthers) {
  ASSERT_TRUE(StartServer(0));
  ASSERT_TRUE(StartServer(1));
  ASSERT_TRUE(StartServer(2));
  RoomClient& ann = Client(0, "Ann");
  RoomClient& bob = Client(1, "Bob");
  RoomClient& cat = Client(2, "Cat");
  ASSERT_TRUE(ann.CreateRoom("Market", {}));
  ASSERT_TRUE(
      StepUntil([&] { return ann.InRoom() && Lists(bob, "Market") && Lists(cat, "Market"); }));

  ASSERT_TRUE(bob.CreateRoom("Market", {}));
  ASSERT_TRUE(StepUntil([&] { return bob.InLobby(); }));
  EXPECT_FALSE(bob.InRoom());

  // Two servers asked for one new name at once, before either lobby lists it: one gets it.
  ASSERT_TRUE(bob.CreateRoom("Depot", {}));
  ASSERT_TRUE(cat.CreateRoom("Depot", {}));
  ASSERT_TRUE(StepUntil([&] {
    return bob.state() != ConnectionState::kJoiningRoom &&
           cat.state() != ConnectionState::kJoiningRoom;
  }));
  EXPECT_NE(bob.InRoom(), cat.InRoom());

  // A closed room's name is free again across the cluster once the lobbies have seen it go.
  RoomClient& other = bob.InRoom() ? cat : bob;
  ASSERT_TRUE(ann.LeaveRoom());
  ASSERT_TRUE(
      StepUntil([&] { return ann.InLobby() && other.InLobby() && !Lists(other, "Market"); }));
  ASSERT_TRUE(other.CreateRoom("Market", {}));
  EXPECT_TRUE(StepUntil([&] { return other.InRoom(); })) << other.StateName();
}

TEST_F(ClusterTest, TheRoomsOfAKilledServerLeaveTheOtherLobbies) {
  ASSERT_TRUE(StartServer(0));
  ASSERT_TRUE(StartServer(1));
  RoomClient& ann = Client(0, "Ann");
  RoomClient& bob = Client(1, "Bob");
  ASSERT_TRUE(ann.CreateRoom("Quarry", {}));
  ASSERT_TRUE(StepUntil([&] { return Lists(bob, "Quarry"); }));

  KillServer(0);
  EXPECT_TRUE(StepUntil([&] { return !Lists(bob, "Quarry"); }));
  // Server 1 goes on serving: its own rooms still work.
  ASSERT_TRUE(bob.CreateRoom("Quarry", {}));
  EXPECT_TRUE(StepUntil([&] { return bob.InRoom(); }));
}

TEST_F(ClusterTest, AServerThatStopsGivesItsNamesBackAtOnce) {
  ASSERT_TRUE(StartServer(0));
  ASSERT_TRUE(StartServer(1));
  RoomClient& ann = Client(0, "Ann");
  RoomClient& bob = Client(1, "Bob");
  ASSERT_TRUE(ann.CreateRoom("Pier", {}));
  ASSERT_TRUE(StepUntil([&] { return Lists(bob, "Pier"); }));

  // The room closes, and the server stops before its next turn to give the name back.
  ASSERT_TRUE(ann.LeaveRoom());
  ASSERT_TRUE(StepUntil([&] { return ann.InLobby(); }));
  StopServer(0);
  ASSERT_TRUE(StepUntil([&] { return !Lists(bob, "Pier"); }));
  // Well before the claim would have expired.
  ASSERT_TRUE(bob.CreateRoom("Pier", {}));
  EXPECT_TRUE(StepUntil([&] { return bob.InRoom(); }, 2));
}

TEST_F(ClusterTest, AfterChurnAcrossThreeServersEveryLobbyEqualsTheRoomsInUse) {
  ASSERT_TRUE(StartServer(0));
  ASSERT_TRUE(StartServer(1));
  ASSERT_TRUE(StartServer(2));
  roomchurn::ChurnOptions options;
  options.ports = {server_port(0), server_port(1), server_port(2)};
  options.clients = 24;
  options.seconds = 8;
  const roomchurn::ChurnResult result = roomchurn::RunChurn(options);
  EXPECT_GT(result.joins, 20);
  for (const roomchurn::LobbyCheck& lobby : result.lobbies) {
    EXPECT_EQ(lobby.missing, 0u) << lobby.port;
    EXPECT_EQ(lobby.extra, 0u) << lobby.port;
    EXPECT_EQ(lobby.wrong_count, 0u) << lobby.port;
  }
  EXPECT_TRUE(result.consistent());
}

}  // namespace
}  // namespace cluster_test
