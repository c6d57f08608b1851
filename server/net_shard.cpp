#include "server/net_shard.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/net/enet_init.h"
#include "engine/net/protocol.h"

namespace roomd {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxEventsPerService = 4096;
constexpr uint32_t kIdleWaitMs = 5;
constexpr int kSocketBufferBytes = 4 << 20;

uint64_t LinkOf(const ENetPeer* peer) {
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(peer->data));
}

}  // namespace

void LinkEventQueue::Push(std::vector<LinkEvent>* events) {
  {
    std::lock_guard lock(mutex_);
    if (events_.empty()) {
      events_.swap(*events);
    } else {
      std::move(events->begin(), events->end(), std::back_inserter(events_));
    }
  }
  events->clear();
  ready_.notify_one();
}

void LinkEventQueue::Take(std::vector<LinkEvent>* out, uint32_t timeout_ms) {
  std::unique_lock lock(mutex_);
  if (events_.empty() && timeout_ms > 0) {
    ready_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                    [this] { return !events_.empty(); });
  }
  if (out->empty()) {
    out->swap(events_);
  } else {
    std::move(events_.begin(), events_.end(), std::back_inserter(*out));
  }
  events_.clear();
}

NetShard::NetShard(int index, ShardSettings settings, LinkEventQueue* events)
    : index_(index), settings_(settings), events_(events) {}

NetShard::~NetShard() {
  Close();
}

bool NetShard::Open(const ENetAddress& address, bool share) {
  host_ = enet_host_create(nullptr, settings_.peers, eng::net::kChannelCount, 0, 0);
  if (!host_) return false;
  const int one = 1;
  if ((share && setsockopt(host_->socket, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0) ||
      enet_socket_bind(host_->socket, &address) != 0) {
    enet_host_destroy(host_);
    host_ = nullptr;
    return false;
  }
  enet_socket_get_address(host_->socket, &host_->address);
  port_ = host_->address.port;
  // Somewhat larger than the server's limit, so that an oversized message reaches the server
  // and closes its sender's connection; ENet itself drops anything beyond.
  host_->maximumPacketSize = settings_.max_packet_bytes;
  // Bursts of acknowledgements from thousands of peers overflow the default socket buffers.
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
  return true;
}

void NetShard::StartThread() {
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
}

void NetShard::Close() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (host_) enet_host_destroy(host_);
  host_ = nullptr;
  peers_.clear();
}

void NetShard::Post(std::vector<LinkCommand>* commands) {
  std::lock_guard lock(commands_mutex_);
  if (commands_.empty()) {
    commands_.swap(*commands);
  } else {
    std::move(commands->begin(), commands->end(), std::back_inserter(commands_));
  }
  commands->clear();
}

void NetShard::Run() {
  const auto interval = std::chrono::milliseconds(settings_.send_interval_ms);
  std::vector<LinkEvent> out;
  auto next_send = Clock::now();
  while (!stop_.load(std::memory_order_relaxed)) {
    auto now = Clock::now();
    if (now >= next_send) {
      Apply();
      enet_host_flush(host_);
      next_send = std::max(next_send + interval, now);
    }
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(next_send - Clock::now()).count();
    Service(static_cast<uint32_t>(std::clamp<int64_t>(wait, 1, kIdleWaitMs)), &out);
    if (!out.empty()) events_->Push(&out);
    UpdateCounters();
  }
}

void NetShard::Service(uint32_t timeout_ms, std::vector<LinkEvent>* out) {
  ENetEvent event;
  int handled = 0;
  int result = enet_host_service(host_, &event, timeout_ms);
  while (result > 0 && handled++ < kMaxEventsPerService) {
    Handle(event, out);
    result = enet_host_check_events(host_, &event);
  }
}

void NetShard::Handle(const ENetEvent& event, std::vector<LinkEvent>* out) {
  ENetPeer* peer = event.peer;
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      const uint64_t link = (next_serial_++ << 8) | static_cast<uint64_t>(index_);
      peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(link));
      peers_.emplace(link, peer);
      const uint32_t timeout = std::max<uint32_t>(settings_.peer_timeout_ms, 100);
      enet_peer_timeout(peer, 0, timeout, timeout);
      enet_peer_ping_interval(peer, std::min<uint32_t>(500, timeout / 4));
      eng::net::KeepFullThrottle(peer);
      out->push_back(LinkEvent{LinkEvent::Type::kConnect, link, event.data, {}});
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
      if (peer->data) {
        const uint64_t link = LinkOf(peer);
        peers_.erase(link);
        peer->data = nullptr;
        out->push_back(LinkEvent{LinkEvent::Type::kDisconnect, link, 0, {}});
      }
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      if (peer->data) {
        const ENetPacket& packet = *event.packet;
        out->push_back(
            LinkEvent{LinkEvent::Type::kReceive, LinkOf(peer), 0,
                      std::vector<uint8_t>(packet.data, packet.data + packet.dataLength)});
      }
      enet_packet_destroy(event.packet);
      break;
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

void NetShard::Apply() {
  {
    std::lock_guard lock(commands_mutex_);
    applying_.swap(commands_);
  }
  // A message for several peers of this shard becomes one packet they share.
  ENetPacket* packet = nullptr;
  const std::vector<uint8_t>* source = nullptr;
  uint32_t flags = 0;
  auto release = [&packet] {
    if (packet && packet->referenceCount == 0) enet_packet_destroy(packet);
    packet = nullptr;
  };
  for (const LinkCommand& command : applying_) {
    auto it = peers_.find(command.link);
    if (it == peers_.end()) continue;
    if (command.type == LinkCommand::Type::kDisconnect) {
      // Disconnecting drops the peer's queue, which may free the packet being shared.
      release();
      enet_peer_disconnect(it->second, command.value);
      continue;
    }
    if (!packet || source != command.bytes.get() || flags != command.value) {
      release();
      source = command.bytes.get();
      flags = command.value;
      packet = enet_packet_create(source->data(), source->size(), command.value);
      if (!packet) continue;
    }
    enet_peer_send(it->second, command.channel, packet);
  }
  release();
  applying_.clear();
}

void NetShard::UpdateCounters() {
  bytes_sent_.store(host_->totalSentData, std::memory_order_relaxed);
  datagrams_sent_.store(host_->totalSentPackets, std::memory_order_relaxed);
}

}  // namespace roomd
