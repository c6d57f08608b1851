#include "server/net_shard.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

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
// A new connection takes the lowest free slot, and one service reads at most 256 datagrams, so
// a margin this wide past the last slot in use never turns a connection away.
constexpr size_t kSparePeerSlots = 256;
// The most datagrams ENet reads in one service: a service that reads fewer emptied the socket.
constexpr int kDatagramsPerService = 256;
// While datagrams trickle in, the pause before the next service, per connected peer.
constexpr size_t kGatherNsPerPeer = 250;
constexpr auto kMinGather = std::chrono::microseconds(20);
constexpr auto kMaxGather = std::chrono::microseconds(250);
// A peer's outgoing queue is walked after this much has been sent to it, so that honest
// peers cost nothing and a stalled one is found soon.
constexpr size_t kBacklogCheckBytes = 64 << 10;
// The messages one peer gets in one send hold leave as one batch of at most this many bytes,
// so that a batch fits one datagram; a longer message leaves on its own.
constexpr size_t kMaxBatchBytes = 1200;
constexpr size_t kMaxBatchedMessageBytes =
    kMaxBatchBytes - eng::net::kBatchHeaderBytes - eng::net::kBatchLengthBytes;
// The thread's load is judged over windows this long, each weighing as much as all before it.
constexpr auto kLoadWindow = std::chrono::milliseconds(100);
constexpr double kLoadWeight = 0.5;

uint64_t LinkOf(const ENetPeer* peer) {
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(peer->data));
}

uint32_t ReasonData(eng::net::DisconnectReason reason) {
  return static_cast<uint32_t>(reason);
}

// The shard whose thread is in enet_host_service: ENet's intercept hook has no user pointer.
thread_local NetShard* t_servicing = nullptr;

uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The peer a datagram names in its header, if it is that peer's address that sent it.
ENetPeer* SenderOf(ENetHost* host, const uint8_t* data, size_t size) {
  if (size < sizeof(enet_uint16)) return nullptr;
  const uint16_t id = ReadU16(data) & ~(ENET_PROTOCOL_HEADER_FLAG_MASK |
                                        ENET_PROTOCOL_HEADER_SESSION_MASK);
  if (id >= host->peerCount) return nullptr;
  ENetPeer* peer = &host->peers[id];
  const bool same = peer->address.host == host->receivedAddress.host &&
                    peer->address.port == host->receivedAddress.port;
  return same && peer->data ? peer : nullptr;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
      .count();
}

