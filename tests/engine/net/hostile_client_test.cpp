// Raw-protocol attacks on the room server: floods, idle connections, room hoarding, oversized
// and mistyped messages. Each must cost the attacker, never the honest players beside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/net_shard.h"
#include "tests/engine/net/net_test_support.h"

namespace eng::testing {
namespace {

using net::DisconnectReason;
using net::Key;
using net::Message;
using net::Op;
using net::ReturnCode;

uint32_t Reason(DisconnectReason reason) {
  return static_cast<uint32_t>(reason);
}

size_t RateLimited(const RawPeer& raw) {
  return std::count_if(raw.received.begin(), raw.received.end(), [](const Message& m) {
    return m.kind == net::MessageKind::kResponse && m.return_code == ReturnCode::kRateLimited;
  });
}

class HostileClientTest : public RoomServiceTest {
 protected:
  roomd::ServerSettings Settings() const override {
    roomd::ServerSettings s = test::TestServerSettings();
    s.ops_per_second = 20;
    s.ops_burst = 20;
    s.refusals_per_second = 20;
    s.refusals_burst = 100;
    s.max_unauthenticated = 8;
    s.max_unauthenticated_per_address = 4;
    s.max_rooms_per_address = 2;
    s.auth_timeout_ms = 60000;  // only the budgets make room here
    return s;
  }

  std::unique_ptr<RawPeer> Connected(const char* from = nullptr) {
    auto raw = std::make_unique<RawPeer>(host_.port(), net::kProtocolVersion, from);
    Track(raw.get());
    EXPECT_TRUE(WaitFor([&] { return raw->connected; }));
    return raw;
  }
  std::unique_ptr<RawPeer> Authenticated(const char* from = nullptr) {
    auto raw = Connected(from);
    raw->Authenticate();
    EXPECT_TRUE(WaitFor([&] { return raw->ResponseTo(Op::kAuthenticate) != nullptr; }));
    return raw;
  }
  // The honest pair still talks.
  void ExpectRoomWorks(Client& a, Client& b, const std::string& key) {
    ASSERT_TRUE(a->SetRoomProperties({{key, true}}));
    EXPECT_TRUE(WaitFor([&] { return b.recorder.Has("room_props " + key); })) << key;
  }
};

Message PingRequest(int64_t client_time = 1) {
  Message ping = net::Request(Op::kPing);
  ping.Set(Key::kClientTime, client_time);
  return ping;
}

bool Ponged(const RawPeer& raw, int64_t client_time) {
  return std::any_of(raw.received.begin(), raw.received.end(), [&](const Message& m) {
    const auto* time = m.Param<int64_t>(Key::kClientTime);
    return m.kind == net::MessageKind::kResponse && m.code == static_cast<uint8_t>(Op::kPing) &&
           m.return_code == ReturnCode::kOk && time && *time == client_time;
  });
}

TEST_F(HostileClientTest, FloodIsAnsweredOnceASecondThenDropped) {
  Client& a = AddRoomClient("r");
  Client& b = AddRoomClient("r");
  auto raw = Authenticated();
  for (int i = 0; i < 3000 && !raw->disconnected; ++i) {
    raw->Send(PingRequest());
    if (i % 100 == 0) ServiceAll();
  }
  ASSERT_TRUE(WaitFor([&] { return raw->disconnected; }));
  EXPECT_EQ(raw->reason, Reason(DisconnectReason::kFlooding));
  EXPECT_LE(RateLimited(*raw), 2u);
  EXPECT_LE(raw->ResponsesTo(Op::kPing), 20u + 2u);
  ExpectRoomWorks(a, b, "after_flood");
}

// One refusal answer in the whole test, however slowly the machine runs it.
class OverrunTest : public HostileClientTest {
 protected:
  roomd::ServerSettings Settings() const override {
    roomd::ServerSettings s = HostileClientTest::Settings();
    s.refusal_interval_ms = 600000;
    return s;
  }

