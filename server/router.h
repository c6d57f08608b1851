#pragma once
// Sends every connection's events to the logic thread that holds its session: the lobby thread
// (index 0) until the session enters a room, then the thread of that room. A session moves
// between threads with a handover that keeps its events in order.
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "server/net_shard.h"

namespace roomd {

class Router : public EventSink {
 public:
  static constexpr int kLobby = 0;

  Router(int threads, QueueLimits limits);

  int threads() const { return static_cast<int>(queues_.size()); }
  LinkEventQueue& queue(int thread) { return *queues_[thread]; }

  void Push(std::vector<LinkEvent>* events, std::vector<uint64_t>* over) override;
  // Hands `link` from thread `from` to `to`: the handover goes first, then the events of the
  // link that `from` has not handled (those in `batch` after `next`, then those in its queue);
  // later events go straight to `to`. The moved events in `batch` are left as no-ops.
  void Move(uint64_t link, int from, int to, std::shared_ptr<Handover> handover,
            std::vector<LinkEvent>* batch, size_t next);
  // A notice that names no connection.
  void Notify(int to, std::shared_ptr<Handover> handover);
  // The link is gone: its later events, if any, go to the lobby thread, which ignores them.
  void Forget(uint64_t link);

 private:
  int RouteOf(uint64_t link) const;

  std::mutex mutex_;
  std::unordered_map<uint64_t, int> routes_;  // links away from the lobby thread
  std::vector<std::unique_ptr<LinkEventQueue>> queues_;
  std::vector<std::vector<LinkEvent>> sorted_;  // Push's events by thread, under mutex_
};

}  // namespace roomd
