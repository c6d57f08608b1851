/*
 * Plays named clips by keeping one state per clip and blending the enabled ones into a pose. Play,
 * CrossFade and Blend only set times, weights and fade targets; Evaluate later advances them,
 * fires events and passes the weighted clips to the mixer. Clips compete within their layer, and
 * StopState is the common way back to rest. Clips must be added before they can be played by name.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/anim/anim_events.h"
#include "engine/anim/anim_fields.h"
#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace eng {

template <>
struct EnumNames<WrapMode> {
  // The numbers skip from 2 to 4 and 8, so an entry's position cannot stand in for its value.
  static constexpr std::array<std::pair<std::string_view, int>, 5> kNames{
      {{"Default", 0}, {"Once", 1}, {"Loop", 2}, {"PingPong", 4}, {"ClampForever", 8}}};
};

WrapMode AnimationState::effective_wrap(WrapMode player) const {
  if (wrap_mode != WrapMode::kDefault) return wrap_mode;
  if (player != WrapMode::kDefault) return player;
  return clip_ ? clip_->wrap_mode : WrapMode::kOnce;
}

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::Reflect(TypeBuilder<Animation>& t) {
  t.Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("play_automatically", &Animation::play_automatically)
      .Field("wrap_mode", &Animation::wrap_mode);
}

void Animation::Awake() {
  mixer_.Bind(transform());
  if (clip) AddClip(clip, clip->name);
  for (const AnimationClip* c : clips) {
    // A name already taken is skipped, because AddClip would replace the existing state. The
    // default clip thus wins over a list entry of the same name.
    if (c && !(*this)[c->name]) AddClip(c, c->name);
  }
}

void Animation::OnEnable() {
  if (auto* sys = runtime().GetSubsystem<AnimationSystem>()) sys->Add(this);
  // Play looks the clip up by name, so it relies on the states Awake has built.
  if (play_automatically && clip) Play();
}

void Animation::OnDisable() {
  if (auto* sys = runtime().GetSubsystem<AnimationSystem>()) sys->Remove(this);
}

void Animation::AddClip(const AnimationClip* added, std::string name) {
  if (!added) return;
  // Adding under an existing name destroys the old state along with its time and weight; pointers
  // to it obtained earlier become invalid.
  RemoveClip(name);
  states_.push_back(std::make_unique<AnimationState>(std::move(name), added));
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(states_, [name](const auto& s) { return s->name() == name; });
}

// The returned pointer survives adding other clips, since each state is allocated separately from
// the vector.
AnimationState* Animation::operator[](std::string_view name) {
  for (const auto& s : states_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

const AnimationState* Animation::operator[](std::string_view name) const {
  return const_cast<Animation&>(*this)[name];
}

bool Animation::Play() {
  return clip && Play(clip->name);
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = (*this)[name];
  if (!target) {
    Log::Debug("anim: no clip ", name, " on ", this->name());
    return false;
  }
  for (const auto& s : states_) {
    // Only clips of the same layer are cut off; other layers keep playing.
    if (s.get() != target && s->layer == target->layer) StopState(*s);
  }
  // A clip that is already playing continues from its current time instead of restarting.
  if (!target->enabled_) target->time = 0;
  target->enabled_ = true;
  target->weight = 1;
  target->target_weight_ = 1;
  target->fade_rate_ = 0;
  return true;
}

void Animation::CrossFade(std::string_view name, float fade_length) {
  AnimationState* target = (*this)[name];
  if (!target) {
    Log::Debug("anim: no clip ", name, " on ", this->name());
    return;
  }
  if (fade_length <= 0) {
    Play(name);
    return;
  }
  // The rate is for a full change of weight from 0 to 1. With a fade of 0.5 seconds it is 2 per
  // second, so a clip at weight 0.5 is gone after 0.25 seconds.
  const float rate = 1 / fade_length;
  for (const auto& s : states_) {
    if (s.get() == target || s->layer != target->layer || !s->enabled_) continue;
    s->target_weight_ = 0;
    s->fade_rate_ = rate;
  }
  // A clip still fading out keeps its time and weight, so fading it back in causes no jump.
  if (!target->enabled_) {
    target->time = 0;
    target->weight = 0;
  }
  target->enabled_ = true;
  target->target_weight_ = 1;
  target->fade_rate_ = rate;
}

void Animation::Blend(std::string_view name, float target_weight, float fade_length) {
  AnimationState* target = (*this)[name];
  if (!target) return;
  if (!target->enabled_) {
    target->time = 0;
    target->weight = 0;
  }
  target->enabled_ = true;
  target->target_weight_ = std::clamp(target_weight, 0.0f, 1.0f);
  target->fade_rate_ = fade_length > 0 ? 1 / fade_length : 0;
  // Without a fade length the weight is set directly, as Fade does nothing at a rate of 0.
  if (fade_length <= 0) target->weight = target->target_weight_;
}

void Animation::StopState(AnimationState& s) {
  s.enabled_ = false;
  s.weight = 0;
  s.target_weight_ = 0;
  s.fade_rate_ = 0;
  s.time = 0;
}

void Animation::Stop() {
  for (const auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = (*this)[name]) StopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = (*this)[name];
  return s && s->enabled_;
}

bool Animation::is_playing() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

void Animation::Fade(AnimationState& s, float dt) {
  if (s.fade_rate_ <= 0) return;
  const float step = s.fade_rate_ * dt;
  if (s.weight < s.target_weight_) {
    // Clamping to the target makes the equality test below reliable, which ends the fade. A state
    // that has faded to zero is stopped and rewound.
    s.weight = std::min(s.target_weight_, s.weight + step);
  } else {
    s.weight = std::max(s.target_weight_, s.weight - step);
  }
  if (s.weight == s.target_weight_) {
    s.fade_rate_ = 0;
    if (s.weight <= 0) StopState(s);
  }
}

void Animation::AdvanceState(AnimationState& s, float dt) {
  const float prev = s.time;
  s.time += dt * s.speed;
  const WrapMode wrap = s.effective_wrap(wrap_mode);
  const bool loops = wrap == WrapMode::kLoop || wrap == WrapMode::kPingPong;
  // Events fire before a finished clip is stopped, so those in its final step are still delivered.
  // Ping-pong playback fires none.
  if (s.clip_ && wrap != WrapMode::kPingPong) {
    FireEventsBetween(object(), *s.clip_, prev, s.time, loops);
  }
  // ClampForever stays enabled past the end and goes on holding its last pose.
  if (wrap == WrapMode::kOnce && s.time >= s.length()) StopState(s);
}

void Animation::Evaluate(float dt) {
  if (!mixer_.bound()) mixer_.Bind(transform());
  mixer_.BeginFrame();
  int max_layer = 0;
  for (const auto& s : states_) max_layer = std::max(max_layer, s->layer);
  for (int layer = 0; layer <= max_layer; ++layer) {
    mixer_.BeginLayer();
    float total = 0;
    for (const auto& s : states_) {
      if (s->layer != layer || !s->enabled_) continue;
      AdvanceState(*s, dt);
      Fade(*s, dt);
      if (!s->enabled_ || !s->clip_) continue;
      // A clip that ends this frame is sampled at its end.
      total += s->weight;
    }
    // Weights are scaled down only when they exceed 1 in sum: 1 and 0.5 become about 0.67 and
    // 0.33, while a lone 0.5 stays 0.5. The total must be complete first, hence the second loop
    // over the states.
    const float norm = total > 1 ? 1 / total : 1;
    for (const auto& s : states_) {
      if (s->layer != layer || !s->enabled_ || !s->clip_) continue;
      const WrapMode wrap = s->effective_wrap(wrap_mode);
      mixer_.Add(*s->clip_, WrapTime(s->time, s->length(), wrap), s->weight * norm);
    }
    mixer_.EndLayer(1, {});
  }
  mixer_.Apply();
}

}  // namespace eng
