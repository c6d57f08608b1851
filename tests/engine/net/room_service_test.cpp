/*
 * Plays out whole room sessions between real clients and an in-process server: creating, listing,
 * joining, leaving, properties, kicks, limits, timeouts and shutdown. A test adds clients through
 * the fixture, sends a request, services everyone until the effect shows, and then checks the
 * state and the recorded callback lines. A request that returns true has only been accepted by the
 * client; the server's answer comes later through a callback. News reaches each client separately,
 * so seeing a change on one does not prove that another has it. The derived fixtures change only
 * the server settings.
 */
#include <gtest/gtest.h>

#include "tests/engine/net/net_test_support.h"

namespace eng::testing {
namespace {

using net::ReturnCode;

std::string Code(ReturnCode code) {
  return std::to_string(static_cast<int>(code));
}

// Gives null when the client's lobby list has no such room. Look the room up again after each wait
// instead of keeping the pointer, because servicing the client can change its list.
const RoomInfo* Listed(const RoomClient& c, const std::string& name) {
  for (const RoomInfo& r : c.RoomList()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

RoomOptions MenuRoom(int max_players) {
  RoomOptions options;
  options.max_players = max_players;
  // Four properties, of which the three named below are shown in the lobby; "hidden" reaches only
  // those inside the room.
  options.properties = {{"l", int32_t{3}}, {"m", int32_t{1}}, {"v", 1.0f}, {"hidden", "x"}};
  options.lobby_properties = {"l", "m", "v"};
  return options;
}

TEST_F(RoomServiceTest, CreateListAndJoin) {
  Client& watcher = AddLobbyClient();
  Client& a = AddClient("1.0", "alice");
  ASSERT_TRUE(a->CreateRoom("Room 01|demo", MenuRoom(2)));
  EXPECT_EQ(a->state(), ConnectionState::kJoiningRoom);
  ASSERT_TRUE(WaitFor([&] { return a->InRoom() && Listed(*watcher.client, "Room 01|demo"); }));
  EXPECT_EQ(a.recorder.lines.back(), "joined");
  EXPECT_TRUE(a.recorder.Has("created"));
  EXPECT_TRUE(a->IsMasterClient());
  EXPECT_EQ(a->local_actor(), 1);

  const RoomInfo* listed = Listed(*watcher.client, "Room 01|demo");
  EXPECT_EQ(listed->player_count, 1);
  EXPECT_EQ(listed->max_players, 2);
  EXPECT_EQ(listed->properties.size(), 3u);
  EXPECT_EQ(listed->properties.count("hidden"), 0u);
  EXPECT_EQ(listed->properties.at("l").GetOr<int32_t>(0), 3);

  Client& b = AddClient("1.0", "bob");
  ASSERT_TRUE(b->JoinRoom("Room 01|demo"));
  // Bob being in the room does not mean that alice has heard of it, so both are awaited.
  ASSERT_TRUE(WaitFor([&] { return b->InRoom() && a.recorder.Has("entered:2"); }));
  EXPECT_FALSE(b.recorder.Has("created"));
  EXPECT_FALSE(b->IsMasterClient());
  ASSERT_EQ(b->Players().size(), 2u);
  EXPECT_EQ(b->Players()[0].nickname, "alice");
  EXPECT_TRUE(b->Players()[0].is_master);
  EXPECT_EQ(b->LocalPlayer()->nickname, "bob");
  EXPECT_EQ(b->room()->properties.at("hidden").GetOr<std::string>(""), "x");
  ASSERT_TRUE(WaitFor([&] { return Listed(*watcher.client, "Room 01|demo")->player_count == 2; }));
}

TEST_F(RoomServiceTest, RefusedEntries) {
  Client& a = AddRoomClient("full", MenuRoom(1));
  Client& b = AddClient();
  struct Case {
    const char* what;
    std::function<bool()> request;
    std::string expected;
  };
  RoomOptions closed;
  closed.open = false;
  // Each refusal must leave b connected and outside any room, so the next case starts from the
  // same state. The two bad names pass the client call and come back through the failed callback,
  // like the refusals that depend on which rooms exist.
  const std::vector<Case> cases = {
      {"full room", [&] { return b->JoinRoom("full"); },
       "join_failed:" + Code(ReturnCode::kRoomFull)},
      {"missing room", [&] { return b->JoinRoom("nowhere"); },
       "join_failed:" + Code(ReturnCode::kRoomNotFound)},
      {"taken name", [&] { return b->CreateRoom("full", {}); },
       "create_failed:" + Code(ReturnCode::kRoomExists)},
      {"control character", [&] { return b->CreateRoom("bad\x01name", {}); },
       "create_failed:" + Code(ReturnCode::kInvalidName)},
      {"name too long", [&] { return b->CreateRoom(std::string(65, 'n'), {}); },
       "create_failed:" + Code(ReturnCode::kInvalidName)},
  };
  for (const Case& c : cases) {
    b.recorder.lines.clear();
    ASSERT_TRUE(c.request()) << c.what;
    ASSERT_TRUE(WaitFor([&] { return !b.recorder.lines.empty(); })) << c.what;
    EXPECT_EQ(b.recorder.lines.back(), c.expected) << c.what;
    EXPECT_EQ(b->state(), ConnectionState::kConnectedToMaster) << c.what;
  }
  EXPECT_EQ(a->Players().size(), 1u);

  // A closed room refuses joins even with space left.
  Client& c = AddClient();
  ASSERT_TRUE(c->CreateRoom("closed", closed));
  ASSERT_TRUE(WaitFor([&] { return c->InRoom(); }));
  b.recorder.lines.clear();
  ASSERT_TRUE(b->JoinRoom("closed"));
  ASSERT_TRUE(WaitFor([&] { return !b.recorder.lines.empty(); }));
  EXPECT_EQ(b.recorder.lines.back(), "join_failed:" + Code(ReturnCode::kRoomClosed));
}

TEST_F(RoomServiceTest, MasterPassesToTheLowestRemainingActor) {
  Client& watcher = AddLobbyClient();
  // Each call waits for entry, so the three are actors 1, 2 and 3 in this order, and 2 is next in
  // line as master.
  Client& creator = AddRoomClient("r");
  Client& second = AddRoomClient("r");
  Client& third = AddRoomClient("r");
  ASSERT_TRUE(WaitFor([&] { return second->Players().size() == 3; }));

  // The creator (actor 1, master) leaves.
  ASSERT_TRUE(creator->LeaveRoom());
  // Each client hears of it from its own network thread, so wait for all three.
  ASSERT_TRUE(WaitFor([&] {
    return third.recorder.Has("master:2") && second.recorder.Has("master:2") &&
           creator.recorder.Has("left");
  }));
  EXPECT_TRUE(creator.recorder.Has("left"));
  EXPECT_EQ(creator->state(), ConnectionState::kConnectedToMaster);
  EXPECT_TRUE(second->IsMasterClient());
  EXPECT_TRUE(second.recorder.Has("player_left:1"));
  EXPECT_TRUE(second.recorder.Has("master:2"));

  // The master that took over leaves too; actor 3 is the only one left.
  ASSERT_TRUE(second->LeaveRoom());
  ASSERT_TRUE(WaitFor([&] { return third->IsMasterClient(); }));
  EXPECT_TRUE(third.recorder.Has("master:3"));

  // A new player gets the next actor number, never a reused one.
  Client& fourth = AddRoomClient("r");
  // Only actor 3 was still inside, yet the number goes on to 4.
  EXPECT_EQ(fourth->local_actor(), 4);
  EXPECT_FALSE(fourth->IsMasterClient());

  // The room closes with its last player and leaves the lobby's list.
  ASSERT_TRUE(WaitFor([&] { return Listed(*watcher.client, "r") != nullptr; }));
  ASSERT_TRUE(third->LeaveRoom());
  ASSERT_TRUE(fourth->LeaveRoom());
  ASSERT_TRUE(WaitFor([&] { return Listed(*watcher.client, "r") == nullptr; }));
}

TEST_F(RoomServiceTest, RoomPropertiesAreTheMastersAndReachTheLobby) {
  Client& watcher = AddLobbyClient();
  Client& master = AddRoomClient("r", MenuRoom(8));
  Client& other = AddRoomClient("r");

  ASSERT_TRUE(other->SetRoomProperties({{"l", int32_t{9}}}));
  ASSERT_TRUE(WaitFor([&] {
    return !other.recorder.lines.empty() && other.recorder.lines.back().starts_with("failed:");
  }));
  EXPECT_EQ(other.recorder.lines.back(), "failed:7:" + Code(ReturnCode::kNotMaster));
  EXPECT_EQ(master->room()->properties.at("l").GetOr<int32_t>(0), 3);

  // A null value deletes its key. The room goes from l, m, v and hidden to l = 5, m, hidden and fb
  // = 2, while the change itself still names the deleted v.
  ASSERT_TRUE(
      master->SetRoomProperties({{"l", int32_t{5}}, {"fb", int32_t{2}}, {"v", NetValue()}}));
  ASSERT_TRUE(WaitFor([&] { return other.recorder.Has("room_props fb l v"); }));
  EXPECT_EQ(other->room()->properties.at("l").GetOr<int32_t>(0), 5);
  EXPECT_EQ(other->room()->properties.count("v"), 0u);
  // A member having the change says nothing about the lobby, so the watcher is awaited separately.
  // Testing the key first keeps at() from throwing.
  ASSERT_TRUE(WaitFor([&] {
    const RoomInfo* r = Listed(*watcher.client, "r");
    return r && r->properties.count("l") && r->properties.at("l").GetOr<int32_t>(0) == 5;
  }));
  const RoomInfo* r = Listed(*watcher.client, "r");
  EXPECT_EQ(r->properties.count("v"), 0u);
  EXPECT_EQ(r->properties.count("fb"), 0u) << "fb is not a lobby-listed key of this room";

  // Hiding the room removes it from the list; closing is listed as a flag.
  ASSERT_TRUE(master->SetRoomOpen(false));
  // A closed room stays listed, so Listed is expected to find it here.
  ASSERT_TRUE(WaitFor([&] { return !Listed(*watcher.client, "r")->open; }));
  ASSERT_TRUE(master->SetRoomVisible(false));
  ASSERT_TRUE(WaitFor([&] { return Listed(*watcher.client, "r") == nullptr; }));
}

TEST_F(RoomServiceTest, PlayersChangeOnlyTheirOwnProperties) {
  Client& a = AddRoomClient("r");
  Client& b = AddRoomClient("r");
  ASSERT_TRUE(b->SetLocalPlayerProperties({{"score", int32_t{10}}}));
  ASSERT_TRUE(WaitFor(
      [&] { return a.recorder.Has("player_props:2") && b.recorder.Has("player_props:2"); }));
  EXPECT_EQ(a->FindPlayer(2)->properties.at("score").GetOr<int32_t>(0), 10);
  EXPECT_EQ(b->LocalPlayerProperties().at("score").GetOr<int32_t>(0), 10);

  // A raw peer in the same room tries to write actor 1's score and to pose as actor 1.
  RawPeer raw(host_.port());
  Track(&raw);
  ASSERT_TRUE(WaitFor([&] { return raw.connected; }));
  net::Message auth = net::Request(net::Op::kAuthenticate);
  auth.Set(net::Key::kAppVersion, "1.0");
  raw.Send(auth);
  net::Message join = net::Request(net::Op::kJoinRoom);
  join.Set(net::Key::kRoomName, "r");
  // Sent without waiting for the authentication answer: the reliable channel keeps the order, so
  // the server reads that request first.
  raw.Send(join);
  ASSERT_TRUE(WaitFor([&] { return raw.ResponseTo(net::Op::kJoinRoom) != nullptr; }));
  net::Message forge = net::Request(net::Op::kSetProperties);
  forge.Set(net::Key::kTarget, int32_t{1});
  // Claims actor 1 as the sender while the connection is actor 3. The server goes by the
  // connection, so the target is refused as not owned.
  forge.Set(net::Key::kSender, int32_t{1});
  forge.Set(net::Key::kProperties, NetMap{{"score", int32_t{999}}});
  raw.Send(forge);
  ASSERT_TRUE(WaitFor([&] { return raw.ResponseTo(net::Op::kSetProperties) != nullptr; }));
  EXPECT_EQ(raw.ResponseTo(net::Op::kSetProperties)->return_code, ReturnCode::kNotOwner);

  // Its own change is relayed stamped with its real actor number.
  forge.Set(net::Key::kTarget, int32_t{3});
  raw.Send(forge);
  ASSERT_TRUE(WaitFor([&] { return a.recorder.Has("player_props:3"); }));
  EXPECT_EQ(a->FindPlayer(1)->properties.count("score"), 0u);
  EXPECT_EQ(a->FindPlayer(3)->properties.at("score").GetOr<int32_t>(0), 999);
}

TEST_F(RoomServiceTest, OnlyTheMasterKicks) {
  Client& master = AddRoomClient("r");
  Client& other = AddRoomClient("r");
  ASSERT_TRUE(other->Kick(1));
  ASSERT_TRUE(
      WaitFor([&] { return other.recorder.Has("failed:9:" + Code(ReturnCode::kNotMaster)); }));
  EXPECT_TRUE(master->InRoom());
  // The master hears of the other's join on its own time: wait for it rather than race it.
  EXPECT_TRUE(WaitFor([&] { return master->Players().size() == 2u; }));

  ASSERT_TRUE(master->Kick(2));
  // A kicked player leaves the room as if by LeaveRoom and stays connected to the server.
  ASSERT_TRUE(
      WaitFor([&] { return other.recorder.Has("left") && master.recorder.Has("player_left:2"); }));
  EXPECT_EQ(other->state(), ConnectionState::kConnectedToMaster);
  EXPECT_EQ(master->Players().size(), 1u);
}

class PausedQueueTest : public RoomServiceTest {
 protected:
  roomd::ServerSettings Settings() const override {
    roomd::ServerSettings s = test::TestServerSettings();
    // Both timeouts are short enough for a test to outlast: one test holds a queue for 700 ms
    // against them, and the other waits for a vanished peer to be dropped.
    s.peer_timeout_ms = 300;
    s.idle_timeout_ms = 400;
    return s;
  }
};

TEST_F(PausedQueueTest, HeldMessagesArriveInOrderAfterResume) {
  Client& master = AddRoomClient("r");
  Client& joiner = AddClient();
  // Drops the lines from connecting, so the later comparison holds only what came out of the
  // pause.
  joiner.recorder.lines.clear();
  // Paused before the join, so even the join's own answer is held and the state stays kJoiningRoom
  // although the server has the player in the room.
  joiner->SetQueuePaused(true);
  ASSERT_TRUE(joiner->JoinRoom("r"));
  // The writes must come after the join; otherwise they could reach the joiner as part of the
  // room's state instead of as separate changes.
  ASSERT_TRUE(WaitFor([&] { return master.recorder.Has("entered:2"); }));
  for (int32_t i = 1; i <= 3; ++i) {
    ASSERT_TRUE(master->SetRoomProperties({{"step" + std::to_string(i), i}}));
  }
  master->Kick(99);  // refused, and not the joiner's business
  // Held for longer than both server timeouts: the connection must stay alive. Only time shows
  // that a time-out does not fire, so this wait is the check itself.
  Settle(700);
  EXPECT_EQ(joiner->state(), ConnectionState::kJoiningRoom);
  EXPECT_TRUE(joiner.recorder.lines.empty());
  EXPECT_FALSE(master.recorder.Has("player_left:2"));

  joiner->SetQueuePaused(false);
  ASSERT_TRUE(WaitFor([&] { return joiner.recorder.lines.size() >= 4; }));
  const std::vector<std::string> expected = {"joined", "room_props step1", "room_props step2",
                                             "room_props step3"};
  EXPECT_EQ(joiner.recorder.lines, expected);
  EXPECT_TRUE(joiner->InRoom());
}

TEST_F(PausedQueueTest, KilledClientIsDroppedAfterTheTimeout) {
  Client& a = AddRoomClient("r");
  Client& b = AddRoomClient("r");
  RawPeer raw(host_.port());
  Track(&raw);
  ASSERT_TRUE(WaitFor([&] { return raw.connected; }));
  net::Message auth = net::Request(net::Op::kAuthenticate);
  auth.Set(net::Key::kAppVersion, "1.0");
  raw.Send(auth);
  net::Message join = net::Request(net::Op::kJoinRoom);
  join.Set(net::Key::kRoomName, "r");
  raw.Send(join);
  ASSERT_TRUE(WaitFor([&] { return a.recorder.Has("entered:3"); }));
  // From here on the peer is no longer serviced. Its loss must reach both remaining members, who
  // are themselves under the same short timeouts and must stay.
  raw_peers_.clear();
  raw.Vanish();
  ASSERT_TRUE(
      WaitFor([&] { return a.recorder.Has("player_left:3") && b.recorder.Has("player_left:3"); }));
  EXPECT_EQ(a->Players().size(), 2u);
  EXPECT_TRUE(a->InRoom());
}

TEST_F(RoomServiceTest, LobbiesArePartitionedByVersion) {
  Client& old_lobby = AddLobbyClient("1.0");
  Client& new_lobby = AddLobbyClient("2.0");
  Client& creator = AddClient("1.0");
  ASSERT_TRUE(creator->CreateRoom("shared name", {}));
  ASSERT_TRUE(WaitFor([&] { return Listed(*old_lobby.client, "shared name") != nullptr; }));

  ASSERT_TRUE(new_lobby->JoinRoom("shared name"));
  ASSERT_TRUE(WaitFor(
      [&] { return new_lobby.recorder.Has("join_failed:" + Code(ReturnCode::kRoomNotFound)); }));
  // The lobby pushed the listing to both versions at once, before it took this join: had the
  // newer lobby been sent the room, it would have it by this answer.
  EXPECT_TRUE(new_lobby->RoomList().empty());
  EXPECT_TRUE(new_lobby->InLobby());
  // The name is taken only in version 1.0. Actor 1 shows that this is a new room, as joining the
  // existing one would give 2.
  ASSERT_TRUE(new_lobby->CreateRoom("shared name", {}));
  ASSERT_TRUE(WaitFor([&] { return new_lobby->InRoom(); }));
  EXPECT_EQ(new_lobby->local_actor(), 1);
}

TEST_F(RoomServiceTest, BadMessagesCloseOnlyTheirSender) {
  Client& a = AddRoomClient("busy");
  Client& b = AddRoomClient("busy");
  Client& other_room = AddRoomClient("elsewhere");

  net::Message auth = net::Request(net::Op::kAuthenticate);
  auth.Set(net::Key::kAppVersion, "1.0");
  std::vector<uint8_t> auth_bytes;
  ASSERT_TRUE(net::EncodeMessage(auth, &auth_bytes, nullptr));
  struct Case {
    const char* what;
    bool authenticate_first;
    std::vector<uint8_t> bytes;
    net::DisconnectReason reason;
  };
  // Losing the last byte cuts the version string short, so the message must be reported as
  // malformed and not as missing authentication.
  std::vector<uint8_t> truncated = auth_bytes;
  truncated.pop_back();
  // The reasons pin the order of the checks too: the 20000-byte message must be refused for its
  // size and not its content, and a well-formed request 2 sent first for lacking authentication.
  const std::vector<Case> cases = {
      {"garbage", true, {0xde, 0xad, 0xbe, 0xef}, net::DisconnectReason::kMalformedMessage},
      {"truncated", false, truncated, net::DisconnectReason::kMalformedMessage},
      {"an event sent as a request", true, {3, 1, 0}, net::DisconnectReason::kMalformedMessage},
      {"oversized", true, std::vector<uint8_t>(20000, 1), net::DisconnectReason::kMessageTooLarge},
      {"operation before authenticating",
       false,
       {1, 2, 0},
       net::DisconnectReason::kNotAuthenticated},
  };
  for (const Case& c : cases) {
    RawPeer raw(host_.port());
    Track(&raw);
    ASSERT_TRUE(WaitFor([&] { return raw.connected; })) << c.what;
    if (c.authenticate_first) raw.SendBytes(auth_bytes);
    raw.SendBytes(c.bytes);
    ASSERT_TRUE(WaitFor([&] { return raw.disconnected; })) << c.what;
    EXPECT_EQ(raw.reason, static_cast<uint32_t>(c.reason)) << c.what;
    // raw dies with this turn of the loop, so its pointer must go before the next wait would
    // service it.
    raw_peers_.clear();
  }
  {
    RawPeer wrong_protocol(host_.port(), net::kProtocolVersion + 1);
    Track(&wrong_protocol);
    ASSERT_TRUE(WaitFor([&] { return wrong_protocol.disconnected; }));
    EXPECT_EQ(wrong_protocol.reason,
              static_cast<uint32_t>(net::DisconnectReason::kProtocolMismatch));
    raw_peers_.clear();
  }

  ASSERT_TRUE(a->SetRoomProperties({{"after", true}}));
  ASSERT_TRUE(WaitFor([&] { return b.recorder.Has("room_props after"); }));
  EXPECT_EQ(a->Players().size(), 2u);
  EXPECT_TRUE(other_room->InRoom());
  EXPECT_FALSE(other_room.recorder.Has("left"));
}

class LimitTest : public RoomServiceTest {
 protected:
  roomd::ServerSettings Settings() const override {
    roomd::ServerSettings s = test::TestServerSettings();
    s.ops_per_second = 5;
    s.ops_burst = 5;
    s.max_room_properties = 2;
    s.max_rooms = 2;
    return s;
  }
};

TEST_F(LimitTest, LimitsAnswerWithClearErrors) {
  Client& a = AddRoomClient("one");
  a->SetRoomProperties({{"a", 1}, {"b", 2}, {"c", 3}});
  ASSERT_TRUE(
      WaitFor([&] { return a.recorder.Has("failed:7:" + Code(ReturnCode::kLimitExceeded)); }));

  // Rooms one and two use up the limit of two, so the third creation is refused.
  AddRoomClient("two");
  Client& third = AddClient();
  third->CreateRoom("three", {});
  ASSERT_TRUE(WaitFor(
      [&] { return third.recorder.Has("create_failed:" + Code(ReturnCode::kLimitExceeded)); }));

  // Twenty quick writes against a burst of 5 and 5 more a second: letting them all through would
  // take about (20 - 5) / 5 = 3 seconds, so some must be refused. The single key keeps each write
  // within the property limit.
  for (int i = 0; i < 20; ++i) a->SetRoomProperties({{"a", i}});
  ASSERT_TRUE(
      WaitFor([&] { return a.recorder.Has("failed:7:" + Code(ReturnCode::kRateLimited)); }));
  // Going over the rate costs the request, not the connection.
  EXPECT_TRUE(a->InRoom());
}

TEST_F(RoomServiceTest, ShutdownTellsTheClients) {
  Client& a = AddRoomClient("r");
  host_.Stop();
  ASSERT_TRUE(WaitFor([&] { return !a->IsConnected(); }));
  EXPECT_EQ(a->last_disconnect_cause(), DisconnectCause::kServerShutdown);
  EXPECT_TRUE(a.recorder.Has("disconnected:server shutdown"));
  EXPECT_EQ(a->room(), nullptr);
}

TEST_F(RoomServiceTest, LeavingReturnsToTheLobbyAndTheClockRuns) {
  Client& a = AddLobbyClient();
  ASSERT_TRUE(a->CreateRoom("r", {}));
  ASSERT_TRUE(WaitFor([&] { return a->InRoom(); }));
  ASSERT_TRUE(a->LeaveRoom());
  // Having joined the lobby before, the client returns to it. One that never did ends in
  // kConnectedToMaster, as the creator does in MasterPassesToTheLowestRemainingActor.
  ASSERT_TRUE(WaitFor([&] { return a->InLobby(); }));
  // A pong may set the estimate back a little, so wait for the clock rather than a fixed time.
  const int64_t before = a->ServerTimeMs();
  EXPECT_TRUE(WaitFor([&] { return a->ServerTimeMs() >= before + 40; }))
      << "server time " << a->ServerTimeMs() << ", started at " << before;
  EXPECT_GE(a->RoundTripMs(), 0);
  a->Disconnect();
  ASSERT_TRUE(WaitFor([&] { return a->state() == ConnectionState::kDisconnected; }));
  EXPECT_EQ(a->last_disconnect_cause(), DisconnectCause::kClientRequest);
}

// A room's members land on different network threads; every member must still see every write,
// in each writer's order, whether messages go out at once or are held for a send interval.
struct ThreadingCase {
  int io_threads;
  uint32_t send_interval_ms;
};

class NetworkThreadsTest : public RoomServiceTest,
                           public ::testing::WithParamInterface<ThreadingCase> {
 protected:
  // GetParam is valid here because SetUp calls this once the test object has its parameter.
  roomd::ServerSettings Settings() const override {
    roomd::ServerSettings s = test::TestServerSettings();
    s.io_threads = GetParam().io_threads;
    s.send_interval_ms = GetParam().send_interval_ms;
    return s;
  }
};

TEST_P(NetworkThreadsTest, EveryMemberSeesEveryWriteInOrder) {
  constexpr int kMembers = 8;
  constexpr int32_t kWrites = 3;
  std::vector<Client*> members;
  // seen[i][actor]: the values member i saw for that actor, in arrival order.
  std::vector<std::map<int32_t, std::vector<int32_t>>> seen(kMembers);
  for (int i = 0; i < kMembers; ++i) {
    Client& c = AddRoomClient("r");
    RoomCallbacks callbacks;
    // A second set of callbacks beside the recorder's, since the lines there leave out the values.
    // i is copied, as the loop variable is gone when the callback runs.
    callbacks.on_player_properties_changed = [&seen, i](const NetPlayer& p, const Properties& ch) {
      if (auto it = ch.find("n"); it != ch.end()) {
        seen[i][p.actor].push_back(it->second.GetOr<int32_t>(0));
      }
    };
    c->AddCallbacks(std::move(callbacks));
    members.push_back(&c);
  }
  // All must be in before the first write: a late joiner could get an early value as part of the
  // room's state and miss it as a change.
  ASSERT_TRUE(WaitFor([&] {
    return std::all_of(members.begin(), members.end(),
                       [](Client* c) { return (*c)->Players().size() == kMembers; });
  }));
  for (int32_t n = 1; n <= kWrites; ++n) {
    // Writes are not awaited one by one, so up to 8 x 3 = 24 of them can be under way together.
    for (Client* c : members) ASSERT_TRUE((*c)->SetLocalPlayerProperties({{"n", n}}));
  }
  const std::vector<int32_t> expected = {1, 2, 3};
  ASSERT_TRUE(WaitFor([&] {
    // A writer's own changes count as well: each of 8 members must record 3 values from 8 actors,
    // 192 in all.
    return std::all_of(seen.begin(), seen.end(), [&](const auto& by_actor) {
      return by_actor.size() == kMembers &&
             std::all_of(by_actor.begin(), by_actor.end(),
                         [&](const auto& entry) { return entry.second.size() == kWrites; });
    });
  }));
  for (const auto& by_actor : seen) {
    // Order is checked for each writer alone; how the writers' changes interleave is left open.
    for (const auto& [actor, values] : by_actor) EXPECT_EQ(values, expected) << "actor " << actor;
  }
}

// One network thread and then four, both sending at once, and four threads with messages held for
// 20 ms, so that several writes can fall into one interval.
INSTANTIATE_TEST_SUITE_P(Configurations, NetworkThreadsTest,
                         ::testing::Values(ThreadingCase{1, 0}, ThreadingCase{4, 0},
                                           ThreadingCase{4, 20}));

}  // namespace
}  // namespace eng::testing
