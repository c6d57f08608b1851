#include "tools/roomload/load_run.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/room_client.h"

namespace roomload {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kSetupTimeout = std::chrono::seconds(30);
constexpr auto kDrainTimeout = std::chrono::seconds(3);
constexpr auto kServicePeriod = std::chrono::milliseconds(1);

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Pending {
  Clock::time_point sent;
  int seen = 0;
};

struct RoomState {
  std::string name;
  int members = 0;
  std::unordered_map<int64_t, Pending> pending;
};

struct LoadClient {
  std::unique_ptr<eng::RoomClient> client;
  int room = 0;
  int64_t id = 0;
  int64_t next_seq = 0;
  Clock::time_point next_write;
};

// The clients of whole rooms, all serviced by one thread.
class Worker {
 public:
  Worker(const LoadOptions& options, int index) : options_(options), index_(index) {}

  void AddRoom(int room, int members) {
    rooms_[room] = RoomState{"load-" + std::to_string(options_.first_room + room), members, {}};
  }
  void AddClient(int room, int64_t id) {
    auto c = std::make_unique<LoadClient>();
    c->client = std::make_unique<eng::RoomClient>();
    c->room = room;
    c->id = id;
    clients_.push_back(std::move(c));
  }

  bool Setup() {
    for (auto& c : clients_) {
      if (!c->client->Connect("127.0.0.1", options_.port, "roomload")) ++errors_;
      Watch(*c);
    }
    if (!ServiceUntil([this] { return AllReady(); }, kSetupTimeout)) return false;
    for (auto& c : clients_) {
      eng::RoomOptions room_options;
      room_options.max_players = rooms_[c->room].members;
      if (!c->client->JoinOrCreateRoom(rooms_[c->room].name, room_options)) ++errors_;
    }
    return ServiceUntil([this] { return AllSeated(); }, kSetupTimeout);
  }

  void Run(double seconds) {
    const auto start = Clock::now();
    const auto period = std::chrono::duration<double>(1.0 / options_.rate_hz);
    for (size_t i = 0; i < clients_.size(); ++i) {
      // Spread the writers evenly over one period.
      clients_[i]->next_write = start + std::chrono::duration_cast<Clock::duration>(
                                            period * ((i * 0.618) - std::floor(i * 0.618)));
    }
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
      const auto now = Clock::now();
      for (auto& c : clients_) {
        if (now < c->next_write) continue;
        c->next_write += std::chrono::duration_cast<Clock::duration>(period);
        Write(*c);
      }
      ServiceOnce();
    }
    ServiceUntil([this] { return NothingPending(); }, kDrainTimeout);
    for (auto& [index, room] : rooms_) errors_ += static_cast<int64_t>(room.pending.size());
  }

  const std::vector<double>& latencies() const { return latencies_; }
  int64_t writes() const { return writes_; }
  int64_t errors() const { return errors_; }

 private:
  void Watch(LoadClient& c) {
    eng::RoomCallbacks callbacks;
    callbacks.on_room_properties_changed = [this, &c](const eng::Properties& change) {
      Seen(c.room, change, "r");
    };
    callbacks.on_player_properties_changed = [this, &c](const eng::NetPlayer&,
                                                        const eng::Properties& change) {
      Seen(c.room, change, "s");
    };
    callbacks.on_operation_failed = [this](eng::net::Op, eng::net::ReturnCode, const std::string&) {
      ++errors_;
    };
    callbacks.on_join_room_failed = [this](eng::net::ReturnCode, const std::string&) { ++errors_; };
    callbacks.on_disconnected = [this](eng::DisconnectCause) { ++errors_; };
    c.client->AddCallbacks(std::move(callbacks));
  }

  void Write(LoadClient& c) {
    eng::RoomClient& client = *c.client;
    if (!client.InRoom()) return;
    const int64_t token = (c.id << 32) | c.next_seq++;
    RoomState& room = rooms_[c.room];
    room.pending[token] = Pending{Clock::now(), 0};
    ++writes_;
    const bool sent = client.IsMasterClient() ? client.SetRoomProperties({{"r", token}})
                                              : client.SetLocalPlayerProperties({{"s", token}});
    if (!sent) {
      room.pending.erase(token);
      ++errors_;
    }
  }

