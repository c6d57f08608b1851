/*
 * Runs a room server inside the test process, connects clients to it over loopback and lets a test
 * wait for what they report. The fixture starts the server before each test, its Add helpers
 * connect clients and wait for the wanted state, and client callbacks append lines to a recorder.
 * WaitFor and Settle drive it all: a tracked raw peer reads the network while one of them services
 * it. It must be untracked before it is destroyed if the test waits again, because the fixture
 * keeps a plain pointer.
 */
#pragma once
// Loopback helpers for the room-service tests: an in-process server, recorded client
// callbacks and a raw ENet peer that can send anything.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/enet_init.h"
#include "engine/net/protocol.h"
#include "engine/net/room_client.h"
#include "server/local_host.h"
#include "tests/harness_net/test_server_settings.h"

namespace eng::testing {

// Records every callback of one client as a short line, in order.
struct Recorder {
  std::vector<std::string> lines;

  // The lambdas capture this, so the recorder must stay at its address for as long as the client
  // can call back.
  RoomCallbacks Callbacks() {
    RoomCallbacks c;
    c.on_connected = [this] { lines.push_back("connected"); };
    c.on_joined_lobby = [this] { lines.push_back("joined_lobby"); };
    c.on_room_list_updated = [this] { lines.push_back("list"); };
    c.on_room_created = [this] { lines.push_back("created"); };
    c.on_create_room_failed = [this](net::ReturnCode code, const std::string&) {
      lines.push_back("create_failed:" + std::to_string(static_cast<int>(code)));
    };
    c.on_joined_room = [this] { lines.push_back("joined"); };
    c.on_join_room_failed = [this](net::ReturnCode code, const std::string&) {
      lines.push_back("join_failed:" + std::to_string(static_cast<int>(code)));
    };
    c.on_left_room = [this] { lines.push_back("left"); };
    c.on_player_entered = [this](const NetPlayer& p) {
      lines.push_back("entered:" + std::to_string(p.actor));
    };
    c.on_player_left = [this](const NetPlayer& p) {
      lines.push_back("player_left:" + std::to_string(p.actor));
    };
    c.on_master_switched = [this](const NetPlayer& p) {
      lines.push_back("master:" + std::to_string(p.actor));
    };
    c.on_disconnected = [this](DisconnectCause cause) {
      lines.push_back(std::string("disconnected:") + DisconnectCauseName(cause));
    };
    c.on_room_properties_changed = [this](const Properties& change) {
      std::string line = "room_props";
      // Keys come out in the map's order and values are left out: a change sent as l, fb, v reads
      // "room_props fb l v".
      for (const auto& [key, value] : change) line += " " + key;
      lines.push_back(line);
    };
    c.on_player_properties_changed = [this](const NetPlayer& p, const Properties&) {
      lines.push_back("player_props:" + std::to_string(p.actor));
    };
    c.on_operation_failed = [this](net::Op op, net::ReturnCode code, const std::string&) {
      lines.push_back("failed:" + std::to_string(static_cast<int>(op)) + ":" +
                      std::to_string(static_cast<int>(code)));
    };
    return c;
  }

  bool Has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// A peer that speaks ENet but none of the client's rules.
class RawPeer {
 public:
  // `from` binds the peer to another loopback address (127.0.0.2 ...), as another machine.
  explicit RawPeer(uint16_t port, uint32_t protocol = net::kProtocolVersion,
                   const char* from = nullptr) {
    net::InitializeEnet();
    ENetAddress local{};
    if (from) enet_address_set_host_ip(&local, from);
    host_ = enet_host_create(from ? &local : nullptr, 1, net::kChannelCount, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    // Only starts the connection; the handshake goes on in Service, and ENet refuses a send before
    // it is done. The protocol number travels as the connect data, so the server can judge it
    // before any message.
    peer_ = enet_host_connect(host_, &address, net::kChannelCount, protocol);
  }
  ~RawPeer() {
    // Destroying the host frees its peer too. After Vanish the host is already gone and the
    // pointer null.
    if (host_) enet_host_destroy(host_);
  }

  void Service() {
    ENetEvent event;
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      // ENet reports a failed connection attempt this way too, so disconnected can be set while
      // connected is not.
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        disconnected = true;
        reason = event.data;
      }
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        ++packets;
        std::vector<net::MessageBytes> parts;
        // The part of a plain packet points into the packet's own memory, so the packet is
        // destroyed only after decoding. Parts that do not decode are dropped, though the packet
        // was counted.
        net::SplitPacket(event.packet->data, event.packet->dataLength, &parts, nullptr);
        for (const net::MessageBytes& part : parts) {
          net::Message m;
          if (net::DecodeMessage(part.data, part.size, &m, nullptr)) received.push_back(std::move(m));
        }
        enet_packet_destroy(event.packet);
      }
    }
  }
  void SendBytes(const std::vector<uint8_t>& bytes) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // A peer the server has closed takes nothing, and the packet stays ours.
    if (enet_peer_send(peer_, net::kReliableChannel, packet) < 0) enet_packet_destroy(packet);
    enet_host_flush(host_);
  }
  void Send(const net::Message& m) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(net::EncodeMessage(m, &bytes, nullptr));
    SendBytes(bytes);
  }
  void Authenticate(const std::string& version = "1.0") {
    net::Message m = net::Request(net::Op::kAuthenticate);
    m.Set(net::Key::kAppVersion, version);
    Send(m);
  }
  size_t ResponsesTo(net::Op op) const {
    return std::count_if(received.begin(), received.end(), [op](const net::Message& m) {
      return m.kind == net::MessageKind::kResponse && m.code == static_cast<uint8_t>(op);
    });
  }
  // The last response to `op`, or null.
  const net::Message* ResponseTo(net::Op op) const {
    // The pointer leads into received and may dangle once a later Service appends. An older answer
    // counts too, so a second wait on the same op is met at once.
    for (auto it = received.rbegin(); it != received.rend(); ++it) {
      if (it->kind == net::MessageKind::kResponse && it->code == static_cast<uint8_t>(op)) {
        return &*it;
      }
    }
    return nullptr;
  }
  // Tells the server at once that the connection is gone.
  void Close() {
    enet_peer_disconnect_now(peer_, static_cast<uint32_t>(net::DisconnectReason::kClientRequest));
    enet_host_flush(host_);
  }
  // Forgets the connection without telling the server, as a killed process would.
  void Vanish() {
    // A reset sends nothing, so the server finds out by its own timeout. With the host gone,
    // nothing may be sent through this object afterwards.
    enet_peer_reset(peer_);
    enet_host_destroy(host_);
    host_ = nullptr;
  }

  bool connected = false;
  bool disconnected = false;
  uint32_t reason = 0;
  size_t packets = 0;  // a batch counts once
  std::vector<net::Message> received;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
};