  // Pings with `mark` until one is answered, again each tenth of a second while the budget
  // refuses it: it goes behind everything sent before, so by its answer the server has judged
  // all of that.
  bool PingThrough(RawPeer& raw, int64_t mark) {
    auto sent = std::chrono::steady_clock::time_point{};
    return WaitFor([&] {
      if (std::chrono::steady_clock::now() - sent >= std::chrono::milliseconds(100)) {
        raw.Send(PingRequest(mark));
        sent = std::chrono::steady_clock::now();
      }
      return Ponged(raw, mark);
    });
  }
};

TEST_F(OverrunTest, ShortOverrunIsRefusedOnceAndKept) {
  auto raw = Authenticated();
  for (int i = 0; i < 60; ++i) raw->Send(PingRequest());
  ASSERT_TRUE(WaitFor([&] { return raw->ResponsesTo(Op::kPing) >= 20 && RateLimited(*raw) >= 1; }));
  ASSERT_TRUE(PingThrough(*raw, 2));
  EXPECT_FALSE(raw->disconnected);
  EXPECT_EQ(RateLimited(*raw), 1u);
}

// Idle connections from one address, and from the honest client's own address, take only
// their budget: the oldest make room for newcomers.
TEST_F(HostileClientTest, IdleConnectionsCannotLockOut) {
  for (const char* from : {"127.0.0.2", "127.0.0.1"}) {
    std::vector<std::unique_ptr<RawPeer>> crowd;
    for (int i = 0; i < 24; ++i) crowd.push_back(Connected(from));
    auto open = [&] {
      return std::count_if(crowd.begin(), crowd.end(),
                           [](const auto& raw) { return !raw->disconnected; });
    };
    // The evicted hear of it a little later.
    EXPECT_TRUE(WaitFor([&] { return host_.Counts().unauthenticated <= 8u && open() <= 4; }))
        << from << ": " << host_.Counts().unauthenticated << " waiting, " << open() << " open";
    Client& honest = AddRoomClient(std::string("after ") + from);
    EXPECT_TRUE(honest->InRoom()) << from;
    raw_peers_.clear();
  }
}

TEST_F(HostileClientTest, RoomsPerAddressAreBoundedAndTheRefusalSaysWhy) {
  AddRoomClient("one");
  AddRoomClient("two");
  Client& third = AddClient();
  std::string why;
  RoomCallbacks callbacks;
  callbacks.on_create_room_failed = [&](ReturnCode, const std::string& message) { why = message; };
  third->AddCallbacks(callbacks);
  ASSERT_TRUE(third->CreateRoom("three", {}));
  ASSERT_TRUE(WaitFor([&] {
    return third.recorder.Has("create_failed:" +
                              std::to_string(static_cast<int>(ReturnCode::kLimitExceeded)));
  }));
  EXPECT_NE(why.find("address"), std::string::npos) << why;

  // Another address still creates rooms.
  auto other = Authenticated("127.0.0.2");
  Message create = net::Request(Op::kCreateRoom);
  create.Set(Key::kRoomName, "elsewhere");
  other->Send(create);
  ASSERT_TRUE(WaitFor([&] { return other->ResponseTo(Op::kCreateRoom) != nullptr; }));
  EXPECT_EQ(other->ResponseTo(Op::kCreateRoom)->return_code, ReturnCode::kOk);
}

TEST_F(HostileClientTest, OversizedMessagesCloseWithTooLarge) {
  Client& a = AddRoomClient("r");
  Client& b = AddRoomClient("r");
  for (size_t size : {size_t{40000}, size_t{100000}, size_t{1} << 20}) {
    auto raw = Authenticated();
    raw->SendBytes(std::vector<uint8_t>(size, 1));
    ASSERT_TRUE(WaitFor([&] { return raw->disconnected; })) << size;
    EXPECT_EQ(raw->reason, Reason(DisconnectReason::kMessageTooLarge)) << size;
    raw_peers_.clear();
  }
  ExpectRoomWorks(a, b, "after_oversized");
}

TEST_F(HostileClientTest, MistypedOptionalParametersAreInvalid) {
  struct Case {
    const char* what;
    Op op;
    Key key;
    NetValue value;
  };
  const std::vector<Case> cases = {
      {"create: open as a string", Op::kCreateRoom, Key::kOpen, NetValue("yes")},
      {"create: visible as an int", Op::kCreateRoom, Key::kVisible, NetValue(int32_t{1})},
      {"create: max players as a string", Op::kCreateRoom, Key::kMaxPlayers, NetValue("8")},
      {"join: create if missing as an int", Op::kJoinRoom, Key::kCreateIfMissing,
       NetValue(int32_t{1})},
      {"set room: open as an int", Op::kSetProperties, Key::kOpen, NetValue(int32_t{0})},
      {"ping: client time as a string", Op::kPing, Key::kClientTime, NetValue("now")},
  };
  auto raw = Authenticated();
  Message own_room = net::Request(Op::kCreateRoom);
  own_room.Set(Key::kRoomName, "mine");
  raw->Send(own_room);
  ASSERT_TRUE(WaitFor([&] { return raw->ResponseTo(Op::kCreateRoom) != nullptr; }));
  for (const Case& c : cases) {
    raw->received.clear();
    Message m = net::Request(c.op);
    m.Set(Key::kRoomName, "mistyped");
    m.Set(Key::kTarget, int32_t{0});
    m.Set(c.key, c.value);
    if (c.op == Op::kCreateRoom || c.op == Op::kJoinRoom) {
      raw->Send(net::Request(Op::kLeaveRoom));
    }
    raw->Send(m);
    ASSERT_TRUE(WaitFor([&] { return raw->ResponseTo(c.op) != nullptr; })) << c.what;
    EXPECT_EQ(raw->ResponseTo(c.op)->return_code, ReturnCode::kInvalidRequest) << c.what;
    if (c.op == Op::kCreateRoom || c.op == Op::kJoinRoom) {
      raw->received.clear();  // the answer awaited next is the new room's, not the refusal
      raw->Send(own_room);
      ASSERT_TRUE(WaitFor([&] { return raw->ResponseTo(Op::kCreateRoom) != nullptr; }));
      EXPECT_EQ(raw->ResponseTo(Op::kCreateRoom)->return_code, ReturnCode::kOk) << c.what;
    }
  }
  // Sixteen operations in all: within the burst of twenty, so no answer is a rate refusal.
}

TEST_F(HostileClientTest, AVersionsLobbyGoesWithItsLastClient) {
  ASSERT_TRUE(WaitFor([&] { return host_.Counts().partitions == 0; }));
  {
    std::vector<std::unique_ptr<RawPeer>> clients;
    for (int i = 0; i < 3; ++i) {
      clients.push_back(Connected());
      clients.back()->Authenticate("version " + std::to_string(i));
    }
    ASSERT_TRUE(WaitFor([&] { return host_.Counts().partitions == 3; }));
    for (auto& raw : clients) raw->Close();
    raw_peers_.clear();
  }
  EXPECT_TRUE(WaitFor([&] { return host_.Counts().partitions == 0; }));
}

class FullServerTest : public RoomServiceTest {
 protected:
  roomd::ServerSettings Settings() const override {
    roomd::ServerSettings s = test::TestServerSettings();
    s.max_clients = 2;
    return s;
  }
};

// Only authenticated clients fill the server; the refusal comes when a third authenticates.
TEST_F(FullServerTest, AuthenticatedClientsFillTheServer) {
  AddClient();
  AddClient();
  RawPeer raw(host_.port());
  Track(&raw);
  ASSERT_TRUE(WaitFor([&] { return raw.connected; }));
  // The server has taken it in as a session: a refusal at the door would have come first.
  ASSERT_TRUE(WaitFor([&] { return raw.disconnected || host_.Counts().unauthenticated == 1; }));
  EXPECT_FALSE(raw.disconnected);
  raw.Authenticate();
  ASSERT_TRUE(WaitFor([&] { return raw.disconnected; }));
  EXPECT_EQ(raw.reason, Reason(DisconnectReason::kServerFull));
}

class SlowClientTest : public HostileClientTest {
 protected:
  roomd::ServerSettings Settings() const override {
    roomd::ServerSettings s = test::TestServerSettings();
    s.ops_per_second = 5000;
    s.ops_burst = 5000;
    s.max_outgoing_bytes_per_client = 256 << 10;  // far above what the honest pair lets wait
    s.peer_timeout_ms = 60000;       // only the backlog closes the stalled reader
    s.connections_per_second = 0.2;  // the burst, and one more each five seconds
    s.connections_burst = 6;
    return s;
  }
};

// A room member that stops reading costs the server no more than its backlog limit.
TEST_F(SlowClientTest, AReaderThatStallsIsDropped) {
  Client& a = AddRoomClient("r");
  Client& b = AddRoomClient("r");
  auto stalled = Authenticated();
  Message join = net::Request(Op::kJoinRoom);
  join.Set(Key::kRoomName, "r");
  stalled->Send(join);
  ASSERT_TRUE(WaitFor([&] { return stalled->ResponseTo(Op::kJoinRoom) != nullptr; }));
  raw_peers_.clear();  // from here on it reads nothing and acknowledges nothing
  const std::string filler(900, 'x');
  auto changes_seen = [&] {
    return std::count_if(b.recorder.lines.begin(), b.recorder.lines.end(),
                         [](const std::string& line) { return line.starts_with("room_props"); });
  };
  for (int i = 0; i < 3000 && host_.Counts().connections > 2; ++i) {
    ASSERT_TRUE(a->SetRoomProperties({{"k" + std::to_string(i % 32), filler}}));
    // The honest pair keeps up, so that only the stalled reader's backlog grows.
    if (i % 10 == 0) ASSERT_TRUE(WaitFor([&] { return changes_seen() > i; })) << i;
  }
  EXPECT_TRUE(WaitFor([&] { return host_.Counts().connections == 2; }));
  ExpectRoomWorks(a, b, "after_stall");
}

// Connections from one address past its burst are refused at once; other addresses connect.
TEST_F(SlowClientTest, ReconnectingInALoopIsRefused) {
  int refused = 0;
  for (int i = 0; i < 12; ++i) {
    RawPeer raw(host_.port(), net::kProtocolVersion, "127.0.0.2");
    Track(&raw);
    EXPECT_TRUE(WaitFor([&] { return raw.connected; }));
    // One let in answers the authentication; one refused is closed at once instead.
    raw.Authenticate();
    EXPECT_TRUE(
        WaitFor([&] { return raw.disconnected || raw.ResponseTo(Op::kAuthenticate) != nullptr; }));
    if (raw.disconnected && raw.reason == Reason(DisconnectReason::kFlooding)) ++refused;
    raw.Close();
    raw_peers_.clear();
  }
  EXPECT_GE(refused, 5);
  Client& honest = AddRoomClient("honest");
  EXPECT_TRUE(honest->InRoom());
}

roomd::LinkEvent Received(uint64_t link, size_t bytes) {
  return roomd::LinkEvent{roomd::LinkEvent::Type::kReceive, link, 0, 0,
                          std::vector<uint8_t>(bytes, 0), nullptr};
}

TEST(LinkEventQueueTest, BoundsEachLinkAndTheTotal) {
  roomd::LinkEventQueue queue({3, 100, 150});
  std::vector<roomd::LinkEvent> events = {Received(1, 10), Received(1, 10), Received(1, 10),
                                          Received(1, 10), Received(2, 90),  Received(3, 80),
                                          roomd::LinkEvent{roomd::LinkEvent::Type::kDisconnect,
                                                           1, 0, 0, {}, nullptr}};
  std::vector<uint64_t> over;
  queue.Push(&events, &over);
  EXPECT_EQ(over, (std::vector<uint64_t>{1, 3}));  // link 1 per link, link 3 in total
  std::vector<roomd::LinkEvent> taken;
  queue.Take(&taken, 0);
  EXPECT_EQ(taken.size(), 5u);  // three of link 1, link 2, and the disconnect

  // Taking empties the counts.
  events = {Received(3, 80)};
  over.clear();
  queue.Push(&events, &over);
  EXPECT_TRUE(over.empty());
}

// One network thread on its own, with no room thread taking its events: what it lets through
// is what it alone decides.
class NetShardTest : public ::testing::Test {
 protected:
  static constexpr double kBurst = 20;

