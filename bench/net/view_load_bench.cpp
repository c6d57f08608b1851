// Network views under load on loopback, with an in-process server:
//  1. 8 peers x 40 objects streaming at 10 Hz plus 30 calls per second per peer: server CPU,
//     bytes per client per second, latency of a call from one client to another;
//  2. a late joiner replaying a 20,000-entry buffer: time until it holds every entry.
// usage: bench_net_views [seconds]
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/room_client.h"
#include "engine/net/serialize_stream.h"
#include "engine/net/view_codec.h"
#include "server/server.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::net::Key;
using eng::net::Message;

// Runs a server on its own thread and drives all clients from the main thread over loopback.
// LoadScenario sends streams and timestamped calls at a fixed pace and reports CPU, traffic and
// latency; ReplayScenario fills a room's call buffer and times a newcomer catching up. Watch's
// callbacks update the counters in Peer, and they run as PumpUntil services the clients, so
// waiting and receiving are the same step.
constexpr int kPeers = 8;
constexpr int kObjects = 40;
constexpr int kCallsPerSecond = 30;
constexpr int kReplayEntries = 20000;

// Sender and receiver share this process and its steady clock, so a stamp made by one client can
// be subtracted from the time at another.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// Counts the CPU time of the calling thread only, so it has to be called on the thread being
// measured.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The server on its own thread, with its CPU time measured.
class ServerThread {
 public:
  explicit ServerThread(roomd::ServerSettings settings) : server_(std::move(settings)) {
    // Started before the thread exists, so a failure ends the program at once and port() can be
    // read as soon as the constructor returns.
    if (!server_.Start()) std::exit(1);
    // Launched in the constructor body, when every member is built, including stop_, which is
    // declared after thread_.
    thread_ = std::thread([this] {
      const double start = ThreadCpuSeconds();
      while (!stop_) server_.Poll(1);
      cpu_seconds_ = ThreadCpuSeconds() - start;
    });
  }
  double Stop() {
    // The flag must be set before the join, or the polling loop would never end. The join also
    // makes the server thread's write to cpu_seconds_ visible here. Call Stop once, before
    // destruction: a second join fails, and destroying a thread that is still joinable terminates
    // the program.
    stop_ = true;
    thread_.join();
    return cpu_seconds_;
  }
  uint16_t port() const { return server_.port(); }
  uint64_t bytes_sent() const { return server_.BytesSent(); }
  uint64_t datagrams_sent() const { return server_.DatagramsSent(); }

 private:
  roomd::Server server_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  double cpu_seconds_ = 0;
};

struct Peer {
  std::unique_ptr<eng::RoomClient> client = std::make_unique<eng::RoomClient>();
  std::vector<int64_t> latencies_ns;
  size_t calls = 0;
  size_t stream_entries = 0;
};

// The callback keeps a reference to the peer, so a Peer must not move while its client is in use.
// That is why the scenarios hold peers by unique_ptr: the vector may grow without moving them.
void Watch(Peer& peer) {
  eng::RoomCallbacks callbacks;
  callbacks.on_view_event = [&peer](const Message& m) {
    if (m.code == static_cast<uint8_t>(eng::net::Ev::kRpc)) {
      // Counted before the arguments are decoded, so the replay's totals do not depend on them.
      // Only a single 64-bit integer argument is taken as a send time.
      ++peer.calls;
      const auto* bytes = m.Param<eng::NetBytes>(Key::kArgs);
      std::vector<eng::Variant> args;
      if (bytes && eng::net::DecodeArgs(bytes->data(), bytes->size(), &args, nullptr) &&
          args.size() == 1 && std::holds_alternative<int64_t>(args[0])) {
        peer.latencies_ns.push_back(NowNs() - std::get<int64_t>(args[0]));
      }
    } else if (m.code == static_cast<uint8_t>(eng::net::Ev::kSerialize)) {
      const auto* bytes = m.Param<eng::NetBytes>(Key::kStreams);
      std::vector<eng::net::StreamEntry> entries;
      if (bytes && eng::net::DecodeStreamBatch(bytes->data(), bytes->size(), &entries)) {
        peer.stream_entries += entries.size();
      }
    }
  };
  peer.client->AddCallbacks(std::move(callbacks));
}

