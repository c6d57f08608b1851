#include "server/cpu_gauge.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace roomd {
namespace {

// A server wanting less than this never counts as full: what little it wants says nothing of
// what its clients will cost, and a host busy with a game must still take players.
constexpr double kMinCores = 0.5;
// New clients stop while the clients admitted would use this share of the CPU there is, so
// that the ones already playing keep theirs.
constexpr double kHeadroom = 0.75;
// A thread on a core for less than this share of a period is idle, whatever it waited.
constexpr double kBusyThreadShare = 0.1;
// A period whose client count changed by less than this share shows what a client wants.
constexpr double kSteadyShare = 0.05;
// The machine is short of CPU while less than this share of the server's cores stood idle.
constexpr double kShortIdleShare = 0.1;

double AffinityCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

}  // namespace

CpuGauge::CpuGauge() : cores_(AffinityCores()) {}

CpuGauge::Reading CpuGauge::Read(const std::vector<int>& threads) {
  Reading reading;
  // Per thread: nanoseconds on a core, nanoseconds ready and waiting, time slices.
  for (int thread : threads) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", thread);
    std::FILE* file = std::fopen(path, "r");
    if (!file) continue;  // the thread has just ended
    unsigned long long ran = 0, waited = 0;
    if (std::fscanf(file, "%llu %llu", &ran, &waited) == 2) {
      reading.threads[thread] =
          ThreadTimes{static_cast<double>(ran) / 1e9, static_cast<double>(waited) / 1e9};
    }
    std::fclose(file);
  }
  std::FILE* stat = std::fopen("/proc/stat", "r");
  if (!stat) return reading;
  unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0;
  const int fields =
      std::fscanf(stat, "cpu %llu %llu %llu %llu %llu", &user, &nice, &system, &idle, &iowait);
  std::fclose(stat);
  if (fields < 4) return reading;
  const double tick = 1.0 / static_cast<double>(std::max(1L, sysconf(_SC_CLK_TCK)));
  reading.machine_idle_s = static_cast<double>(idle + iowait) * tick;
  reading.valid = true;
  return reading;
}

std::pair<double, double> CpuGauge::UsedAndWanted(const Reading& from, const Reading& to,
                                                  double seconds) {
  double used = 0;
  double wanted = 0;
  for (const auto& [id, times] : to.threads) {
    auto it = from.threads.find(id);
    if (it == from.threads.end()) continue;  // started in the period
    const double ran = std::max(0.0, times.ran_s - it->second.ran_s) / seconds;
    const double waited = std::max(0.0, times.waited_s - it->second.waited_s) / seconds;
    used += ran;
    wanted += ran >= kBusyThreadShare ? ran + waited : ran;
  }
  return {used, wanted};
}

void CpuGauge::Sample(int64_t now_ms, size_t clients, const std::vector<int>& threads) {
  const Reading now = Read(threads);
  const double seconds = static_cast<double>(now_ms - last_ms_) / 1000.0;
  if (now.valid && last_.valid && last_ms_ > 0) {
    double wanted = 0;
    std::tie(used_cores_, wanted) = UsedAndWanted(last_, now, seconds);
    idle_cores_ = std::max(0.0, (now.machine_idle_s - last_.machine_idle_s) / seconds);
    const double change = std::abs(static_cast<double>(clients) - static_cast<double>(clients_));
    // Only a busy server's want says what its clients cost: an idle one's is its own upkeep.
    if (clients > 0 && wanted >= kMinCores &&
        change <= kSteadyShare * static_cast<double>(clients)) {
      wanted_per_client_ = wanted / static_cast<double>(clients);
    }
  }
  last_ = now;
  last_ms_ = now_ms;
  clients_ = clients;
}

bool CpuGauge::Full(size_t clients) const {
  const double wanted = wanted_per_client_ * static_cast<double>(clients);
  if (wanted < kMinCores) return false;
  const double available = std::min(cores_, used_cores_ + idle_cores_);
  return wanted > kHeadroom * available;
}

bool CpuGauge::Short() const {
  return used_cores_ >= kMinCores && idle_cores_ < kShortIdleShare * cores_;
}

}  // namespace roomd
