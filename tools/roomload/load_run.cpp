#include "tools/roomload/load_run.h"

#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/room_client.h"
#include "tools/roomload/ack_hold.h"

namespace roomload {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kSetupTimeout = std::chrono::seconds(30);
constexpr auto kDrainTimeout = std::chrono::seconds(3);
// Clients whose transport waits for an acknowledgement or a handshake are serviced this
// often, for its timers; every client this much less often, for the client's pings; otherwise
// a client is serviced only when its socket has something to read or it has just written.
// Servicing every client at the short period cost a read of an empty socket each, a third of
// what the load process read.
constexpr auto kSweepPeriod = std::chrono::milliseconds(50);
constexpr int kSweepsPerFullSweep = 5;
constexpr auto kSetupPeriod = std::chrono::milliseconds(1);
constexpr int kMaxReady = 256;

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
  bool refused = false;  // turned away with a clear code: the server is busy or full
};

bool IsRefusal(eng::net::ReturnCode code) {
  return code == eng::net::ReturnCode::kServerBusy || code == eng::net::ReturnCode::kServerFull;
}

// The clients of whole rooms, all serviced by one thread.
class Worker {
 public:
  Worker(const LoadOptions& options, int index)
      : options_(options), index_(index), epoll_(epoll_create1(EPOLL_CLOEXEC)) {}
  ~Worker() {
    if (epoll_ >= 0) close(epoll_);
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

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
    for (size_t i = 0; i < clients_.size(); ++i) {
      LoadClient& c = *clients_[i];
      if (!c.client->Connect("127.0.0.1", options_.port, "roomload")) ++errors_;
      Watch(c);
      Listen(i);
    }
    if (!ServiceUntil([this] { return AllReady(); }, kSetupTimeout)) return false;
    for (auto& c : clients_) {
      if (c->refused) continue;
      eng::RoomOptions room_options;
      room_options.max_players = rooms_[c->room].members;
      if (!c->client->JoinOrCreateRoom(rooms_[c->room].name, room_options)) ++errors_;
    }
    const bool seated = ServiceUntil([this] { return AllSeated(); }, kSetupTimeout);
    // A room's writes are timed until each of its seated members has seen them.
    for (auto& [index, room] : rooms_) room.members = Seated(index);
    return seated;
  }

