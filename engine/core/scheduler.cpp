/*
 * Keeps delayed method calls in two binary heaps, one per clock, and runs those that have come
 * due. Cancelling only marks an entry; it stays in its heap until RunHeap pops it or Clear empties
 * both. A live entry counts once in its target's pending_invokes_, so code that adds, cancels,
 * runs or clears entries has to adjust that count as well.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/type_info.h"

namespace eng {
namespace {
struct Later {
  template <class C>
  bool operator()(const C& a, const C& b) const {
    // The std heap functions bring the largest element to the front, so the comparison is reversed
    // to put the earliest due there. Calls due at the same time run in the order they were
    // scheduled.
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
};
}  // namespace

void Scheduler::Push(Heap& heap, Call call) {
  heap.push_back(std::move(call));
  std::push_heap(heap.begin(), heap.end(), Later{});
}

void Scheduler::Schedule(Behaviour& target, const MethodInfo& method, double due, float repeat,
                         bool realtime) {
  ++target.pending_invokes_;
  Push(realtime ? real_ : scaled_,
       Call{due, next_seq_++, Ref<Behaviour>(&target), &method, repeat, false});
}

void Scheduler::CancelIn(Heap& heap, const Behaviour& target, const MethodInfo* method) {
  for (Call& c : heap) {
    if (!c.cancelled && c.target.Get() == &target && (!method || c.method == method)) {
      c.cancelled = true;
      --c.target->pending_invokes_;
    }
  }
}

void Scheduler::Cancel(const Behaviour& target, const MethodInfo* method) {
  CancelIn(scaled_, target, method);
  CancelIn(real_, target, method);
}

bool Scheduler::PendingIn(const Heap& heap, const Behaviour& target, const MethodInfo* method) {
  return std::any_of(heap.begin(), heap.end(), [&](const Call& c) {
    return !c.cancelled && c.target.Get() == &target && (!method || c.method == method);
  });
}

bool Scheduler::IsPending(const Behaviour& target, const MethodInfo* method) const {
  return PendingIn(scaled_, target, method) || PendingIn(real_, target, method);
}

void Scheduler::RunHeap(Heap& heap, double now, bool realtime) {
  while (!heap.empty() && heap.front().due <= now) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    // Moved out of the heap before the method runs, since that method may schedule more calls and
    // reallocate the vector.
    Call call = std::move(heap.back());
    heap.pop_back();
    Behaviour* target = call.target.Get();
    if (call.cancelled || !target) continue;
    --target->pending_invokes_;
    if (call.repeat > 0) {
      // Re-queued before the call, so the method can cancel itself.
      ++target->pending_invokes_;
      Call next = call;
      // With due 1.0, repeat 0.5 and now 1.2 the next call is due at 1.5; with now 10 it is put at
      // 10.5.
      next.due = call.due + call.repeat;
      if (next.due <= now) next.due = now + call.repeat;  // no burst after a long pause
      next.seq = next_seq_++;
      Push(heap, std::move(next));
    }
    if (!target->destroying()) call.method->call(target, {});
  }
}

void Scheduler::Run(double scaled_now, double real_now) {
  RunHeap(scaled_, scaled_now, false);
  RunHeap(real_, real_now, true);
}

void Scheduler::Clear() {
  for (Heap* h : {&scaled_, &real_}) {
    for (Call& c : *h) {
      if (!c.cancelled && c.target) --c.target->pending_invokes_;
    }
    h->clear();
  }
}

void Scheduler::Reserve(size_t n) {
  scaled_.reserve(n);
  real_.reserve(n);
}

}  // namespace eng
