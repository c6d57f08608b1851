#include "tools/roomhostile/attacks.h"

#include <enet/enet.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/enet_init.h"
#include "engine/net/protocol.h"

namespace roomhostile {
namespace {

using Clock = std::chrono::steady_clock;
using eng::net::Key;
using eng::net::Message;
using eng::net::Op;

constexpr size_t kPeersPerHost = 256;  // spread over sockets, so over the server's shards
constexpr int kFloodBatch = 64;        // pings per client per round
constexpr size_t kOversizedBytes = 100000;

std::vector<uint8_t> Encoded(const Message& m) {
  std::vector<uint8_t> bytes;
  eng::net::EncodeMessage(m, &bytes, nullptr);
  return bytes;
}

struct Link {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool authenticated = false;
  int rooms = 0;
};

class Swarm {
 public:
  Swarm(const AttackOptions& options) : options_(options) {
    Message auth = eng::net::Request(Op::kAuthenticate);
    auth.Set(Key::kAppVersion, "roomload");
    auth_ = Encoded(auth);
    Message ping = eng::net::Request(Op::kPing);
    ping.Set(Key::kClientTime, int64_t{0});
    ping_ = Encoded(ping);
  }
  ~Swarm() {
    for (ENetHost* host : hosts_) enet_host_destroy(host);
  }

  bool Open() {
    enet_address_set_host_ip(&server_, options_.server.c_str());
    server_.port = options_.port;
    ENetAddress local{};
    if (!options_.from.empty()) enet_address_set_host_ip(&local, options_.from.c_str());
    const size_t count = static_cast<size_t>(options_.clients);
    for (size_t i = 0; i < count; i += kPeersPerHost) {
      ENetHost* host = enet_host_create(options_.from.empty() ? nullptr : &local,
                                        kPeersPerHost, eng::net::kChannelCount, 0, 0);
      if (!host) return false;
      hosts_.push_back(host);
    }
    links_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      links_[i].host = hosts_[i / kPeersPerHost];
      Connect(i);
    }
    return true;
  }

  void Run() {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(options_.seconds));
    while (Clock::now() < end) {
      for (ENetHost* host : hosts_) Service(host);
      if (options_.attack == Attack::kFlood) Flood();
      for (ENetHost* host : hosts_) enet_host_flush(host);
    }
  }

  const AttackResult& result() const { return result_; }

 private:
  void Connect(size_t index) {
    Link& link = links_[index];
    link.authenticated = false;
    link.peer = enet_host_connect(link.host, &server_, eng::net::kChannelCount,
                                  eng::net::kProtocolVersion);
    if (!link.peer) return;
    link.peer->data = reinterpret_cast<void*>(index + 1);
    ++result_.connections;
  }

  void Send(Link& link, const std::vector<uint8_t>& bytes, uint32_t flags) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (enet_peer_send(link.peer, eng::net::kReliableChannel, packet) != 0) {
      enet_packet_destroy(packet);
      return;
    }
    ++result_.sent;
  }

  void Service(ENetHost* host) {
    ENetEvent event;
    while (enet_host_service(host, &event, 0) > 0) {
      const size_t index = reinterpret_cast<size_t>(event.peer->data);
      if (index == 0 || index > links_.size()) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        continue;
      }
      Link& link = links_[index - 1];
      if (event.type == ENET_EVENT_TYPE_CONNECT && options_.attack == Attack::kReconnect) {
        // Hangs up at once and dials again.
        enet_peer_disconnect_now(event.peer, 0);
        event.peer->data = nullptr;
        Connect(index - 1);
        continue;
      }
      if (event.type == ENET_EVENT_TYPE_CONNECT) OnConnected(link);
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        ++result_.dropped;
        event.peer->data = nullptr;
        Connect(index - 1);
      }
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        OnReceived(link, index - 1, *event.packet);
        enet_packet_destroy(event.packet);
      }
    }
  }

  void OnConnected(Link& link) {
    if (options_.attack != Attack::kIdle) Send(link, auth_, ENET_PACKET_FLAG_RELIABLE);
  }

  void OnReceived(Link& link, size_t index, const ENetPacket& packet) {
    std::vector<eng::net::MessageBytes> parts;
    eng::net::SplitPacket(packet.data, packet.dataLength, &parts, nullptr);
    for (const eng::net::MessageBytes& part : parts) OnMessage(link, index, part);
  }

  void OnMessage(Link& link, size_t index, const eng::net::MessageBytes& bytes) {
    Message m;
    if (!eng::net::DecodeMessage(bytes.data, bytes.size, &m, nullptr) ||
        m.kind != eng::net::MessageKind::kResponse) {
      return;
    }
    ++result_.answers;
    if (m.return_code != eng::net::ReturnCode::kOk) ++result_.refusals;
    if (m.code == static_cast<uint8_t>(Op::kAuthenticate) && !link.authenticated) {
      link.authenticated = true;
      return Authenticated(link, index);
    }
    if (m.code == static_cast<uint8_t>(Op::kCreateRoom) &&
        m.return_code == eng::net::ReturnCode::kOk) {
      ++result_.accepted;
    }
  }

  void Authenticated(Link& link, size_t index) {
    if (options_.attack == Attack::kRooms) {
      Message create = eng::net::Request(Op::kCreateRoom);
      create.Set(Key::kRoomName, "hold-" + std::to_string(index) + "-" +
                                     std::to_string(link.rooms++));
      Send(link, Encoded(create), ENET_PACKET_FLAG_RELIABLE);
    }
    if (options_.attack == Attack::kOversized) {
      Send(link, std::vector<uint8_t>(kOversizedBytes, 1), ENET_PACKET_FLAG_RELIABLE);
    }
  }

  // Unreliable, so that the attacker's own queue never holds it back.
  void Flood() {
    for (Link& link : links_) {
      if (!link.authenticated || !link.peer) continue;
      for (int i = 0; i < kFloodBatch; ++i) Send(link, ping_, 0);
    }
  }

  const AttackOptions& options_;
  ENetAddress server_{};
  std::vector<ENetHost*> hosts_;
  std::vector<Link> links_;
  std::vector<uint8_t> auth_;
  std::vector<uint8_t> ping_;
  AttackResult result_;
};

}  // namespace

bool ParseAttack(const std::string& name, Attack* out) {
  if (name == "flood") return *out = Attack::kFlood, true;
  if (name == "idle") return *out = Attack::kIdle, true;
  if (name == "rooms") return *out = Attack::kRooms, true;
  if (name == "oversized") return *out = Attack::kOversized, true;
  if (name == "reconnect") return *out = Attack::kReconnect, true;
  return false;
}

AttackResult RunAttack(const AttackOptions& options) {
  if (!eng::net::InitializeEnet()) return {};
  Swarm swarm(options);
  if (!swarm.Open()) {
    eng::Log::Error("roomhostile: cannot open the client sockets");
    return {};
  }
  swarm.Run();
  return swarm.result();
}

}  // namespace roomhostile