// A datagram from a peer with no slot yet whose first command asks for a connection.
bool StartsConnection(const uint8_t* data, size_t size) {
  if (size < 2 + sizeof(ENetProtocolCommandHeader)) return false;
  const uint16_t header = ReadU16(data);
  const uint16_t id =
      header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  const size_t at = (header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
  return id == ENET_PROTOCOL_MAXIMUM_PEER_ID && at < size &&
         (data[at] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

struct DatagramScan {
  size_t messages = 0;     // messages it sends or starts
  bool oversized = false;  // it starts a message longer than the limit
};

// Walks the datagram's commands (ENet's wire layout, big-endian), counting the messages it
// carries; a fragmented message counts once, by its first part, which also gives its length.
DatagramScan ScanDatagram(const uint8_t* data, size_t size, size_t max_message_bytes) {
  DatagramScan scan;
  const uint16_t flags = ReadU16(data);
  if (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return scan;  // ENet drops these itself
  size_t at = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
  while (at + sizeof(ENetProtocolCommandHeader) <= size) {
    const uint8_t number = data[at] & ENET_PROTOCOL_COMMAND_MASK;
    const size_t command_size = enet_protocol_command_size(number);
    if (command_size == 0 || at + command_size > size) return scan;
    const bool fragment = number == ENET_PROTOCOL_COMMAND_SEND_FRAGMENT ||
                          number == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT;
    const bool whole = number == ENET_PROTOCOL_COMMAND_SEND_RELIABLE ||
                       number == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE ||
                       number == ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED;
    size_t payload = 0;
    if (whole) ++scan.messages;
    if (number == ENET_PROTOCOL_COMMAND_SEND_RELIABLE) payload = ReadU16(data + at + 4);
    if (number == ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE ||
        number == ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED) {
      payload = ReadU16(data + at + 6);
    }
    if (fragment) {
      // Header (4), start sequence (2), data length (2), count (4), number (4), total (4).
      payload = ReadU16(data + at + 6);
      if (ReadU32(data + at + 12) == 0) ++scan.messages;
      if (ReadU32(data + at + 16) > max_message_bytes) scan.oversized = true;
    }
    at += command_size + payload;
  }
  return scan;
}

}  // namespace

void LinkEventQueue::Push(std::vector<LinkEvent>* events, std::vector<uint64_t>* over) {
  {
    std::lock_guard lock(mutex_);
    if (events_.empty()) oldest_ = Clock::now();
    for (LinkEvent& event : *events) {
      if (Admit(event)) {
        events_.push_back(std::move(event));
      } else if (std::find(over->begin(), over->end(), event.link) == over->end()) {
        over->push_back(event.link);
      }
    }
  }
  events->clear();
  ready_.notify_one();
}

bool LinkEventQueue::Admit(const LinkEvent& event) {
  if (event.type != LinkEvent::Type::kReceive) return true;
  Load& load = loads_[event.link];
  const size_t size = event.bytes.size();
  if (load.messages >= limits_.messages_per_link || load.bytes + size > limits_.bytes_per_link ||
      bytes_ + size > limits_.bytes) {
    return false;
  }
  ++load.messages;
  load.bytes += size;
  bytes_ += size;
  return true;
}

void LinkEventQueue::Append(LinkEvent event) {
  {
    std::lock_guard lock(mutex_);
    if (events_.empty()) oldest_ = Clock::now();
    events_.push_back(std::move(event));
  }
  ready_.notify_one();
}

void LinkEventQueue::Extract(uint64_t link, std::vector<LinkEvent>* out) {
  std::lock_guard lock(mutex_);
  auto moved = std::stable_partition(events_.begin(), events_.end(),
                                     [link](const LinkEvent& e) { return e.link != link; });
  if (moved == events_.end()) return;
  for (auto it = moved; it != events_.end(); ++it) {
    if (it->type != LinkEvent::Type::kReceive) continue;
    bytes_ -= it->bytes.size();
  }
  loads_.erase(link);
  std::move(moved, events_.end(), std::back_inserter(*out));
  events_.erase(moved, events_.end());
}

void LinkEventQueue::Take(std::vector<LinkEvent>* out, uint32_t timeout_ms, int64_t* waited_us) {
  std::unique_lock lock(mutex_);
  if (events_.empty() && timeout_ms > 0) {
    ready_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                    [this] { return !events_.empty(); });
  }
  if (waited_us) {
    *waited_us = events_.empty() ? 0
                                 : std::chrono::duration_cast<std::chrono::microseconds>(
                                       Clock::now() - oldest_)
                                       .count();
  }
  if (out->empty()) {
    out->swap(events_);
  } else {
    std::move(events_.begin(), events_.end(), std::back_inserter(*out));
  }
  events_.clear();
  loads_.clear();
  bytes_ = 0;
}

NetShard::NetShard(int index, ShardSettings settings, EventSink* events, ConnectionGate* gate)
    : index_(index),
      settings_(settings),
      events_(events),
      gate_(gate),
      wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

NetShard::~NetShard() {
  Close();
  if (wake_fd_ >= 0) close(wake_fd_);
}

bool NetShard::Open(const ENetAddress& address, bool share) {
  host_ = enet_host_create(nullptr, settings_.peers, eng::net::kChannelCount, 0, 0);
  if (!host_) return false;
  slots_ = host_->peerCount;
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
  host_->intercept = &NetShard::Intercept;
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
  Wake();
  if (thread_.joinable()) thread_.join();
  if (host_) host_->peerCount = slots_, enet_host_destroy(host_);
  host_ = nullptr;
  peers_.clear();
  loads_.clear();
}

void NetShard::Post(std::vector<LinkCommand>* commands) {
  std::unique_lock lock(commands_mutex_);
  drained_.wait(lock, [this] {
    return commands_.size() < settings_.max_pending_commands || stop_.load() || !thread_.joinable();
  });
  const bool was_empty = commands_.empty();
  if (was_empty) {
    commands_.swap(*commands);
  } else {
    std::move(commands->begin(), commands->end(), std::back_inserter(commands_));
  }
  commands->clear();
  pending_.store(true, std::memory_order_release);
  if (was_empty) Wake();
}

void NetShard::Run() {
  thread_id_ = static_cast<int>(gettid());
  std::vector<LinkEvent> out;
  bool holding = false;
  Clock::time_point held_since;  // when the waiting commands began to wait
  window_start_ = Clock::now();
  while (!stop_.load(std::memory_order_relaxed)) {
    const int handled = Service(&out);
    DropAll(&oversized_, ReasonData(eng::net::DisconnectReason::kMessageTooLarge), &out);
    DropAll(&flooding_, ReasonData(eng::net::DisconnectReason::kFlooding), &out);
    std::move(dropped_.begin(), dropped_.end(), std::back_inserter(out));
    dropped_.clear();
    if (!out.empty()) events_->Push(&out, &over_);
    DropAll(&over_, ReasonData(eng::net::DisconnectReason::kFlooding), &dropped_);
    if (pending_.load(std::memory_order_acquire)) {
      const auto now = Clock::now();
      if (!holding) holding = true, held_since = now;
      if (SendNow(handled, held_since, now)) {
        Apply();
        enet_host_flush(host_);
        holding = false;
      }
    }
    UpdateCounters();
    const auto rest = Clock::now();
    if (received_ == 0) {
      Wait(kIdleWaitMs);
    } else if (received_ < kDatagramsPerService / 4) {
      Gather();
    }
    const auto now = Clock::now();
    idle_ += now - rest;
    UpdateLoadHold(now);
  }
}

void NetShard::UpdateLoadHold(Clock::time_point now) {
  const auto elapsed = now - window_start_;
  if (elapsed < kLoadWindow) return;
  const double busy = 1.0 - std::chrono::duration<double>(idle_) / elapsed;
  busy_ = kLoadWeight * busy + (1 - kLoadWeight) * busy_;
  window_start_ = now;
  idle_ = Clock::duration::zero();
  const double from = settings_.load_hold_from;
  const double full = settings_.load_hold_full;
  const double share = busy_ >= full ? 1.0 : busy_ <= from ? 0.0 : (busy_ - from) / (full - from);
  load_hold_ms_.store(static_cast<uint32_t>(share * settings_.max_load_hold_ms + 0.5),
                      std::memory_order_relaxed);
}

bool NetShard::SendNow(int handled, Clock::time_point held_since, Clock::time_point now) const {
  // Sends leave as soon as nothing more is arriving. While more is, they wait up to the
  // interval, so that the answers to a burst share datagrams and acknowledgements. Short of
  // CPU, acknowledgements count as arriving too and the wait is longer: at a few hundred
  // clients a socket, a service that reads only acknowledgements comes every few, and each
  // message would leave in a datagram of its own. A busy thread sends on a beat.
  const uint32_t busy_hold_ms = busy_hold_ms_.load(std::memory_order_relaxed);
  const uint32_t load_hold_ms = load_hold_ms_.load(std::memory_order_relaxed);
  if (load_hold_ms > 0) {
    return now - held_since >= std::chrono::milliseconds(std::max(load_hold_ms, busy_hold_ms));
  }
  const bool arriving = handled > 0 || (busy_hold_ms > 0 && received_ > 0);
  const uint32_t hold_ms = busy_hold_ms > 0 ? busy_hold_ms : settings_.send_interval_ms;
  return !arriving || now - held_since >= std::chrono::milliseconds(hold_ms);
}

void NetShard::Gather() {
  // Each service walks every peer, so a thread that serviced as fast as datagrams trickle in
  // would spend itself on the walks: it lets a few arrive first, a little longer the more
  // peers it has.
  const auto pause = std::chrono::microseconds(peers_.size() * kGatherNsPerPeer / 1000);
  if (pause >= kMinGather) std::this_thread::sleep_for(std::min(pause, kMaxGather));
}

void NetShard::Wait(uint32_t timeout_ms) {
  pollfd fds[2] = {{host_->socket, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  if (poll(fds, 2, static_cast<int>(timeout_ms)) > 0 && (fds[1].revents & POLLIN)) {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = read(wake_fd_, &count, sizeof count);
  }
}

void NetShard::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = write(wake_fd_, &one, sizeof one);
}

void NetShard::FitPeerTable() {
  size_t used = host_->peerCount;
  while (used > 0 && host_->peers[used - 1].state == ENET_PEER_STATE_DISCONNECTED) --used;
  host_->peerCount = std::min(slots_, used + kSparePeerSlots);
}

int NetShard::Service(std::vector<LinkEvent>* out) {
  FitPeerTable();
  t_servicing = this;
  ENetEvent event;
  int handled = 0;
  received_ = 0;
  int result = enet_host_service(host_, &event, 0);
  if (received_ < kDatagramsPerService) drained_ms_.store(NowMs(), std::memory_order_relaxed);
  while (result > 0 && handled < kMaxEventsPerService) {
    ++handled;
    Handle(event, out);
    result = enet_host_check_events(host_, &event);
  }
  return handled;
}

void NetShard::Handle(const ENetEvent& event, std::vector<LinkEvent>* out) {
  ENetPeer* peer = event.peer;
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      const uint64_t link = (next_serial_++ << 8) | static_cast<uint64_t>(index_);
      peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(link));
      peers_.emplace(link, peer);
      loads_[link].messages = TokenBucket{settings_.messages_burst, NowMs()};
      const uint32_t timeout = std::max<uint32_t>(settings_.peer_timeout_ms, 100);
      enet_peer_timeout(peer, 0, timeout, timeout);
      enet_peer_ping_interval(peer, std::min<uint32_t>(500, timeout / 4));
      eng::net::KeepFullThrottle(peer);
      out->push_back(
          LinkEvent{LinkEvent::Type::kConnect, link, event.data, peer->address.host, {}, nullptr});
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT:
      if (peer->data) {
        const uint64_t link = LinkOf(peer);
        ForgetPeer(link);
        peer->data = nullptr;
        out->push_back(LinkEvent{LinkEvent::Type::kDisconnect, link, 0, 0, {}, nullptr});
      }
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      if (peer->data) {
        const ENetPacket& packet = *event.packet;
        out->push_back(
            LinkEvent{LinkEvent::Type::kReceive, LinkOf(peer), 0, 0,
                      std::vector<uint8_t>(packet.data, packet.data + packet.dataLength), nullptr});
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
    pending_.store(false, std::memory_order_relaxed);
  }
  drained_.notify_all();
  GroupByPeer();
  for (size_t i = 0; i < group_count_; ++i) SendGroup(groups_[i]);
  ReleaseShared();
  for (size_t i = 0; i < group_count_; ++i) groups_[i].sends.clear();
  group_count_ = 0;
  group_of_.clear();
  applying_.clear();
}

void NetShard::GroupByPeer() {
  for (const LinkCommand& command : applying_) {
    auto it = peers_.find(command.link);
    if (it == peers_.end()) continue;
    auto [at, added] = group_of_.try_emplace(command.link, group_count_);
    if (added) {
      if (group_count_ == groups_.size()) groups_.emplace_back();
      PeerGroup& group = groups_[group_count_++];
      group.link = command.link;
      group.peer = it->second;
      group.close = nullptr;
    }
    PeerGroup& group = groups_[at->second];
    // Nothing reaches a peer after it is closed.
    if (group.close) continue;
    if (command.type == LinkCommand::Type::kSend) {
      group.sends.push_back(&command);
    } else {
      group.close = &command;
    }
  }
}

void NetShard::SendGroup(const PeerGroup& group) {
  // Only neighbours of one channel share a batch: the peer gets everything in the order it was
  // sent, across channels too (a stream sent before a call still arrives before it).
  run_.clear();
  for (const LinkCommand* command : group.sends) {
    const bool fits = command->bytes->size() <= kMaxBatchedMessageBytes;
    const bool same_kind = run_.empty() || (run_.front()->channel == command->channel &&
                                            run_.front()->value == command->value);
    if ((!fits || !same_kind || RunFull(command->bytes->size())) && !SendRun(group)) return;
    if (fits) {
      if (run_.empty()) run_bytes_ = eng::net::kBatchHeaderBytes;
      run_.push_back(command);
      run_bytes_ += eng::net::kBatchLengthBytes + command->bytes->size();
    } else if (!SendOne(group, *command)) {
      return;
    }
  }
  if (!SendRun(group)) return;
  if (!group.close) return;
  // Closing drops the peer's queue, which may free the packet being shared.
  ReleaseShared();
  if (group.close->type == LinkCommand::Type::kDrop) {
    DropPeer(group.link, group.close->value, &dropped_);
  } else {
    // After what is queued for it: the answer that says why goes out first.
    enet_peer_disconnect_later(group.peer, group.close->value);
  }
}

bool NetShard::RunFull(size_t next_bytes) const {
  if (run_.empty()) return false;
  return run_.size() >= eng::net::kMaxBatchMessages ||
         run_bytes_ + eng::net::kBatchLengthBytes + next_bytes > kMaxBatchBytes;
}

bool NetShard::SendRun(const PeerGroup& group) {
  if (run_.empty()) return true;
  if (run_.size() == 1) {
    const bool sent = SendOne(group, *run_.front());
    run_.clear();
    return sent;
  }
  parts_.clear();
  for (const LinkCommand* command : run_) {
    parts_.push_back({command->bytes->data(), command->bytes->size()});
  }
  const LinkCommand& first = *run_.front();
  run_.clear();
  const size_t size = eng::net::BatchSize(parts_);
  ENetPacket* packet = enet_packet_create(nullptr, size, first.value);
  if (!packet) return true;
  eng::net::WriteBatch(parts_, packet->data);
  if (enet_peer_send(group.peer, first.channel, packet) != 0) enet_packet_destroy(packet);
  return Deliverable(group, size);
}

bool NetShard::SendOne(const PeerGroup& group, const LinkCommand& command) {
  // A message for several peers of this shard becomes one packet they share.
  if (!shared_ || shared_source_ != command.bytes.get() || shared_flags_ != command.value) {
    ReleaseShared();
    shared_source_ = command.bytes.get();
    shared_flags_ = command.value;
    shared_ = enet_packet_create(shared_source_->data(), shared_source_->size(), command.value);
    if (!shared_) return true;
  }
  enet_peer_send(group.peer, command.channel, shared_);
  return Deliverable(group, shared_source_->size());
}

bool NetShard::Deliverable(const PeerGroup& group, size_t bytes) {
  if (!Backlogged(group.link, *group.peer, bytes)) return true;
  ReleaseShared();
  DropPeer(group.link, ReasonData(eng::net::DisconnectReason::kFlooding), &dropped_);
  return false;
}

void NetShard::ReleaseShared() {
  if (shared_ && shared_->referenceCount == 0) enet_packet_destroy(shared_);
  shared_ = nullptr;
  shared_source_ = nullptr;
}

namespace {

// What ENet holds for the peer: queued and not yet acknowledged.
size_t QueuedBytes(ENetPeer& peer) {
  size_t bytes = peer.reliableDataInTransit;
  ENetList& queue = peer.outgoingCommands;
  for (ENetListIterator it = enet_list_begin(&queue); it != enet_list_end(&queue);
       it = enet_list_next(it)) {
    bytes += reinterpret_cast<const ENetOutgoingCommand*>(it)->fragmentLength;
  }
  return bytes;
}

}  // namespace

bool NetShard::Backlogged(uint64_t link, ENetPeer& peer, size_t bytes) {
  size_t& unchecked = loads_[link].unchecked;
  unchecked += bytes;
  if (unchecked < kBacklogCheckBytes) return false;
  unchecked = 0;
  const size_t queued = QueuedBytes(peer);
  if (queued <= settings_.max_outgoing_bytes) return false;
  eng::Log::Warn("roomd: link ", link, " takes no messages: ", queued, " bytes wait for it");
  return true;
}

void NetShard::ForgetPeer(uint64_t link) {
  peers_.erase(link);
  loads_.erase(link);
}

int64_t NetShard::behind_ms() const {
  const int64_t drained = drained_ms_.load(std::memory_order_relaxed);
  return drained == 0 ? 0 : std::max<int64_t>(0, NowMs() - drained);
}

int NetShard::Intercept(ENetHost* host, ENetEvent* event) {
  NetShard* shard = t_servicing;
  if (!shard) return 0;
  ++shard->received_;
  ENetPeer* peer = SenderOf(host, host->receivedData, host->receivedDataLength);
  const bool admitted =
      peer ? shard->Admit(LinkOf(peer), host->receivedData, host->receivedDataLength)
           : shard->AdmitConnection(*host);
  if (admitted) return 0;
  if (event) event->type = ENET_EVENT_TYPE_NONE;
  return 1;  // the datagram is dropped; the peer is closed after this service
}

bool NetShard::AdmitConnection(const ENetHost& host) const {
  if (!gate_ || !StartsConnection(host.receivedData, host.receivedDataLength)) return true;
  return gate_->Admit(host.receivedAddress.host, NowMs());
}

bool NetShard::Admit(uint64_t link, const uint8_t* data, size_t size) {
  auto it = loads_.find(link);
  if (it == loads_.end()) return true;
  PeerLoad& load = it->second;
  if (load.closing) return false;
  const DatagramScan scan = ScanDatagram(data, size, settings_.max_message_bytes);
  std::vector<uint64_t>* close = scan.oversized ? &oversized_ : nullptr;
  if (!close && settings_.messages_per_second > 0) {
    const int64_t now = NowMs();
    for (size_t i = 0; i < scan.messages && !close; ++i) {
      if (!load.messages.Take(now, settings_.messages_per_second, settings_.messages_burst)) {
        close = &flooding_;
      }
    }
  }
  if (!close) return true;
  load.closing = true;
  close->push_back(link);
  return false;
}

void NetShard::DropPeer(uint64_t link, uint32_t reason, std::vector<LinkEvent>* out) {
  auto it = peers_.find(link);
  if (it == peers_.end()) return;
  ENetPeer* peer = it->second;
  ForgetPeer(link);
  peer->data = nullptr;
  enet_peer_disconnect_now(peer, reason);
  out->push_back(LinkEvent{LinkEvent::Type::kDisconnect, link, 0, 0, {}, nullptr});
}

void NetShard::DropAll(std::vector<uint64_t>* links, uint32_t reason,
                       std::vector<LinkEvent>* out) {
  for (uint64_t link : *links) {
    eng::Log::Warn("roomd: closing link ", link, ": ",
              eng::net::DisconnectReasonName(static_cast<eng::net::DisconnectReason>(reason)));
    DropPeer(link, reason, out);
  }
  links->clear();
}

void NetShard::UpdateCounters() {
  bytes_sent_.store(host_->totalSentData, std::memory_order_relaxed);
  datagrams_sent_.store(host_->totalSentPackets, std::memory_order_relaxed);
}

}  // namespace roomd
