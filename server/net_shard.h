#pragma once
// One ENet host serviced on its own thread. Several shards bind the same port with
// SO_REUSEPORT; the kernel picks the socket by the client's address and port, so a connection
// stays on one shard. Shards only move bytes: the server logic runs on other threads and
// talks to them through queues.
#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/protocol.h"
#include "server/shared_bytes.h"
#include "server/rate_limits.h"

namespace roomd {

struct Handover;  // server/logic.h

// What a shard tells the server logic, and what one logic thread hands another.
struct LinkEvent {
  enum class Type : uint8_t { kConnect, kDisconnect, kReceive, kHandover };
  Type type = Type::kReceive;
  uint64_t link = 0;     // connection id; the low byte is the shard index
  uint32_t data = 0;     // connect data
  uint32_t address = 0;  // connect: the client's IPv4 address, network order
  std::vector<uint8_t> bytes;
  std::shared_ptr<Handover> handover;  // kHandover: a session or a room notice; null is no-op
};

// What the server logic asks of a shard.
struct LinkCommand {
  // kDrop closes at once, without waiting for the peer: its slot is free straight away.
  enum class Type : uint8_t { kSend, kDisconnect, kDrop };
  Type type = Type::kSend;
  uint64_t link = 0;
  uint8_t channel = 0;
  uint32_t value = 0;  // packet flags, or the disconnect reason
  SharedBytes bytes;
};

// How much received data may wait for the room thread, per connection and in all.
struct QueueLimits {
  size_t messages_per_link = SIZE_MAX;
  size_t bytes_per_link = SIZE_MAX;
  size_t bytes = SIZE_MAX;
};

// Where shards put their events.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // Queues the events; a message past a limit is left out and its link added to `over`.
  virtual void Push(std::vector<LinkEvent>* events, std::vector<uint64_t>* over) = 0;
};

// Events of every shard, in arrival order per shard.
class LinkEventQueue : public EventSink {
 public:
  explicit LinkEventQueue(QueueLimits limits = {}) : limits_(limits) {}
  void Push(std::vector<LinkEvent>* events, std::vector<uint64_t>* over) override;
  // Queues one event past the limits: what another logic thread hands over.
  void Append(LinkEvent event);
  // Takes out the waiting events of `link`, in order, and appends them to `out`.
  void Extract(uint64_t link, std::vector<LinkEvent>* out);
  // Waits up to timeout_ms for events and appends them to `out`. `waited_us`, when given, is
  // set to how long the oldest of them waited in the queue (0 when none came).
  void Take(std::vector<LinkEvent>* out, uint32_t timeout_ms, int64_t* waited_us = nullptr);

 private:
  struct Load {
    size_t messages = 0;
    size_t bytes = 0;
  };
  bool Admit(const LinkEvent& event);

  const QueueLimits limits_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<LinkEvent> events_;
  std::chrono::steady_clock::time_point oldest_;  // when events_ last became non-empty
  std::unordered_map<uint64_t, Load> loads_;  // what each link has waiting in events_
  size_t bytes_ = 0;
};

struct ShardSettings {
  size_t peers = 0;
  size_t max_packet_bytes = 0;
  // A message longer than this closes its sender's connection as soon as its first part
  // arrives (ENet would otherwise refuse the parts and stall the channel).
  size_t max_message_bytes = SIZE_MAX;
  size_t max_pending_commands = SIZE_MAX;  // the room thread waits beyond
  uint32_t peer_timeout_ms = 10000;
  // Bytes ENet may hold for one peer that does not take them; beyond, the peer is closed.
  size_t max_outgoing_bytes = SIZE_MAX;
  // While more datagrams keep arriving, messages wait up to this long so that those for one
  // client share a datagram; they leave at once when nothing more is arriving.
  uint32_t send_interval_ms = 0;
  // While the thread is busy, sends leave on a fixed beat instead, whether more is arriving or
  // not, so that what comes for one client meanwhile shares a datagram (each costs both ends a
  // system call and a wake-up of its reader). The beat grows with the share of time the thread
  // does not wait for datagrams: none up to load_hold_from, max_load_hold_ms at load_hold_full.
  uint32_t max_load_hold_ms = 0;
  double load_hold_from = 0.3;
  double load_hold_full = 0.8;
  // Messages one peer may send, counted as its datagrams arrive; 0 is no limit. A peer past it
  // is closed as a flood, and its datagrams are dropped unread until then.
  double messages_per_second = 0;
  double messages_burst = 0;
};

class NetShard {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr int kMaxShards = 64;
  static constexpr size_t kMaxPeers = 4095;  // ENet numbers at most this many peers a host

  // `gate` may be null: no limit on new connections.
  NetShard(int index, ShardSettings settings, EventSink* events, ConnectionGate* gate);
  ~NetShard();
  NetShard(const NetShard&) = delete;
  NetShard& operator=(const NetShard&) = delete;

  // Binds the socket (port 0 picks one); `share` lets other shards bind the same port.
  bool Open(const ENetAddress& address, bool share);
  uint16_t port() const { return port_; }
  void StartThread();
  // Stops the thread and closes the host; queued commands are dropped.
  void Close();
  // Waits while the shard has max_pending_commands waiting, so that its queue stays bounded.
  void Post(std::vector<LinkCommand>* commands);

