#include "server/cluster/redis_cluster.h"

#include <chrono>
#include <random>

#include "engine/core/log.h"
#include "server/cluster/cluster_record.h"

namespace roomd {
namespace {

// The name is ours if nobody holds it or we do; then it is (re)claimed with a fresh expiry.
constexpr const char* kClaimScript =
    "local v = redis.call('GET', KEYS[1]) "
    "if v == false or v == ARGV[1] then "
    "redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2]) return 1 end "
    "return 0";
// Gives the name back only if we still hold it.
constexpr const char* kReleaseScript =
    "if redis.call('GET', KEYS[1]) == ARGV[1] then return redis.call('DEL', KEYS[1]) end "
    "return 0";

std::string MakeId() {
  std::random_device device;
  std::uniform_int_distribution<uint64_t> bits;
  const uint64_t value = bits(device) ^ (static_cast<uint64_t>(device()) << 32);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

RedisArgs ClaimArgs(const std::string& key, const std::string& id, uint32_t expiry_ms) {
  return {"EVAL", kClaimScript, "1", key, id, std::to_string(expiry_ms)};
}

}  // namespace

RedisCluster::RedisCluster(ClusterSettings settings)
    : settings_(std::move(settings)),
      id_(MakeId()),
      lobby_link_(settings_.redis_host, settings_.redis_port, settings_.timeout_ms),
      thread_link_(settings_.redis_host, settings_.redis_port, settings_.timeout_ms) {}

RedisCluster::~RedisCluster() {
  StopThread();
}

std::string RedisCluster::RecordKey(const std::string& id) const {
  return settings_.key_prefix + "server:" + id;
}

// Names hold no control characters, so the newline keeps version and name apart.
std::string RedisCluster::NameKey(const std::string& version, const std::string& name) const {
  return settings_.key_prefix + "name:" + version + '\n' + name;
}

void RedisCluster::Start() {
  if (thread_.joinable()) return;
  stop_ = false;
  eng::Log::Info("cluster: server ", id_, " at ", settings_.address, " joins redis ",
                 settings_.redis_host, ":", settings_.redis_port);
  thread_ = std::thread([this] { Run(); });
}

void RedisCluster::StopThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RedisCluster::Abandon() {
  StopThread();
}

void RedisCluster::Stop() {
  StopThread();
  // Every name goes back: those of rooms still open, and those of rooms closed on the way out
  // that the thread had no turn to give back.
  std::set<std::string> names;
  names.swap(released_);
  for (const ClusterRoom& room : own_) names.insert(NameKey(room.version, room.name));
  std::vector<RedisArgs> commands{{"DEL", RecordKey(id_)}};
  for (const std::string& key : names) commands.push_back({"EVAL", kReleaseScript, "1", key, id_});
  thread_link_.Pipeline(commands);
  own_.clear();
}

NameClaim RedisCluster::Claim(const std::string& version, const std::string& name) {
  const std::string key = NameKey(version, name);
  {
    std::lock_guard lock(mutex_);
    released_.erase(key);  // a release still queued must not undo this claim
  }
  const RedisReply reply = lobby_link_.Command(ClaimArgs(key, id_, settings_.expiry_ms));
  if (reply.type != RedisReply::Type::kInteger) return NameClaim::kUnavailable;
  return reply.integer == 1 ? NameClaim::kClaimed : NameClaim::kTaken;
}

void RedisCluster::Release(const std::string& version, const std::string& name) {
  std::lock_guard lock(mutex_);
  released_.insert(NameKey(version, name));
  // Until the lobby publishes again, the room must not be claimed afresh.
  std::erase_if(own_, [&](const ClusterRoom& r) { return r.version == version && r.name == name; });
}

void RedisCluster::Publish(std::vector<ClusterRoom> rooms) {
  std::lock_guard lock(mutex_);
  own_ = std::move(rooms);
}

bool RedisCluster::TakeRemote(std::vector<ClusterRoom>* rooms) {
  std::lock_guard lock(mutex_);
  if (!remote_fresh_) return false;
  remote_fresh_ = false;
  *rooms = std::move(remote_);
  remote_.clear();
  return true;
}

void RedisCluster::Run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    lock.unlock();
    Tick();
    lock.lock();
    wake_.wait_for(lock, std::chrono::milliseconds(settings_.interval_ms),
                   [this] { return stop_; });
  }
}

