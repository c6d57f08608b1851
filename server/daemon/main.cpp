// roomd: the room service server.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "server/cluster/redis_cluster.h"
#include "server/server.h"
#include "server/status_page.h"

namespace {

// Set by the signal handler and handed to Server::Run, which main waits in until shutdown.
std::atomic<bool> g_stop{false};

constexpr unsigned long kMaxCount = 1000000;

// Only stores the flag, because little else is allowed in a signal handler; the actual shutdown
// happens in main after Run returns.
void OnSignal(int) {
  g_stop = true;
}

void Usage() {
  std::fprintf(
      stderr,
      "usage: roomd [--port P] [--bind ADDRESS] [--max-rooms N] [--max-rooms-per-address N]\n"
      "             [--max-clients N] [--max-unauthenticated N]\n"
      "             [--max-unauthenticated-per-address N] [--connections-per-second N]\n"
      "             [--connections-burst N] [--busy-lag MS]\n"
      "             [--io-threads N] [--logic-threads N] [--send-interval MS]\n"
      "             [--busy-send-interval MS] [--load-hold MS]\n"
      "             [--no-status] [--cluster redis://HOST:PORT] [--advertise HOST:PORT]\n"
      "             [--log-level debug|info|warn|error|off]\n");
}

// Accepts a decimal number up to max and leaves *out alone on failure.
bool ParseNumber(const char* text, unsigned long max, unsigned long* out) {
  char* end = nullptr;
  // strtoul sets errno on overflow but never clears it, so an older error would look like a bad
  // number.
  errno = 0;
  const unsigned long value = std::strtoul(text, &end, 10);
  // end == text catches text without digits, and *end catches a tail such as "80x". "-1" wraps
  // round to the largest unsigned long and fails the max test.
  if (errno != 0 || end == text || *end != '\0' || value > max) return false;
  *out = value;
  return true;
}

// --cluster and --advertise: the shared store, and the address the other servers send clients to.
struct ClusterArgs {
  // Empty means the server runs without a cluster.
  std::string url;
  std::string advertise;
};

// Fills the outputs as it goes, so on false they may be partly changed. A repeated option
// overwrites the earlier value.
bool ParseArgs(int argc, char** argv, roomd::ServerSettings* settings, bool* status_page,
               ClusterArgs* cluster) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-status") {
      *status_page = false;
      continue;
    }
    // Every option other than --no-status takes a value, so one at the end of the line is an
    // error.
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    unsigned long number = 0;
    // A number out of range makes its branch false and falls through the chain to the final else:
    // "--port 70000" is refused just like an unknown option.
    if (arg == "--port" && ParseNumber(value, 65535, &number)) {
      settings->port = static_cast<uint16_t>(number);
    } else if (arg == "--max-rooms" && ParseNumber(value, 1000000, &number)) {
      settings->max_rooms = number;
    } else if (arg == "--max-rooms-per-address" && ParseNumber(value, 1000000, &number)) {
      settings->max_rooms_per_address = number;
    } else if (arg == "--max-unauthenticated" && ParseNumber(value, kMaxCount, &number) &&
               number > 0) {
      settings->max_unauthenticated = number;
    } else if (arg == "--max-unauthenticated-per-address" &&
               ParseNumber(value, kMaxCount, &number) && number > 0) {
      settings->max_unauthenticated_per_address = number;
    } else if (arg == "--connections-per-second" && ParseNumber(value, kMaxCount, &number) &&
               number > 0) {
      settings->connections_per_second = static_cast<double>(number);
    } else if (arg == "--connections-burst" && ParseNumber(value, kMaxCount, &number) &&
               number > 0) {
      settings->connections_burst = static_cast<double>(number);
    } else if (arg == "--max-clients" && ParseNumber(value, kMaxCount, &number) && number > 0) {
      settings->max_clients = number;
    } else if (arg == "--busy-lag" && ParseNumber(value, 60000, &number)) {
      settings->busy_lag_ms = static_cast<int64_t>(number);
    } else if (arg == "--io-threads" && ParseNumber(value, 64, &number)) {
      settings->io_threads = static_cast<int>(number);  // 0: enough for --max-clients
    } else if (arg == "--logic-threads" && ParseNumber(value, roomd::kMaxLogicThreads, &number)) {
      settings->logic_threads = static_cast<int>(number);  // 0: one per core
    } else if (arg == "--send-interval" && ParseNumber(value, 100, &number)) {
      settings->send_interval_ms = static_cast<uint32_t>(number);
    } else if (arg == "--busy-send-interval" && ParseNumber(value, 100, &number)) {
      settings->busy_send_interval_ms = static_cast<uint32_t>(number);
    } else if (arg == "--load-hold" && ParseNumber(value, 100, &number)) {
      settings->load_hold_ms = static_cast<uint32_t>(number);
    } else if (arg == "--bind") {
      settings->bind_address = value;
    } else if (arg == "--cluster") {
      cluster->url = value;
    } else if (arg == "--advertise") {
      cluster->advertise = value;
    } else if (arg == "--log-level") {
      eng::LogLevel level;
      if (!eng::Log::ParseLevel(value, &level)) return false;
      // Takes effect at once, while the remaining arguments are still being parsed.
      eng::Log::SetLevel(level);
    } else {
      return false;
    }
  }
  return true;
}