  uint64_t bytes_sent() const { return bytes_sent_.load(std::memory_order_relaxed); }
  uint64_t datagrams_sent() const { return datagrams_sent_.load(std::memory_order_relaxed); }
  // Read from any thread: how long the shard has been reading without emptying its socket,
  // 0 when it is keeping up.
  int64_t behind_ms() const;
  // The kernel's id of the shard's thread, 0 before it runs.
  int thread_id() const { return thread_id_.load(std::memory_order_relaxed); }
  // Called from any thread while the server is short of CPU: sends wait up to `ms` instead of
  // the send interval, and every datagram read, an acknowledgement too, counts as more
  // arriving. 0 ends it.
  void set_busy_hold_ms(uint32_t ms) { busy_hold_ms_.store(ms, std::memory_order_relaxed); }
  // The beat the thread's own load gives now (0: none), read from any thread.
  uint32_t load_hold_ms() const { return load_hold_ms_.load(std::memory_order_relaxed); }

  static int ShardOf(uint64_t link) { return static_cast<int>(link & 0xFF); }

 private:
  void Run();
  // ENet walks every slot of its peer table on each service, connected or not: the table it
  // sees ends a margin past the last slot in use.
  void FitPeerTable();
  // Handles what has arrived, without waiting; returns the number of events.
  int Service(std::vector<LinkEvent>* out);
  // Waits up to timeout_ms for a datagram or for commands.
  void Wait(uint32_t timeout_ms);
  // Pauses a little while datagrams arrive only a few at a time.
  void Gather();
  // Sets the load hold from the share of the last window the thread did not wait.
  void UpdateLoadHold(Clock::time_point now);
  // Whether the held sends leave now: nothing more is arriving, or they have waited long enough.
  bool SendNow(int handled, Clock::time_point held_since, Clock::time_point now) const;
  void Wake();
  void Handle(const ENetEvent& event, std::vector<LinkEvent>* out);
  // Sends the waiting commands: neighbouring messages of one peer and channel in batches.
  void Apply();
  struct PeerGroup {
    uint64_t link = 0;
    ENetPeer* peer = nullptr;
    std::vector<const LinkCommand*> sends;
    const LinkCommand* close = nullptr;  // a disconnect or drop after the sends
  };
  void GroupByPeer();
  void SendGroup(const PeerGroup& group);
  // Whether the run of messages waiting to be batched has no room for one more.
  bool RunFull(size_t next_bytes) const;
  // False when the peer was closed for its backlog.
  bool SendRun(const PeerGroup& group);
  bool SendOne(const PeerGroup& group, const LinkCommand& command);
  bool Deliverable(const PeerGroup& group, size_t bytes);
  void ReleaseShared();
  void UpdateCounters();
  // Closes the connection at once and tells the room thread.
  void DropPeer(uint64_t link, uint32_t reason, std::vector<LinkEvent>* out);
  void DropAll(std::vector<uint64_t>* links, uint32_t reason, std::vector<LinkEvent>* out);
  static int Intercept(ENetHost* host, ENetEvent* event);
  // False when the peer's datagram is to be dropped unread, its peer then closed: it starts a
  // message past the size limit, or the peer has sent more messages than its budget.
  bool Admit(uint64_t link, const uint8_t* data, size_t size);
  // False when a new connection's first datagram comes from an address past its budget.
  bool AdmitConnection(const ENetHost& host) const;
  // Counts `bytes` handed to ENet for the peer; true once its queue holds too much.
  bool Backlogged(uint64_t link, ENetPeer& peer, size_t bytes);
  void ForgetPeer(uint64_t link);

  // What the room thread does not see of a peer.
  struct PeerLoad {
    size_t unchecked = 0;  // bytes sent since the peer's outgoing queue was read
    TokenBucket messages;  // messages received
    bool closing = false;  // past a limit: nothing more is read from it
  };

  const int index_;
  const ShardSettings settings_;
  EventSink* events_;
  ConnectionGate* gate_;
  ENetHost* host_ = nullptr;
  size_t slots_ = 0;  // peer slots ENet allocated
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<int> thread_id_{0};
  std::atomic<bool> stop_{false};
  std::atomic<uint32_t> busy_hold_ms_{0};
  std::atomic<uint32_t> load_hold_ms_{0};

  std::mutex commands_mutex_;
  std::condition_variable drained_;
  std::vector<LinkCommand> commands_;  // guarded by commands_mutex_
  std::vector<LinkCommand> applying_;  // shard thread only
  std::atomic<bool> pending_{false};   // commands_ holds something
  const int wake_fd_;                  // an eventfd: Post wakes the shard thread

  // Shard thread only.
  uint64_t next_serial_ = 1;
  std::unordered_map<uint64_t, ENetPeer*> peers_;
  std::unordered_map<uint64_t, PeerLoad> loads_;
  std::vector<uint64_t> over_;       // links past the queue limits
  std::vector<uint64_t> oversized_;  // links that started a message past the size limit
  std::vector<uint64_t> flooding_;   // links past their message budget
  std::vector<LinkEvent> dropped_;   // disconnects of peers closed outside Service
  // Apply's groups (reused from one apply to the next), the run being batched and the packet
  // several peers share.
  std::vector<PeerGroup> groups_;
  size_t group_count_ = 0;
  std::unordered_map<uint64_t, size_t> group_of_;
  std::vector<const LinkCommand*> run_;
  size_t run_bytes_ = 0;  // the batch run_ would make
  std::vector<eng::net::MessageBytes> parts_;
  ENetPacket* shared_ = nullptr;
  const std::vector<uint8_t>* shared_source_ = nullptr;
  uint32_t shared_flags_ = 0;

  // The thread's load: when the window began, how long the thread waited in it, and the
  // smoothed share of time it did not wait.
  Clock::time_point window_start_{};
  Clock::duration idle_{};
  double busy_ = 0;

  // Datagrams read by the current service, and when a service last emptied the socket.
  int received_ = 0;
  std::atomic<int64_t> drained_ms_{0};

  std::atomic<uint64_t> bytes_sent_{0};
  std::atomic<uint64_t> datagrams_sent_{0};
};

}  // namespace roomd