  void SetUp() override {
    ASSERT_TRUE(net::InitializeEnet());
    roomd::ShardSettings settings;
    settings.peers = 8;
    settings.max_packet_bytes = 64 << 10;
    settings.max_message_bytes = 16 << 10;
    settings.messages_per_second = 1;
    settings.messages_burst = kBurst;
    Tune(&settings);
    shard_ = std::make_unique<roomd::NetShard>(0, settings, &events_, &gate_);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    ASSERT_TRUE(shard_->Open(address, false));
    shard_->StartThread();
  }
  void TearDown() override { shard_->Close(); }
  virtual void Tune(roomd::ShardSettings*) {}

  // Services the peers until `done` holds or the time runs out (generous, as above).
  bool WaitFor(const std::function<bool()>& done, std::vector<RawPeer*> peers) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      for (RawPeer* peer : peers) peer->Service();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The messages the network thread has let through so far.
  size_t ReceivedMessages() {
    std::vector<roomd::LinkEvent> taken;
    events_.Take(&taken, 0);
    received_ += std::count_if(taken.begin(), taken.end(), [](const roomd::LinkEvent& e) {
      return e.type == roomd::LinkEvent::Type::kReceive;
    });
    return received_;
  }

  // The link of the first connection that has arrived.
  uint64_t ConnectedLink() {
    std::vector<roomd::LinkEvent> taken;
    events_.Take(&taken, 0);
    for (const roomd::LinkEvent& e : taken) {
      if (e.type == roomd::LinkEvent::Type::kConnect) return e.link;
    }
    return 0;
  }

