#pragma once
// How much CPU the room server wants, and how much of it it could get. The lobby samples it a
// few times a second and refuses new clients once the clients it has would want nearly all of
// what it can get. What the server wants is the CPU its threads used plus the time its busy
// threads waited for a core, so that a server starved by other processes shows its want (the
// threads that only wake to find nothing to do wait as well, but want nothing). A new client costs
// nothing at first, its load comes when it plays, so the gauge learns what a client wants in a
// period when the clients hardly changed and the server was busy, and counts each client
// admitted since at that cost.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace roomd {

class CpuGauge {
 public:
  static constexpr int64_t kSampleMs = 250;

  CpuGauge();
  // True when the last sample is kSampleMs old.
  bool Due(int64_t now_ms) const { return now_ms - last_ms_ >= kSampleMs; }
  // Samples the server's `threads` (kernel thread ids) and the machine.
  void Sample(int64_t now_ms, size_t clients, const std::vector<int>& threads);
  // True when `clients` would want more than the server's share of the CPU it can get.
  bool Full(size_t clients) const;
  // True when the server was busy over the last period and the machine had almost no CPU to
  // spare: every datagram saved then is CPU for the clients, so messages may wait longer.
  bool Short() const;

 private:
  struct ThreadTimes {
    double ran_s = 0;     // on a core
    double waited_s = 0;  // ready to run and waiting for a core
  };
  struct Reading {
    std::unordered_map<long, ThreadTimes> threads;  // by thread id
    double machine_idle_s = 0;
    bool valid = false;
  };
  static Reading Read(const std::vector<int>& threads);
  // The cores used and wanted between two readings `seconds` apart.
  static std::pair<double, double> UsedAndWanted(const Reading& from, const Reading& to,
                                                 double seconds);

  const double cores_;  // the cores this process may run on
  Reading last_;
  int64_t last_ms_ = 0;
  size_t clients_ = 0;             // clients at the last sample
  double used_cores_ = 0;          // over the last period, in cores
  double idle_cores_ = 0;          // the machine's idle CPU over it
  double wanted_per_client_ = 0;   // 0 until a steady, busy period has shown it
};

}  // namespace roomd