// Without --advertise, a server bound to every address is reached on loopback.
std::string AdvertisedAddress(const ClusterArgs& args, const roomd::ServerSettings& settings,
                              uint16_t port) {
  // Taken as given, port included; the port argument matters only without --advertise.
  if (!args.advertise.empty()) return args.advertise;
  const std::string host = settings.bind_address == "0.0.0.0" ? "127.0.0.1" : settings.bind_address;
  return host + ":" + std::to_string(port);
}

// Returns null without --cluster. A bad URL ends the process with status 2, as a usage error does,
// before any server exists. The address stays empty here, since the port is not known yet.
std::unique_ptr<roomd::RedisCluster> MakeCluster(const ClusterArgs& args) {
  if (args.url.empty()) return nullptr;
  roomd::ClusterSettings cluster;
  if (!roomd::ParseRedisUrl(args.url, &cluster.redis_host, &cluster.redis_port)) {
    std::fprintf(stderr, "roomd: --cluster wants redis://HOST:PORT\n");
    std::exit(2);
  }
  return std::make_unique<roomd::RedisCluster>(cluster);
}

}  // namespace

int main(int argc, char** argv) {
  roomd::ServerSettings settings;
  bool status_page = true;
  ClusterArgs cluster_args;
  if (!ParseArgs(argc, argv, &settings, &status_page, &cluster_args)) {
    Usage();
    return 2;
  }
  // Declared before the server, and so destroyed after it, because the server is given a bare
  // pointer to it.
  std::unique_ptr<roomd::RedisCluster> cluster = MakeCluster(cluster_args);
  // The empty braces zero sa_flags, so SA_RESTART is off and a signal can interrupt a blocking
  // call.
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  roomd::Server server(settings);
  if (cluster) server.set_cluster(cluster.get());
  // On failure the cluster thread has not been started, so nothing was written to Redis.
  if (!server.Start()) return 1;
  if (cluster) {
    // The address must be set before Start, because the cluster thread reads it without a lock
    // when it writes the record.
    cluster->set_address(AdvertisedAddress(cluster_args, settings, server.port()));
    cluster->Start();
  }
  // The status page answers on the server's port number over TCP.
  roomd::StatusPage status;
  // The callback refers to the local server, so the page has to stop before the server is
  // destroyed.
  if (status_page)
    status.Start(settings.bind_address, server.port(), [&] { return server.Counts(); });
  server.Run(g_stop);
  // Comes after Run, so that the rooms and releases left by the lobby are final when their names
  // are given back and the record is deleted.
  if (cluster) cluster->Stop();
  status.Stop();
  eng::Log::Info("roomd: stopped");
  return 0;
}
