/*
 * Implements the enable switch of a component and its calls by method name. Delayed calls look the
 * method up in the type's registered methods and hand it to the runtime's scheduler with an
 * absolute due time; CallMethod runs it at once. pending_invokes_ lets the cancel and query
 * methods skip the scheduler when nothing is waiting.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace eng {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

bool Behaviour::is_active_and_enabled() const {
  return enabled_ && !destroying() && !object().destroying() && object().active_in_hierarchy();
}

void Behaviour::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake or on an inactive object only the flag changes, and no callback runs here.
  if (!awoken_ || !object().active_in_hierarchy()) return;
  if (enabled && !enable_called_) {
    // Set before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enable_called_ = true;
    OnEnable();
  } else if (!enabled && enable_called_) {
    enable_called_ = false;
    OnDisable();
  }
}

namespace {
const MethodInfo* FindInvokable(const Behaviour& b, std::string_view method) {
  const MethodInfo* m = b.GetType().FindMethod(method);
  if (!m) {
    Log::Warn("Invoke: ", b.GetType().name, " has no method \"", method, "\" registered by name");
    return nullptr;
  }
  // A scheduled call carries no arguments, so a method with parameters is refused here, not when
  // it falls due.
  if (!m->params.empty()) {
    Log::Warn("Invoke: ", b.GetType().name, ".", method, " takes arguments");
    return nullptr;
  }
  return m;
}
}  // namespace

void Behaviour::Invoke(std::string_view method, float delay) {
  if (const MethodInfo* m = FindInvokable(*this, method)) {
    Runtime& rt = runtime();
    rt.scheduler().Schedule(*this, *m, rt.time().time() + delay, 0, false);
  }
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
  if (const MethodInfo* m = FindInvokable(*this, method)) {
    Runtime& rt = runtime();
    // Invoke passes 0 here for a single call, so a zero or negative rate becomes a tiny interval
    // to keep the call repeating.
    rt.scheduler().Schedule(*this, *m, rt.time().time() + delay, rate > 0 ? rate : 0.0001f, false);
  }
}

void Behaviour::InvokeRealtime(std::string_view method, float delay) {
  if (const MethodInfo* m = FindInvokable(*this, method)) {
    Runtime& rt = runtime();
    // The due time must come from the same clock that the final true selects, here real time.
    rt.scheduler().Schedule(*this, *m, rt.time().realtime_since_startup() + delay, 0, true);
  }
}

void Behaviour::CancelInvoke() {
  if (pending_invokes_ > 0) runtime().scheduler().Cancel(*this, nullptr);
}

void Behaviour::CancelInvoke(std::string_view method) {
  if (pending_invokes_ == 0) return;
  // An unregistered name is ignored without a warning, unlike in Invoke.
  if (const MethodInfo* m = GetType().FindMethod(method)) runtime().scheduler().Cancel(*this, m);
}

bool Behaviour::IsInvoking() const {
  return pending_invokes_ > 0;
}

bool Behaviour::IsInvoking(std::string_view method) const {
  if (pending_invokes_ == 0) return false;
  const MethodInfo* m = GetType().FindMethod(method);
  return m && runtime().scheduler().IsPending(*this, m);
}

bool Behaviour::CallMethod(std::string_view method, std::span<const Variant> args) {
  const MethodInfo* m = GetType().FindMethod(method);
  if (!m) {
    Log::Warn(GetType().name, " has no method \"", method, "\"");
    return false;
  }
  return m->call(this, args);
}

}  // namespace eng
