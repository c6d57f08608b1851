/*
 * Delivers clip events to the behaviours of an object as play time advances. FireEventsBetween
 * picks the events inside a time window and hands each to FireAnimationEvent, which finds
 * receivers by method name.
 */
#include "engine/anim/anim_events.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scratch_list.h"

namespace eng {
namespace {

// Bounds the work when one step spans many loops of a short clip.
constexpr int kMaxLoopsPerStep = 4;

}  // namespace

void FireAnimationEvent(Object& target, const AnimationEvent& event) {
  ScratchList<Behaviour*> behaviours;
  target.GetComponents<Behaviour>(behaviours.list());
  bool received = false;
  for (Behaviour* b : behaviours) {
    const MethodInfo* m = b->GetType().FindMethod(event.function);
    if (!m) continue;
    received = true;
    if (m->params.empty()) {
      b->CallMethod(event.function);
    } else if (m->params.size() == 1 &&
               static_cast<size_t>(m->params[0]) == event.argument.index()) {
      const Variant arg = event.argument;
      b->CallMethod(event.function, std::span<const Variant>(&arg, 1));
    } else {
      Log::Warn("anim: event ", event.function, " on ", target.name(), ": argument mismatch");
    }
  }
  if (!received) Log::Debug("anim: event ", event.function, " has no receiver on ", target.name());
}

void FireEventsBetween(Object& target, const AnimationClip& clip, float from, float to, bool loop) {
  // Standing still or playing backwards fires nothing.
  if (clip.events.empty() || !(to > from)) return;
  if (!loop || clip.length <= 0) {
    for (const AnimationEvent& e : clip.events) {
      if (e.time >= from && e.time < to) FireAnimationEvent(target, e);
    }
    return;
  }
  const float length = clip.length;
  const long first = static_cast<long>(std::floor(from / length));
  const long last = std::min(static_cast<long>(std::floor(to / length)), first + kMaxLoopsPerStep);
  // With length 2, a step from 1.5 to 2.5 covers loops 0 and 1, so an event at 0.25 fires at 2.25.
  for (long k = first; k <= last; ++k) {
    for (const AnimationEvent& e : clip.events) {
      const float at = e.time < length ? e.time : 0;  // the end of a loop is the next start
      const float t = static_cast<float>(k) * length + at;
      if (t >= from && t < to) FireAnimationEvent(target, e);
    }
  }
}

}  // namespace eng
