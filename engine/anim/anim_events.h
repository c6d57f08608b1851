#pragma once
// Firing clip events as the play time moves.
#include "engine/anim/animation_clip.h"

namespace eng {

class Object;

// Calls the event's method on every behaviour of `target` that registered it by name.
void FireAnimationEvent(Object& target, const AnimationEvent& event);

// Fires the events whose times fall in [from, to) of unwrapped play time (once per loop for
// looping clips, at most a few loops per call).
void FireEventsBetween(Object& target, const AnimationClip& clip, float from, float to, bool loop);

}  // namespace eng
