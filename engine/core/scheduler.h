#pragma once
// Delayed calls of methods by name: Invoke, InvokeRepeating and their real-time variant.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Behaviour;
struct MethodInfo;

class Scheduler {
 public:
  void Schedule(Behaviour& target, const MethodInfo& method, double due, float repeat,
                bool realtime);
  void Cancel(const Behaviour& target, const MethodInfo* method);  // null: all of target's
  bool IsPending(const Behaviour& target, const MethodInfo* method) const;
  // Runs the calls that are due at the given clocks, in due order.
  void Run(double scaled_now, double real_now);
  size_t pending() const { return scaled_.size() + real_.size(); }
  void Clear();
  void Reserve(size_t n);

 private:
  struct Call {
    double due;
    uint64_t seq;
    Ref<Behaviour> target;
    const MethodInfo* method;
    float repeat;  // 0: once
    bool cancelled;
  };
  using Heap = std::vector<Call>;
  void RunHeap(Heap& heap, double now, bool realtime);
  static void Push(Heap& heap, Call call);
  static void CancelIn(Heap& heap, const Behaviour& target, const MethodInfo* method);
  static bool PendingIn(const Heap& heap, const Behaviour& target, const MethodInfo* method);

  Heap scaled_;
  Heap real_;
  uint64_t next_seq_ = 0;
};

}  // namespace eng