void RedisCluster::Tick() {
  WriteOwn();
  ReadOthers();
}

void RedisCluster::WriteOwn() {
  std::vector<ClusterRoom> own;
  std::set<std::string> released;
  {
    std::lock_guard lock(mutex_);
    own = own_;
    released.swap(released_);
  }
  // Releases go first, so that a room made again under a released name keeps its claim.
  std::vector<RedisArgs> commands;
  for (const std::string& key : released) {
    commands.push_back({"EVAL", kReleaseScript, "1", key, id_});
  }
  for (const ClusterRoom& room : own) {
    commands.push_back(ClaimArgs(NameKey(room.version, room.name), id_, settings_.expiry_ms));
  }
  commands.push_back({"SET", RecordKey(id_), EncodeClusterRecord(settings_.address, own), "PX",
                      std::to_string(settings_.expiry_ms)});
  const std::vector<RedisReply> replies = thread_link_.Pipeline(commands);
  if (!replies.back().ok()) {
    // Nothing reached Redis: give the releases another try next time.
    std::lock_guard lock(mutex_);
    released_.insert(released.begin(), released.end());
    return;
  }
  for (size_t i = 0; i < own.size(); ++i) {
    const RedisReply& reply = replies[released.size() + i];
    if (reply.type == RedisReply::Type::kInteger && reply.integer == 0) {
      eng::Log::Warn("cluster: another server holds the name of room '", own[i].name, "' too");
    }
  }
}

std::vector<std::string> RedisCluster::OtherRecordKeys() {
  std::vector<std::string> keys;
  std::string cursor = "0";
  const std::string own = RecordKey(id_);
  // SCAN walks the key space in steps; a bounded number of steps keeps a huge store from
  // holding the thread.
  for (int step = 0; step < 10000; ++step) {
    const RedisReply reply = thread_link_.Command(
        {"SCAN", cursor, "MATCH", settings_.key_prefix + "server:*", "COUNT", "1000"});
    if (reply.type != RedisReply::Type::kArray || reply.elements.size() != 2 ||
        reply.elements[1].type != RedisReply::Type::kArray) {
      return {};
    }
    for (const RedisReply& key : reply.elements[1].elements) {
      if (key.type == RedisReply::Type::kString && key.text != own) keys.push_back(key.text);
    }
    cursor = reply.elements[0].text;
    if (cursor == "0") return keys;
  }
  return keys;
}

void RedisCluster::ReadOthers() {
  if (!thread_link_.connected()) return;
  const std::vector<std::string> keys = OtherRecordKeys();
  if (!thread_link_.connected()) return;  // keep the last directory through an outage
  std::vector<ClusterRoom> rooms;
  if (!keys.empty()) {
    RedisArgs mget{"MGET"};
    mget.insert(mget.end(), keys.begin(), keys.end());
    const RedisReply reply = thread_link_.Command(mget);
    if (reply.type != RedisReply::Type::kArray) return;
    for (size_t i = 0; i < reply.elements.size() && i < keys.size(); ++i) {
      const RedisReply& record = reply.elements[i];
      if (record.type != RedisReply::Type::kString) continue;  // expired since the scan
      if (!DecodeClusterRecord(record.text, &rooms)) {
        eng::Log::Warn("cluster: ignored the unreadable record ", keys[i]);
      }
    }
  }
  std::lock_guard lock(mutex_);
  remote_ = std::move(rooms);
  remote_fresh_ = true;
}

}  // namespace roomd
