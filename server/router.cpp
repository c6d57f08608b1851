/*
 * Sorts incoming events into one queue per logic thread by the route of their link. A link without
 * a route belongs to thread 0, so just the links held elsewhere take an entry. Push and Move hold
 * the same mutex, so events that arrive during a move land behind the handover and the link's
 * older events.
 */
#include "server/router.h"

namespace roomd {

Router::Router(int threads, QueueLimits limits) : sorted_(threads) {
  for (int i = 0; i < threads; ++i) queues_.push_back(std::make_unique<LinkEventQueue>(limits));
}

int Router::RouteOf(uint64_t link) const {
  auto it = routes_.find(link);
  return it == routes_.end() ? kLobby : it->second;
}

void Router::Push(std::vector<LinkEvent>* events, std::vector<uint64_t>* over) {
  // The lock spans the push, so that a move cannot slip between a lookup and its queue.
  std::lock_guard lock(mutex_);
  for (LinkEvent& event : *events) sorted_[RouteOf(event.link)].push_back(std::move(event));
  events->clear();
  for (size_t i = 0; i < sorted_.size(); ++i) {
    if (!sorted_[i].empty()) queues_[i]->Push(&sorted_[i], over);
  }
}

void Router::Move(uint64_t link, int from, int to, std::shared_ptr<Handover> handover,
                  std::vector<LinkEvent>* batch, size_t next) {
  std::lock_guard lock(mutex_);
  LinkEventQueue& target = *queues_[to];
  target.Append(LinkEvent{LinkEvent::Type::kHandover, link, 0, 0, {}, std::move(handover)});
  // These events left the queue before the ones Extract finds, so they must go first to keep the
  // link's order. A null batch skips the step.
  for (size_t i = next; batch && i < batch->size(); ++i) {
    LinkEvent& event = (*batch)[i];
    if (event.link != link || event.type == LinkEvent::Type::kHandover) continue;
    target.Append(std::move(event));
    event = LinkEvent{LinkEvent::Type::kHandover, 0, 0, 0, {}, nullptr};
  }
  std::vector<LinkEvent> waiting;
  queues_[from]->Extract(link, &waiting);
  for (LinkEvent& event : waiting) target.Append(std::move(event));
  if (to == kLobby) {
    routes_.erase(link);
  } else {
    routes_[link] = to;
  }
}

void Router::Notify(int to, std::shared_ptr<Handover> handover) {
  // Takes no mutex_, since it reads no route and queues_ stays fixed after construction.
  queues_[to]->Append(LinkEvent{LinkEvent::Type::kHandover, 0, 0, 0, {}, std::move(handover)});
}

void Router::Forget(uint64_t link) {
  std::lock_guard lock(mutex_);
  routes_.erase(link);
}

}  // namespace roomd
