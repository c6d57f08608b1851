#pragma once
// A room server's membership of a cluster that shares one Redis: every server keeps a record of
// its address and rooms there with an expiry, and reads the others' records, on a thread of its
// own; a room name is claimed with an atomic Redis script before the room is made, and kept
// claimed while the room lives. A server that dies stops refreshing: its record and names expire
// and its rooms leave the other lobbies within a few seconds.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/cluster/redis_link.h"
#include "server/cluster_directory.h"

namespace roomd {

struct ClusterSettings {
  std::string redis_host = "127.0.0.1";
  uint16_t redis_port = 6379;
  std::string address;                // host:port clients use to reach this server
  std::string key_prefix = "roomd:";  // several clusters can share one Redis
  uint32_t interval_ms = 500;         // how often the record is written and the others read
  uint32_t expiry_ms = 3000;          // a record or name not refreshed for this long is gone
  uint32_t timeout_ms = 200;          // for each Redis reply
};

class RedisCluster : public ClusterDirectory {
 public:
  explicit RedisCluster(ClusterSettings settings);
  ~RedisCluster() override;

  // Before Start, once the server's port is known.
  void set_address(std::string address) { settings_.address = std::move(address); }
  // Starts the thread; it keeps trying while Redis cannot be reached.
  void Start();
  // Stops the thread and removes this server's record and names.
  void Stop();
  // Stops the thread and leaves everything to expire, as a crashed server would (tests).
  void Abandon();

  const std::string& address() const override { return settings_.address; }
  NameClaim Claim(const std::string& version, const std::string& name) override;
  void Release(const std::string& version, const std::string& name) override;
  void Publish(std::vector<ClusterRoom> rooms) override;
  bool TakeRemote(std::vector<ClusterRoom>* rooms) override;

  const std::string& id() const { return id_; }

 private:
  std::string RecordKey(const std::string& id) const;
  std::string NameKey(const std::string& version, const std::string& name) const;
  void Run();
  void Tick();
  // The record and the claims of this server's rooms, and the names given back.
  void WriteOwn();
  void ReadOthers();
  std::vector<std::string> OtherRecordKeys();
  void StopThread();

  ClusterSettings settings_;
  const std::string id_;
  RedisLink lobby_link_;   // the lobby thread's claims
  RedisLink thread_link_;  // the cluster thread's refreshes and reads

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::vector<ClusterRoom> own_;
  std::set<std::string> released_;  // name keys
  std::vector<ClusterRoom> remote_;
  bool remote_fresh_ = false;
  std::thread thread_;
};

}  // namespace roomd