  void Run(double seconds) {
    const auto start = Clock::now();
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.rate_hz));
    // The writers in the order of their next write, spread evenly over one period.
    using Due = std::pair<Clock::time_point, size_t>;
    std::priority_queue<Due, std::vector<Due>, std::greater<>> due;
    for (size_t i = 0; i < clients_.size(); ++i) {
      due.emplace(start + std::chrono::duration_cast<Clock::duration>(
                              period * ((i * 0.618) - std::floor(i * 0.618))),
                  i);
    }
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (auto now = start; now < end; now = Clock::now()) {
      while (!due.empty() && due.top().first <= now) {
        const auto [when, index] = due.top();
        due.pop();
        // The write leaves at once; what the client has to read wakes the wait below.
        Write(*clients_[index]);
        clients_[index]->client->Flush();
        due.emplace(when + period, index);
      }
      Wait(due.empty() ? end : std::min(end, due.top().first));
    }
    ServiceUntil([this] { return NothingPending(); }, kDrainTimeout);
    for (auto& [index, room] : rooms_) errors_ += static_cast<int64_t>(room.pending.size());
  }

  // Keeps the clients serviced until `path` exists (at once when it is empty), so that the
  // timed runs of several processes start together.
  void AwaitStart(const std::string& path) {
    if (path.empty()) return;
    ServiceUntil([&path] { return access(path.c_str(), F_OK) == 0; }, kSetupTimeout);
  }

  const std::vector<double>& latencies() const { return latencies_; }
  int64_t writes() const { return writes_; }
  int64_t errors() const { return errors_; }
  int64_t refused() const { return refused_; }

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
    callbacks.on_join_room_failed = [this, &c](eng::net::ReturnCode code, const std::string&) {
      if (!IsRefusal(code)) return static_cast<void>(++errors_);
      Refuse(c);
      c.client->Disconnect();
    };
    // A busy or full server refuses a new client at its authentication.
    callbacks.on_disconnected = [this, &c](eng::DisconnectCause cause) {
      if (c.refused) return;
      if (!c.client->InRoom() && (cause == eng::DisconnectCause::kServerFull ||
                                  cause == eng::DisconnectCause::kAuthenticationFailed)) {
        return Refuse(c);
      }
      ++errors_;
    };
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

  void Refuse(LoadClient& c) {
    if (c.refused) return;
    c.refused = true;
    ++refused_;
  }
  int Seated(int room) const {
    return static_cast<int>(std::count_if(clients_.begin(), clients_.end(), [room](const auto& c) {
      return c->room == room && !c->refused && c->client->InRoom();
    }));
  }
  bool AllReady() const {
    return std::all_of(clients_.begin(), clients_.end(), [](const auto& c) {
      return c->refused || c->client->IsConnectedAndReady();
    });
  }
  // Every client is refused or in its room with every member of it that was not refused.
  bool AllSeated() const {
    std::unordered_map<int, int> expected;
    for (const auto& c : clients_) expected[c->room] += c->refused ? 0 : 1;
    return std::all_of(clients_.begin(), clients_.end(), [&](const auto& c) {
      return c->refused || (c->client->InRoom() && static_cast<int>(c->client->Players().size()) ==
                                                       expected[c->room]);
    });
  }
  bool NothingPending() const {
    return std::all_of(rooms_.begin(), rooms_.end(),
                       [](const auto& entry) { return entry.second.pending.empty(); });
  }

  void Listen(size_t index) {
    const int socket = clients_[index]->client->socket_handle();
    if (epoll_ < 0 || socket < 0) return;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = index;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event);
  }
  void Sweep() {
    const bool full = ++sweeps_ % kSweepsPerFullSweep == 0;
    for (auto& c : clients_) {
      if (full || c->client->AwaitsTransport()) c->client->Service();
    }
  }
  // Held acknowledgements are looked at four times a hold, so that none waits much past it.
  void SendAcksDue(Clock::time_point now) {
    const int64_t now_ms = AckClockMs();
    for (auto& c : clients_) SendDueAcks(c->client->socket_handle(), now_ms);
    next_acks_ = now + std::max<Clock::duration>(std::chrono::milliseconds(AckHold()) / 4,
                                                 std::chrono::milliseconds(1));
  }
  // Services the clients that have something to read until `until` (or the first of them),
  // and sweeps the clients once a sweep period. Without the wait (no epoll) it services them
  // all.
  void Wait(Clock::time_point until) {
    auto now = Clock::now();
    if (epoll_ < 0) {
      for (auto& c : clients_) c->client->Service();
      return std::this_thread::sleep_until(std::min(until, now + kSetupPeriod));
    }
    if (now >= next_sweep_) {
      Sweep();
      next_sweep_ = now + kSweepPeriod;
    }
    if (AckHold() > 0 && now >= next_acks_) SendAcksDue(now);
    const auto wake = std::min({until, next_sweep_, AckHold() > 0 ? next_acks_ : until});
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
    epoll_event ready[kMaxReady];
    const int count = epoll_wait(epoll_, ready, kMaxReady, static_cast<int>(std::max<int64_t>(wait, 0)));
    for (int i = 0; i < count; ++i) clients_[ready[i].data.u64]->client->Service();
  }
  template <class Done>
  bool ServiceUntil(Done done, Clock::duration timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      Wait(std::min(deadline, Clock::now() + kSetupPeriod));
      if (done()) return true;
    }
    return false;
  }

  const LoadOptions& options_;
  int index_;
  const int epoll_;
  Clock::time_point next_sweep_;
  Clock::time_point next_acks_;
  int sweeps_ = 0;
  std::unordered_map<int, RoomState> rooms_;
  std::vector<std::unique_ptr<LoadClient>> clients_;
  std::vector<double> latencies_;
  int64_t writes_ = 0;
  int64_t errors_ = 0;
  int64_t refused_ = 0;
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
  SetAckHold(options.ack_hold_ms);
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
  // Once every client is seated (or refused), the ready file tells a script it may go on.
  auto seated = [&options]() noexcept {
    if (options.ready_file.empty()) return;
    if (std::FILE* file = std::fopen(options.ready_file.c_str(), "w")) std::fclose(file);
  };
  std::barrier start_line(thread_count, seated);
  std::vector<std::thread> threads;
  for (auto& worker : workers) {
    threads.emplace_back([&, w = worker.get()] {
      if (!w->Setup()) ++setup_failures;
      start_line.arrive_and_wait();
      w->AwaitStart(options.start_file);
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
    result.refused += w->refused();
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
