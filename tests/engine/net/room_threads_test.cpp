// Rooms spread over several room threads: the lobby lists them all, a session follows its
// room's thread without losing or reordering what it sends, and a server behind with its work
// refuses new clients.
#include <gtest/gtest.h>

#include "tests/engine/net/net_test_support.h"

namespace eng::testing {
namespace {

const RoomInfo* Listed(const RoomClient& c, const std::string& name) {
  for (const RoomInfo& r : c.RoomList()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

class RoomThreadsTest : public RoomServiceTest {
 protected:
  roomd::ServerSettings Settings() const override {
    roomd::ServerSettings s = test::TestServerSettings();
    s.logic_threads = 3;  // the rooms below go one to each thread: the fewest rooms gets the next
    return s;
  }
};

TEST_F(RoomThreadsTest, TheLobbyGathersTheRoomsOfEveryThread) {
  Client& watcher = AddLobbyClient();
  Client& a = AddRoomClient("a");
  Client& b = AddRoomClient("b");
  Client& c = AddRoomClient("c");
  ASSERT_TRUE(WaitFor([&] {
    return Listed(*watcher.client, "a") && Listed(*watcher.client, "b") &&
           Listed(*watcher.client, "c");
  }));
  EXPECT_EQ(host_.Counts().rooms, 3u);
  EXPECT_EQ(host_.Counts().connections, 4u);

  // A join on one thread and a leave on another both reach the list.
  Client& joiner = AddRoomClient("b");
  ASSERT_TRUE(c->LeaveRoom());
  ASSERT_TRUE(WaitFor([&] {
    const RoomInfo* listed = Listed(*watcher.client, "b");
    return listed && listed->player_count == 2 && !Listed(*watcher.client, "c");
  }));
  EXPECT_TRUE(b.recorder.Has("entered:2"));

  // The one who left plays on in a room of another thread.
  ASSERT_TRUE(WaitFor([&] { return c->state() == ConnectionState::kConnectedToMaster; }));
  ASSERT_TRUE(c->JoinRoom("a"));
  ASSERT_TRUE(WaitFor([&] { return c->InRoom() && a.recorder.Has("entered:2"); }));
  ASSERT_TRUE(c->SetLocalPlayerProperties({{"score", int32_t{7}}}));
  ASSERT_TRUE(WaitFor([&] { return a.recorder.Has("player_props:2"); }));
  EXPECT_EQ(host_.Counts().rooms, 2u);
  EXPECT_FALSE(joiner.recorder.Has("player_props:2")) << "another room's change";
}

TEST_F(RoomThreadsTest, RequestsSentRightBehindAJoinFollowTheSession) {
  RawPeer raw(host_.port());
  Track(&raw);
  ASSERT_TRUE(WaitFor([&] { return raw.connected; }));
  // One burst: whatever comes after the create reaches the room's thread, in order.
  raw.Authenticate();
  net::Message create = net::Request(net::Op::kCreateRoom);
  create.Set(net::Key::kRoomName, "r");
  raw.Send(create);
  net::Message props = net::Request(net::Op::kSetProperties);
  props.Set(net::Key::kTarget, int32_t{1});
  props.Set(net::Key::kProperties, NetMap{{"k", int32_t{1}}});
  raw.Send(props);
  net::Message nickname = net::Request(net::Op::kSetNickname);
  nickname.Set(net::Key::kNickname, "n");
  raw.Send(nickname);
  raw.Send(net::Request(net::Op::kLeaveRoom));
  raw.Send(net::Request(net::Op::kJoinLobby));
  ASSERT_TRUE(WaitFor([&] { return raw.ResponseTo(net::Op::kJoinLobby) != nullptr; }));

  std::vector<std::string> seen;
  for (const net::Message& m : raw.received) {
    const bool response = m.kind == net::MessageKind::kResponse;
    seen.push_back((response ? "r" : "e") + std::to_string(m.code) + ":" +
                   std::to_string(static_cast<int>(m.return_code)));
  }
  auto response = [](net::Op op) { return "r" + std::to_string(static_cast<int>(op)) + ":0"; };
  auto event = [](net::Ev ev) { return "e" + std::to_string(static_cast<int>(ev)) + ":0"; };
  const std::vector<std::string> expected = {response(net::Op::kAuthenticate),
                                             response(net::Op::kCreateRoom),
                                             event(net::Ev::kPropertiesChanged),
                                             response(net::Op::kSetNickname),
                                             event(net::Ev::kNicknameChanged),
                                             response(net::Op::kLeaveRoom),
                                             response(net::Op::kJoinLobby),
                                             event(net::Ev::kRoomList)};
  // A list update may follow: the room's close reaches the lobby after the client does.
  ASSERT_GE(seen.size(), expected.size());
  seen.resize(expected.size());
  EXPECT_EQ(seen, expected);
}

// A server that counts every thread as behind refuses new clients with a clear code and reason.
class BusyServerTest : public RoomServiceTest {
 protected:
  roomd::ServerSettings Settings() const override {
    roomd::ServerSettings s = test::TestServerSettings();
    s.logic_threads = 2;
    s.busy_lag_ms = 0;
    return s;
  }
};

TEST_F(BusyServerTest, NewClientsAreRefusedAsBusy) {
  RawPeer raw(host_.port());
  Track(&raw);
  ASSERT_TRUE(WaitFor([&] { return raw.connected; }));
  raw.Authenticate();
  ASSERT_TRUE(WaitFor([&] { return raw.disconnected; }));
  ASSERT_NE(raw.ResponseTo(net::Op::kAuthenticate), nullptr);
  EXPECT_EQ(raw.ResponseTo(net::Op::kAuthenticate)->return_code, net::ReturnCode::kServerBusy);
  EXPECT_EQ(raw.reason, static_cast<uint32_t>(net::DisconnectReason::kServerBusy));
  EXPECT_TRUE(WaitFor([&] { return host_.Counts().connections == 0; }));
}

}  // namespace
}  // namespace eng::testing