  void Seen(int room_index, const eng::Properties& change, const char* key) {
    auto it = change.find(key);
    if (it == change.end()) return;
    const int64_t token = it->second.GetOr<int64_t>(-1);
    RoomState& room = rooms_[room_index];
    auto pending = room.pending.find(token);
    if (pending == room.pending.end()) return;
    if (++pending->second.seen < room.members) return;
    latencies_.push_back(MsSince(pending->second.sent));
    room.pending.erase(pending);
  }

  bool AllReady() const {
    return std::all_of(clients_.begin(), clients_.end(),
                       [](const auto& c) { return c->client->IsConnectedAndReady(); });
  }
  bool AllSeated() {
    return std::all_of(clients_.begin(), clients_.end(), [this](const auto& c) {
      return c->client->InRoom() &&
             static_cast<int>(c->client->Players().size()) == rooms_[c->room].members;
    });
  }
  bool NothingPending() const {
    return std::all_of(rooms_.begin(), rooms_.end(),
                       [](const auto& entry) { return entry.second.pending.empty(); });
  }

  // Every client is serviced about once a millisecond: often enough for the latency figures,
  // rarely enough that the load generator does not starve the server of CPU.
  void ServiceOnce() {
    const auto next = Clock::now() + kServicePeriod;
    for (auto& c : clients_) c->client->Service();
    std::this_thread::sleep_until(next);
  }
  template <class Done>
  bool ServiceUntil(Done done, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      ServiceOnce();
      if (done()) return true;
    }
    return false;
  }

  const LoadOptions& options_;
  int index_;
  std::unordered_map<int, RoomState> rooms_;
  std::vector<std::unique_ptr<LoadClient>> clients_;
  std::vector<double> latencies_;
  int64_t writes_ = 0;
  int64_t errors_ = 0;
};

double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  const size_t rank = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
  std::nth_element(values.begin(), values.begin() + rank, values.end());
  return values[rank];
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

LoadResult RunLoad(const LoadOptions& options) {
  const int thread_count = std::max(1, std::min(options.threads, options.rooms));
  std::vector<std::unique_ptr<Worker>> workers;
  for (int t = 0; t < thread_count; ++t) workers.push_back(std::make_unique<Worker>(options, t));
  std::vector<int> members(options.rooms, 0);
  for (int i = 0; i < options.clients; ++i) ++members[i % options.rooms];
  for (int r = 0; r < options.rooms; ++r) {
    if (members[r] > 0) workers[r % thread_count]->AddRoom(r, members[r]);
  }
  for (int i = 0; i < options.clients; ++i) {
    const int room = i % options.rooms;
    workers[room % thread_count]->AddClient(room, i);
  }

  std::atomic<int64_t> setup_failures{0};
  std::barrier start_line(thread_count);
  std::vector<std::thread> threads;
  for (auto& worker : workers) {
    threads.emplace_back([&, w = worker.get()] {
      if (!w->Setup()) ++setup_failures;
      start_line.arrive_and_wait();
      w->Run(options.seconds);
    });
  }
  for (std::thread& t : threads) t.join();

  LoadResult result;
  std::vector<double> latencies;
  int64_t writes = 0;
  for (const auto& w : workers) {
    latencies.insert(latencies.end(), w->latencies().begin(), w->latencies().end());
    writes += w->writes();
    result.errors += w->errors();
  }
  if (setup_failures > 0) {
    eng::Log::Warn("roomload: ", setup_failures.load(), " workers did not get all clients seated");
    result.errors += setup_failures;
  }
  result.ops_per_s = writes / options.seconds;
  result.cpu_s = CpuSeconds();
  result.p50_ms = Percentile(latencies, 0.50);
  result.p99_ms = Percentile(latencies, 0.99);
  return result;
}

}  // namespace roomload
