/*
 * Charges each admission one token from its address's bucket, and sweeps out refilled buckets at
 * most once a second.
 */
#include "server/rate_limits.h"

namespace roomd {

bool ConnectionGate::Admit(uint32_t address, int64_t now_ms) {
  std::lock_guard lock(mutex_);
  Prune(now_ms);
  auto [it, fresh] = buckets_.try_emplace(address);
  if (fresh) it->second = TokenBucket{burst_, now_ms};
  return it->second.Take(now_ms, per_second_, burst_);
}

void ConnectionGate::Prune(int64_t now_ms) {
  if (now_ms - pruned_ms_ < 1000) return;
  pruned_ms_ = now_ms;
  // Burst 1000 at 50 per second gives 20000 ms, after which a bucket equals a fresh one.
  const double refill_ms = burst_ / per_second_ * 1000;
  std::erase_if(buckets_, [&](const auto& entry) {
    return static_cast<double>(now_ms - entry.second.ms) >= refill_ms;
  });
}

}  // namespace roomd
