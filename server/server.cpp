#include "server/server.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/enet_init.h"

namespace roomd {
namespace {

using eng::Log;

QueueLimits LimitsOf(const ServerSettings& settings) {
  return {settings.max_queued_messages_per_client, settings.max_queued_bytes_per_client,
          settings.max_queued_bytes};
}

int RoomThreadsOf(const ServerSettings& settings) {
  const int machine = static_cast<int>(std::thread::hardware_concurrency());
  const int wanted = settings.logic_threads > 0 ? settings.logic_threads : machine;
  return std::clamp(wanted, 1, kMaxLogicThreads);
}

int NetworkThreadsOf(const ServerSettings& settings) {
  if (settings.io_threads > 0) return std::min(settings.io_threads, NetShard::kMaxShards);
  const int machine = std::max(4, static_cast<int>(std::thread::hardware_concurrency()));
  // A quarter more slots than clients: the kernel's spread of clients over the sockets is
  // uneven, and a client that finds its socket full gets no answer at all.
  const size_t slots = settings.max_clients + settings.max_clients / 4;
  const int wanted = static_cast<int>((slots + NetShard::kMaxPeers - 1) / NetShard::kMaxPeers);
  return std::clamp(wanted, 4, std::min(machine, NetShard::kMaxShards));
}

}  // namespace

Server::Server(ServerSettings settings)
    : settings_(std::move(settings)),
      // Twice the lobby's budget: past it a client that dials in a loop is refused, with the
      // reason, by the lobby; far past it its dials are not even answered.
      gate_(2 * settings_.connections_per_second, 2 * settings_.connections_burst),
      connections_(settings_.connections_per_second, settings_.connections_burst),
      start_(std::chrono::steady_clock::now()) {}

Server::~Server() {
  if (!shards_.empty()) Shutdown();
}

bool Server::Start() {
  if (!eng::net::InitializeEnet()) return false;
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, settings_.bind_address.c_str()) != 0) {
    Log::Error("roomd: bad bind address ", settings_.bind_address);
    return false;
  }
  address.port = settings_.port;
  router_ = std::make_unique<Router>(1 + RoomThreadsOf(settings_), LimitsOf(settings_));
  if (!OpenShards(address)) {
    Log::Error("roomd: cannot bind ", settings_.bind_address, ":", settings_.port);
    shards_.clear();
    return false;
  }
  StartLogic();
  for (auto& shard : shards_) shard->StartThread();
  Log::Info("roomd: listening on ", settings_.bind_address, ":", port_, " with ", shards_.size(),
            " network threads and ", room_threads(), " room threads");
  return true;
}

bool Server::OpenShards(const ENetAddress& address) {
  const int count = NetworkThreadsOf(settings_);
  ShardSettings shard_settings;
  // Any shard may get every client, plus a few spare slots so that a full server can still say
  // why it refuses; ENet numbers at most 4095 peers a host.
  shard_settings.peers = std::min<size_t>(settings_.max_clients + 16, NetShard::kMaxPeers);
  shard_settings.max_packet_bytes = settings_.max_message_bytes * 4;
  shard_settings.max_message_bytes = settings_.max_message_bytes;
  shard_settings.max_pending_commands = settings_.max_pending_commands;
  shard_settings.peer_timeout_ms = settings_.peer_timeout_ms;
  shard_settings.max_outgoing_bytes = settings_.max_outgoing_bytes_per_client;
  shard_settings.send_interval_ms = settings_.send_interval_ms;
  shard_settings.max_load_hold_ms = settings_.load_hold_ms;
  // Every budget of the logic together, refusals included: a client that sends more is one the
  // logic would drop as well, and the network thread cuts it before its flood costs a copy.
  // Honest clients stay far below: they do not use every budget at once.
  shard_settings.messages_per_second = settings_.ops_per_second + settings_.calls_per_second +
                                       settings_.streams_per_second + settings_.refusals_per_second;
  shard_settings.messages_burst = settings_.ops_burst + settings_.calls_burst +
                                  settings_.streams_burst + settings_.refusals_burst;
  ENetAddress bind = address;
  for (int i = 0; i < count; ++i) {
    auto shard = std::make_unique<NetShard>(i, shard_settings, router_.get(), &gate_);
    if (!shard->Open(bind, count > 1)) return false;
    bind.port = port_ = shard->port();
    shards_.push_back(std::move(shard));
  }
  return true;
}

void Server::StartLogic() {
  LogicShared shared{&settings_, router_.get(), &shards_, &connections_, start_, &logic_, cluster_};
  for (int i = 0; i < router_->threads(); ++i) logic_.push_back(std::make_unique<Logic>(shared, i));
  stop_rooms_ = false;
  for (size_t i = 1; i < logic_.size(); ++i) {
    threads_.emplace_back([this, logic = logic_[i].get()] { logic->Run(stop_rooms_); });
  }
}

void Server::Poll(uint32_t timeout_ms) {
  if (!logic_.empty()) logic_[0]->Poll(timeout_ms);
}

void Server::Run(const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_relaxed)) Poll(5);
  Shutdown();
}

void Server::Shutdown() {
  if (shards_.empty()) return;
  Log::Info("roomd: shutting down, ", Counts().connections, " clients");
  stop_rooms_ = true;
  if (!logic_.empty()) logic_[0]->Shutdown();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  for (auto& shard : shards_) shard->Close();
  // The logic stays, empty, for the counts a status page may still read.
  shards_.clear();
}

ServerCounts Server::Counts() const {
  ServerCounts total;
  for (const auto& logic : logic_) {
    const ServerCounts counts = logic->Counts();
    total.connections += counts.connections;
    total.unauthenticated += counts.unauthenticated;
    total.rooms += counts.rooms;
    total.partitions += counts.partitions;
  }
  return total;
}

uint64_t Server::BytesSent() const {
  uint64_t total = 0;
  for (const auto& shard : shards_) total += shard->bytes_sent();
  return total;
}

uint64_t Server::DatagramsSent() const {
  uint64_t total = 0;
  for (const auto& shard : shards_) total += shard->datagrams_sent();
  return total;
}

}  // namespace roomd