  size_t received_ = 0;

  roomd::LinkEventQueue events_;
  roomd::ConnectionGate gate_{0.001, 2};
  std::unique_ptr<roomd::NetShard> shard_;
};

// A message in many fragments counts once; a flood past the budget is closed by the network
// thread itself, and only its budget reaches the room thread.
TEST_F(NetShardTest, AFloodIsCutAtItsBudgetAndFragmentsCountOnce) {
  RawPeer raw(shard_->port());
  ASSERT_TRUE(WaitFor([&] { return raw.connected; }, {&raw}));
  const std::vector<uint8_t> large(10000, 7);  // eight fragments
  for (int i = 0; i < kBurst / 2; ++i) raw.SendBytes(large);
  // Counted by the fragment, the budget would close the link before the last of them.
  ASSERT_TRUE(
      WaitFor([&] { return ReceivedMessages() == kBurst / 2 || raw.disconnected; }, {&raw}));
  EXPECT_FALSE(raw.disconnected);
  EXPECT_EQ(ReceivedMessages(), kBurst / 2);

  for (int i = 0; i < 200 && !raw.disconnected; ++i) {
    raw.Send(PingRequest());
    raw.Service();
  }
  ASSERT_TRUE(WaitFor([&] { return raw.disconnected; }, {&raw}));
  EXPECT_EQ(raw.reason, Reason(DisconnectReason::kFlooding));
  EXPECT_LE(ReceivedMessages(), kBurst + 2);
}

roomd::LinkCommand SendCommand(uint64_t link, uint8_t channel, int32_t actor, size_t padding = 0) {
  Message m = net::Event(net::Ev::kPlayerLeft);
  m.Set(Key::kActor, actor);
  if (padding > 0) m.Set(Key::kNickname, std::string(padding, 'x'));
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  EXPECT_TRUE(net::EncodeMessage(m, bytes.get(), nullptr));
  return {roomd::LinkCommand::Type::kSend, link, channel, ENET_PACKET_FLAG_RELIABLE,
          std::move(bytes)};
}

std::vector<int32_t> Actors(const RawPeer& raw) {
  std::vector<int32_t> actors;
  for (const Message& m : raw.received) actors.push_back(*m.Param<int32_t>(Key::kActor));
  return actors;
}

// What one peer gets in one send leaves in batches of neighbours on one channel, in the order
// it was sent across channels too; a message too long for a batch goes alone, and a disconnect
// comes after all of it.
TEST_F(NetShardTest, APeersMessagesLeaveInBatchesInTheirOrder) {
  RawPeer raw(shard_->port());
  ASSERT_TRUE(WaitFor([&] { return raw.connected; }, {&raw}));
  uint64_t link = 0;
  ASSERT_TRUE(WaitFor([&] { return (link = ConnectedLink()) != 0; }, {&raw}));
  std::vector<roomd::LinkCommand> commands = {
      SendCommand(link, net::kReliableChannel, 1),
      SendCommand(link, net::kReliableChannel, 2),
      SendCommand(link, net::kStreamChannel, 11),
      SendCommand(link, net::kStreamChannel, 12),
      SendCommand(link, net::kReliableChannel, 3, 2000),
      SendCommand(link, net::kReliableChannel, 4),
      {roomd::LinkCommand::Type::kDisconnect, link, 0,
       static_cast<uint32_t>(DisconnectReason::kServerShutdown), nullptr},
      SendCommand(link, net::kReliableChannel, 5),
  };
  shard_->Post(&commands);
  ASSERT_TRUE(WaitFor([&] { return raw.disconnected; }, {&raw}));
  EXPECT_EQ(raw.reason, Reason(DisconnectReason::kServerShutdown));
  EXPECT_EQ(Actors(raw), (std::vector<int32_t>{1, 2, 11, 12, 3, 4}));
  // [1 2], [11 12], 3 alone, 4 alone.
  EXPECT_EQ(raw.packets, 4u);
}

// A network thread that counts as busy (here at any load) sends on a beat: messages handed to
// it one by one leave together at the end of the beat, in their order.
class BusyNetShardTest : public NetShardTest {
 protected:
  static constexpr uint32_t kBeatMs = 1000;  // far longer than the three hand-overs take
  void Tune(roomd::ShardSettings* settings) override {
    settings->max_load_hold_ms = kBeatMs;
    settings->load_hold_from = 0;
    settings->load_hold_full = 0;
  }
};

TEST_F(BusyNetShardTest, MessagesHandedOverApartLeaveTogetherOnTheBeat) {
  RawPeer raw(shard_->port());
  ASSERT_TRUE(WaitFor([&] { return raw.connected; }, {&raw}));
  uint64_t link = 0;
  ASSERT_TRUE(WaitFor([&] { return (link = ConnectedLink()) != 0; }, {&raw}));
  ASSERT_TRUE(WaitFor([&] { return shard_->load_hold_ms() == kBeatMs; }, {&raw}));
  for (int32_t actor : {1, 2, 3}) {
    std::vector<roomd::LinkCommand> one = {SendCommand(link, net::kReliableChannel, actor)};
    shard_->Post(&one);
  }
  ASSERT_TRUE(WaitFor([&] { return raw.received.size() == 3; }, {&raw}));
  EXPECT_EQ(Actors(raw), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(raw.packets, 1u);
}

// Dials past an address's budget are not answered; another address still connects.
TEST_F(NetShardTest, DialsPastTheAddressBudgetAreNotAnswered) {
  RawPeer first(shard_->port(), net::kProtocolVersion, "127.0.0.2");
  RawPeer second(shard_->port(), net::kProtocolVersion, "127.0.0.2");
  ASSERT_TRUE(WaitFor([&] { return first.connected && second.connected; }, {&first, &second}));
  RawPeer third(shard_->port(), net::kProtocolVersion, "127.0.0.2");
  RawPeer other(shard_->port(), net::kProtocolVersion, "127.0.0.3");
  // The wait services the third first, so its dial goes out first, and the network thread
  // judges dials in the order they come: once the other is in, an answer to the third would be
  // waiting for it already.
  ASSERT_TRUE(WaitFor([&] { return other.connected; }, {&third, &other}));
  third.Service();
  EXPECT_FALSE(third.connected);
}

}  // namespace
}  // namespace eng::testing
