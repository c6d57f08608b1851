#pragma once
// The room server: network threads (server/net_shard.h) move the bytes, a lobby thread takes
// new clients and serves the lobbies, and room threads run the rooms (server/logic.h). Poll and
// Run drive the lobby from the caller's thread; the other threads are the server's own.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "server/logic.h"
#include "server/net_shard.h"
#include "server/router.h"
#include "server/settings.h"

namespace roomd {

class Server {
 public:
  explicit Server(ServerSettings settings);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the socket and starts the network and room threads; false (with a log line) when
  // the address is unusable.
  bool Start();
  // Before Start: the cluster this server is one of (it outlives the server).
  void set_cluster(ClusterDirectory* cluster) { cluster_ = cluster; }
  uint16_t port() const { return port_; }
  // Runs the lobby for at most timeout_ms.
  void Poll(uint32_t timeout_ms);
  // Polls until `stop` is set, then shuts down.
  void Run(const std::atomic<bool>& stop);
  // Tells every client, stops the threads and closes the host.
  void Shutdown();

  int room_threads() const { return static_cast<int>(logic_.size()) - 1; }
  // Read from any thread: the counts as of each thread's last poll.
  ServerCounts Counts() const;
  // Bytes and datagrams the shards have sent since they started (read from any thread).
  uint64_t BytesSent() const;
  uint64_t DatagramsSent() const;

 private:
  bool OpenShards(const ENetAddress& address);
  void StartLogic();

  ServerSettings settings_;
  ConnectionGate gate_;         // new connections, counted by the network threads
  ConnectionGate connections_;  // new connections: reconnecting in a loop is refused
  std::unique_ptr<Router> router_;
  std::vector<std::unique_ptr<NetShard>> shards_;
  std::vector<std::unique_ptr<Logic>> logic_;  // [0] is the lobby
  std::vector<std::thread> threads_;           // the room threads
  std::atomic<bool> stop_rooms_{false};
  uint16_t port_ = 0;
  ClusterDirectory* cluster_ = nullptr;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace roomd