// Services every client, then tests the condition, about every 200 microseconds; that pause is
// part of the measured latency. A condition that is always false makes this a timed wait that
// keeps the connections running, and one that is always true gives a single service round.
bool PumpUntil(std::vector<std::unique_ptr<Peer>>& peers, const std::function<bool()>& done,
               int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < deadline) {
    for (auto& p : peers) p->client->Service();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// The peer must already be in the list, since only listed clients are serviced and the connection
// would otherwise time out. Each of the two waits lasts up to five seconds.
bool Join(std::vector<std::unique_ptr<Peer>>& peers, Peer& peer, uint16_t port, const char* room) {
  Watch(peer);
  peer.client->Connect("127.0.0.1", port, "bench");
  if (!PumpUntil(
          peers, [&] { return peer.client->IsConnectedAndReady(); }, 5000))
    return false;
  peer.client->JoinOrCreateRoom(room, {});
  return PumpUntil(
      peers, [&] { return peer.client->InRoom(); }, 5000);
}

Message Call(int32_t view, eng::net::WireTarget target, int64_t stamp) {
  Message m = eng::net::Request(eng::net::Op::kRpc);
  m.Set(Key::kViewId, view);
  m.Set(Key::kMethod, "DamageRpc");
  std::vector<uint8_t> args;
  // The stamp is the only argument, which is the form Watch looks for when it computes a latency.
  eng::net::EncodeArgs(std::vector<eng::Variant>{stamp}, &args, nullptr);
  m.Set(Key::kArgs, eng::NetBytes(args));
  m.Set(Key::kRpcTarget, static_cast<int32_t>(target));
  return m;
}

// The 29 values of a character (12 ints, 8 floats, 6 bools, 3 vectors).
std::vector<uint8_t> CharacterStream() {
  eng::SerializeStream s;
  for (int i = 0; i < 12; ++i) s.SendNext(int32_t{i});
  for (int i = 0; i < 8; ++i) s.SendNext(i * 0.5f);
  for (int i = 0; i < 6; ++i) s.SendNext(i % 2 == 0);
  for (int i = 0; i < 3; ++i) s.SendNext(eng::Vector3(1, 2, 3));
  return s.Take();
}

// Takes a copy, so sorting leaves the caller's list alone. With 5 values, p 0.5 picks index 2, the
// middle one; the min keeps p 1.0 on the last value. An empty list gives 0.
int64_t Percentile(std::vector<int64_t> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
}

roomd::ServerSettings BenchSettings() {
  roomd::ServerSettings s;
  s.bind_address = "127.0.0.1";
  // Port 0 lets the system pick a free port; clients get the real one from ServerThread::port().
  s.port = 0;
  s.calls_per_second = s.calls_burst = 1e9;
  s.streams_per_second = s.streams_burst = 1e9;
  // The replay's writer fills the buffer as fast as it can, which the flood limits would cut.
  s.refusals_per_second = s.refusals_burst = 1e9;
  // Room for 1,048,576 messages, well above the 20,000 that the replay sends to a late joiner.
  s.max_queued_messages_per_client = 1 << 20;
  s.max_queued_bytes_per_client = 256 << 20;
  s.max_queued_bytes = 256 << 20;
  return s;
}

void LoadScenario(double seconds) {
  ServerThread server(BenchSettings());
  std::vector<std::unique_ptr<Peer>> peers;
  for (int i = 0; i < kPeers; ++i) {
    peers.push_back(std::make_unique<Peer>());
    if (!Join(peers, *peers.back(), server.port(), "load")) std::exit(1);
  }
  for (auto& p : peers) {
    const int32_t actor = p->client->local_actor();
    for (int o = 1; o <= kObjects; ++o) {
      Message m = eng::net::Request(eng::net::Op::kInstantiate);
      m.Set(Key::kTemplate, "bench/character");
      // Ids are offset by actor number, so clients do not clash as long as kObjects stays below
      // kViewsPerActor.
      m.Set(Key::kViewIds, eng::NetArray{actor * eng::net::kViewsPerActor + o});
      p->client->SendViewOperation(m);
    }
  }
  // Lets the object creation traffic pass before the byte and datagram baselines are taken.
  PumpUntil(
      peers, [] { return false; }, 300);
  const std::vector<uint8_t> record = CharacterStream();
  const uint64_t bytes_before = server.bytes_sent();
  const uint64_t datagrams_before = server.datagrams_sent();
  const auto start = Clock::now();
  // Ten ticks per second: 5 seconds give 50 ticks.
  const int ticks = static_cast<int>(seconds * 10);
  int32_t sequence = 0;
  for (auto& p : peers) p->latencies_ns.clear(), p->calls = 0, p->stream_entries = 0;
  for (int tick = 0; tick < ticks; ++tick) {
    // Raised once per tick, so all batches of a tick carry the same number.
    ++sequence;
    for (auto& p : peers) {
      const int32_t actor = p->client->local_actor();
      std::vector<uint8_t> batch;
      auto flush = [&] {
        Message m = eng::net::Request(eng::net::Op::kSerialize);
        m.Set(Key::kSequence, sequence);
        m.Set(Key::kStreams, eng::NetBytes(batch));
        p->client->SendStream(m);
        batch.clear();
      };
      for (int o = 1; o <= kObjects; ++o) {
        // Checked before appending, so an entry is never split between two messages. The flush
        // after the loop sends the remainder, which holds at least the last object's entry.
        if (batch.size() + 6 + record.size() > 1000) flush();
        eng::net::AppendStreamEntry(actor * eng::net::kViewsPerActor + o, record, &batch);
      }
      flush();
    }
    // Three calls per peer in each 100 ms, spread over the tick.
    for (int c = 0; c < kCallsPerSecond / 10; ++c) {
      for (auto& p : peers) {
        const int32_t view = p->client->local_actor() * eng::net::kViewsPerActor + 1;
        p->client->SendViewOperation(Call(view, eng::net::WireTarget::kOthers, NowNs()));
      }
      // Counted from the common start, so delays do not add up. Tick 2 with c 1 waits until
      // 266,666 microseconds; if that moment has passed, the wait ends after one service round.
      const auto until = start + std::chrono::microseconds(tick * 100000 + (c + 1) * 33333);
      PumpUntil(
          peers, [&] { return Clock::now() >= until; }, 200);
    }
  }
  // Gives the last calls and streams time to arrive before the totals are read.
  PumpUntil(
      peers, [] { return false; }, 200);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const uint64_t bytes = server.bytes_sent() - bytes_before;
  const uint64_t datagrams = server.datagrams_sent() - datagrams_before;
  const double cpu = server.Stop();
  std::vector<int64_t> latencies;
  size_t entries = 0;
  for (auto& p : peers) {
    latencies.insert(latencies.end(), p->latencies_ns.begin(), p->latencies_ns.end());
    entries += p->stream_entries;
  }
  // Each entry should reach the seven other peers: 50 ticks x 40 objects x 8 peers x 7 receivers
  // make 112,000.
  const double expected_entries = static_cast<double>(ticks) * kObjects * kPeers * (kPeers - 1);
  std::printf("load: %d peers x %d objects at 10 Hz + %d calls/s each, %.1f s\n", kPeers, kObjects,
              kCallsPerSecond, wall);
  std::printf("  server CPU %.1f%% of one core\n", 100.0 * cpu / wall);
  std::printf("  sent per client %.1f KB/s (%.0f datagrams/s), stream entries delivered %.1f%%\n",
              bytes / 1024.0 / kPeers / wall, datagrams / static_cast<double>(kPeers) / wall,
              100.0 * entries / expected_entries);
  std::printf("  call latency client to client: p50 %.2f ms, p99 %.2f ms (%zu calls)\n",
              Percentile(latencies, 0.5) / 1e6, Percentile(latencies, 0.99) / 1e6,
              latencies.size());
}

void ReplayScenario() {
  ServerThread server(BenchSettings());
  std::vector<std::unique_ptr<Peer>> peers;
  peers.push_back(std::make_unique<Peer>());
  peers.push_back(std::make_unique<Peer>());
  // These refer to the Peer objects, not to the vector's slots, so they stay valid when the late
  // peer is added below.
  Peer& writer = *peers[0];
  Peer& watcher = *peers[1];
  if (!Join(peers, writer, server.port(), "replay") ||
      !Join(peers, watcher, server.port(), "replay")) {
    std::exit(1);
  }
  for (int i = 0; i < kReplayEntries; ++i) {
    writer.client->SendViewOperation(Call(5, eng::net::WireTarget::kOthersBuffered, 0));
    // One service round per 500 calls, 40 in all, so the connections are serviced while the buffer
    // fills.
    if (i % 500 == 0)
      PumpUntil(
          peers, [] { return true; }, 1);
  }
  // The watcher holding every call shows that the server has handled them all, so the late joiner
  // is not timed against a buffer still being filled.
  if (!PumpUntil(
          peers, [&] { return watcher.calls == kReplayEntries; }, 60000)) {
    std::printf("replay: the buffer did not fill (%zu)\n", watcher.calls);
    server.Stop();
    return;
  }
  peers.push_back(std::make_unique<Peer>());
  Peer& late = *peers.back();
  // The clock starts before connecting, so both reported times include the connection and the
  // join.
  const auto start = Clock::now();
  if (!Join(peers, late, server.port(), "replay")) std::exit(1);
  const auto joined = Clock::now();
  // The result is not checked: after a timeout, the count printed below shows how many calls
  // arrived.
  PumpUntil(
      peers, [&] { return late.calls == kReplayEntries; }, 60000);
  const auto done = Clock::now();
  server.Stop();
  std::printf(
      "replay: %d buffered calls, late joiner in the room after %.1f ms, in sync after "
      "%.1f ms (%zu received)\n",
      kReplayEntries, std::chrono::duration<double, std::milli>(joined - start).count(),
      std::chrono::duration<double, std::milli>(done - start).count(), late.calls);
}

}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetLevel(eng::LogLevel::kError);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  // atof gives 0 for text that is not a number, so such input, like zero or a negative value,
  // falls back to 5 seconds.
  LoadScenario(seconds > 0 ? seconds : 5.0);
  ReplayScenario();
  return 0;
}
