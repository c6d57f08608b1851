#pragma once
// Rate limits of the room server: token buckets, and the budget of new connections per address.
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace roomd {

// Tokens refill at a steady rate up to a burst; each admitted thing takes one.
struct TokenBucket {
  double tokens = 0;
  int64_t ms = 0;
  // Refills at `rate` per second up to `burst`, then takes one token if there is one.
  bool Take(int64_t now_ms, double rate, double burst) {
    tokens = std::min(burst, tokens + static_cast<double>(now_ms - ms) * rate / 1000.0);
    ms = now_ms;
    if (tokens < 1.0) return false;
    tokens -= 1.0;
    return true;
  }
};

// A budget of new connections per address. It locks, so that the network threads can share one.
class ConnectionGate {
 public:
  ConnectionGate(double per_second, double burst) : per_second_(per_second), burst_(burst) {}
  bool Admit(uint32_t address, int64_t now_ms);

 private:
  // Forgets the addresses whose budget has filled up again.
  void Prune(int64_t now_ms);

  const double per_second_;
  const double burst_;
  std::mutex mutex_;
  std::unordered_map<uint32_t, TokenBucket> buckets_;
  int64_t pruned_ms_ = 0;
};

}  // namespace roomd