class RoomServiceTest : public ::testing::Test {
 protected:
  void StartServer(roomd::ServerSettings settings = test::TestServerSettings()) {
    // Port 0 lets the system choose a free port, which host_.port() then gives to the clients.
    settings.port = 0;
    ASSERT_TRUE(host_.Start(settings));
  }
  // Settings runs here and not in a constructor, so a derived fixture's override is used. If the
  // start fails, gtest skips the test body.
  void SetUp() override { StartServer(Settings()); }
  virtual roomd::ServerSettings Settings() const { return test::TestServerSettings(); }

  struct Client {
    std::unique_ptr<RoomClient> client;
    Recorder recorder;
    RoomClient* operator->() { return client.get(); }
  };

  // Each entry lives on the heap, so the returned reference and the address its recorder callbacks
  // captured stay good while clients_ grows.
  Client& AddClient(const std::string& version = "1.0", const std::string& nickname = "") {
    auto entry = std::make_unique<Client>();
    RoomClientSettings settings;
    settings.ping_interval_ms = 100;
    entry->client = std::make_unique<RoomClient>(settings);
    entry->client->AddCallbacks(entry->recorder.Callbacks());
    if (!nickname.empty()) entry->client->SetNickname(nickname);
    // ASSERT needs a void function, so these helpers use EXPECT and go on after a failure.
    EXPECT_TRUE(entry->client->Connect("127.0.0.1", host_.port(), version));
    clients_.push_back(std::move(entry));
    Client& added = *clients_.back();
    EXPECT_TRUE(WaitFor([&] { return added->IsConnectedAndReady(); }));
    return added;
  }
  Client& AddLobbyClient(const std::string& version = "1.0") {
    Client& c = AddClient(version);
    EXPECT_TRUE(c->JoinLobby());
    EXPECT_TRUE(WaitFor([&] { return c->InLobby() && c.recorder.Has("list"); }));
    return c;
  }
  // The first call for a name creates the room, and its options apply. As each call waits for
  // entry, actor numbers follow the call order: 1, then 2.
  Client& AddRoomClient(const std::string& room, RoomOptions options = {}) {
    Client& c = AddClient();
    EXPECT_TRUE(c->JoinOrCreateRoom(room, options));
    EXPECT_TRUE(WaitFor([&] { return c->InRoom(); }));
    return c;
  }

  void ServiceAll() {
    for (auto& c : clients_) c->client->Service();
    for (RawPeer* raw : raw_peers_) raw->Service();
  }
  // Services everything until `done` holds or the time runs out.
  // Generous: a sanitizer build under a parallel test run can be slow to hear of a change, and
  // a wait that is met returns at once.
  bool WaitFor(const std::function<bool()>& done, int timeout_ms = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
      ServiceAll();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Services everything for a while (to show that something does not happen).
  void Settle(int ms = 100) {
    // The condition never holds, so this runs for the full time.
    WaitFor([] { return false; }, ms);
  }
  void Track(RawPeer* raw) { raw_peers_.push_back(raw); }

  roomd::LocalHost host_;
  std::vector<std::unique_ptr<Client>> clients_;
  std::vector<RawPeer*> raw_peers_;
};

}  // namespace eng::testing
