/*
 * Runs a controller's layered state machines and turns their states into a bone pose. Evaluate
 * takes the layers in order: it moves state times forward, fires the clip events passed on the
 * way, looks for a transition, then hands the weighted clips to the mixer, which writes the bones
 * after the last layer. Callers steer it through parameters, or directly with Play and the
 * CrossFade calls. values_ and layers_ run parallel to the controller's parameters and layers, so
 * Reset rebuilds them when the controller changes. Masks hold bone indices of the mixer's binding,
 * so Rebind refreshes them.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_events.h"
#include "engine/anim/anim_fields.h"
#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"

namespace eng {

template <>
struct EnumNames<AnimatorCullingMode> {
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"AlwaysAnimate", 0}, {"CullCompletely", 1}}};
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed)
      .Field("culling_mode", &Animator::culling_mode);
}

void Animator::Awake() {
  // Reset comes second: it rebuilds the layers and, finding the mixer bound by now, calls Rebind
  // again to fill their masks.
  Rebind();
  Reset();
}

void Animator::OnEnable() {
  if (auto* sys = runtime().GetSubsystem<AnimationSystem>()) sys->Add(this);
}

void Animator::OnDisable() {
  if (auto* sys = runtime().GetSubsystem<AnimationSystem>()) sys->Remove(this);
}

void Animator::Rebind() {
  mixer_.Bind(transform());
  if (!controller_) return;
  for (size_t i = 0; i < layers_.size() && i < controller_->layers.size(); ++i) {
    // Masks store bone indices, which the Bind above has renumbered, so they are rebuilt from the
    // names; names the rig lacks are dropped.
    layers_[i].mask.clear();
    for (const std::string& bone : controller_->layers[i].mask) {
      const int b = mixer_.BoneIndex(bone);
      if (b >= 0) layers_[i].mask.push_back(b);
    }
  }
  // With the rig: a state's first play then finds its clip's bones ready.
  for (const AnimatorLayerDef& layer : controller_->layers) {
    for (const AnimatorStateDef& state : layer.states) {
      if (state.clip) mixer_.Learn(*state.clip);
    }
  }
}

void Animator::set_controller(const RuntimeAnimatorController* controller) {
  controller_ = controller;
  Reset();
  Rebind();
}

void Animator::Reset() {
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    values_.push_back({p.default_float, p.default_int,
                       p.type != AnimatorParameterType::kTrigger && p.default_bool, 0});
  }
  for (const AnimatorLayerDef& def : controller_->layers) {
    Layer l;
    l.current = def.default_state;
    l.weight = def.default_weight;
    layers_.push_back(std::move(l));
  }
  if (mixer_.bound()) Rebind();
}

// ---- parameters ----

Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type) {
  return const_cast<Value*>(std::as_const(*this).Param(name, type));
}

// The controller's parameter index doubles as the index into values_. An unknown name or a wrong
// type gives null, which makes the setters do nothing and the getters return zero or false.
const Animator::Value* Animator::Param(std::string_view name, AnimatorParameterType type) const {
  if (!controller_) return nullptr;
  const int i = controller_->FindParameter(name);
  if (i < 0 || static_cast<size_t>(i) >= values_.size()) {
    Log::Debug("anim: parameter ", name, " does not exist");
    return nullptr;
  }
  const AnimatorParameterType actual = controller_->parameters[i].type;
  // Bool and trigger share the field b and may stand in for each other, so GetBool can read a
  // trigger; int and float may not be mixed.
  const bool flags =
      (actual == AnimatorParameterType::kBool || actual == AnimatorParameterType::kTrigger) &&
      (type == AnimatorParameterType::kBool || type == AnimatorParameterType::kTrigger);
  if (actual != type && !flags) {
    Log::Debug("anim: parameter ", name, " has another type");
    return nullptr;
  }
  return &values_[i];
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Param(name, AnimatorParameterType::kFloat)) {
    v->f = value;
    // A hard set drops the spring's speed, or the next damped call would carry on with the old
    // motion.
    v->velocity = 0;
  }
}

void Animator::SetFloat(std::string_view name, float value, float damp_time, float delta_time) {
  Value* v = Param(name, AnimatorParameterType::kFloat);
  if (!v) return;
  if (damp_time <= 0) {
    v->f = value;
    return;
  }
  v->f = Mathf::SmoothDamp(v->f, value, v->velocity, damp_time, delta_time);
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = Param(name, AnimatorParameterType::kInt)) v->i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Param(name, AnimatorParameterType::kBool)) v->b = value;
}

void Animator::SetTrigger(std::string_view name) {
  if (Value* v = Param(name, AnimatorParameterType::kTrigger)) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Param(name, AnimatorParameterType::kTrigger)) v->b = false;
}

float Animator::GetFloat(std::string_view name) const {
  const Value* v = Param(name, AnimatorParameterType::kFloat);
  return v ? v->f : 0;
}

int Animator::GetInteger(std::string_view name) const {
  const Value* v = Param(name, AnimatorParameterType::kInt);
  return v ? v->i : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const Value* v = Param(name, AnimatorParameterType::kBool);
  return v && v->b;
}

// ---- states ----

float Animator::StateLength(const AnimatorStateDef& s) const {
  return s.clip ? s.clip->length : 0;
}

float Animator::StateSpeed(const AnimatorStateDef& s) const {
  float v = s.speed;
  if (s.speed_parameter >= 0 && static_cast<size_t>(s.speed_parameter) < values_.size()) {
    v *= values_[s.speed_parameter].f;
  }
  return v;
}

bool Animator::ResolveState(std::string_view name, int* layer, int* state) const {
  if (!controller_) return false;
  const size_t dot = name.find('.');
  // With no layer given, "Base.idle" looks up the layer Base and then searches it for idle. A name
  // without a dot is searched layer by layer from 0, and the first match wins.
  if (dot != std::string_view::npos && *layer < 0) {
    *layer = controller_->FindLayer(name.substr(0, dot));
    name = name.substr(dot + 1);
  }
  const int first = *layer >= 0 ? *layer : 0;
  const int last = *layer >= 0 ? *layer : static_cast<int>(controller_->layers.size()) - 1;
  for (int l = first; l <= last && l < static_cast<int>(controller_->layers.size()); ++l) {
    const int s = controller_->layers[l].FindState(name);
    if (s >= 0) {
      *layer = l;
      *state = s;
      return true;
    }
  }
  Log::Debug("anim: state ", name, " not found on ", this->name());
  return false;
}

void Animator::Play(std::string_view state, int layer, float normalized_time) {
  int s = -1;
  if (!ResolveState(state, &layer, &s) || layer >= layer_count()) return;
  Layer& l = layers_[layer];
  l.current = s;
  // Dropping the next state ends a running blend at once. A normalized_time of 0.5 in a 2 second
  // clip then starts at 1 second; a state without a clip starts at 0.
  l.next = -1;
  l.time = normalized_time * StateLength(controller_->layers[layer].states[s]);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer) {
  int s = -1;
  if (!ResolveState(state, &layer, &s) || layer >= layer_count()) return;
  Begin(layers_[layer], layer, s, std::max(0.0f, seconds), 0);
}

void Animator::CrossFade(std::string_view state, float normalized_duration, int layer) {
  int s = -1;
  if (!ResolveState(state, &layer, &s) || layer >= layer_count()) return;
  const Layer& l = layers_[layer];
  // The fade is measured against the state being left: 0.25 of a 2 second clip blends for 0.5
  // seconds, and a state without a clip gives no blend at all.
  const float length = StateLength(controller_->layers[layer].states[l.current]);
  CrossFadeInFixedTime(state, normalized_duration * length, layer);
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
  AnimatorStateInfo info;
  if (!controller_ || state < 0) return info;
  const AnimatorStateDef& s = controller_->layers[layer].states[state];
  info.state = &s;
  info.length = StateLength(s);
  // Whole loops stay in the count: 5 seconds into a 2 second clip gives 2.5. A zero length gives 0
  // instead of a division by zero.
  info.normalized_time = info.length > 0 ? time / info.length : 0;
  info.speed = StateSpeed(s);
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layer_count()) return {};
  return Info(layer, layers_[layer].current, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layer_count()) return {};
  return Info(layer, layers_[layer].next, layers_[layer].next_time);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layer_count() && layers_[layer].next >= 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
  return controller_ ? controller_->FindLayer(name) : -1;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layer_count() ? layers_[layer].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layer_count()) layers_[layer].weight = Mathf::Clamp01(weight);
}

Transform* Animator::GetBoneTransform(std::string_view name) {
  if (!mixer_.bound()) mixer_.Bind(transform());
  Transform* t = mixer_.Bone(mixer_.BoneIndex(name));
  if (t) return t;
  mixer_.Bind(transform());  // the rig may have changed
  return mixer_.Bone(mixer_.BoneIndex(name));
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold, and an empty list does, which lets a transition depend on its exit
  // time alone.
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[c.parameter];
    const AnimatorParameterType type = controller_->parameters[c.parameter].type;
    const float x = type == AnimatorParameterType::kInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::kIf:
        ok = v.b;
        break;
      case AnimatorConditionMode::kIfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::kGreater:
        ok = x > c.threshold;
        break;
      case AnimatorConditionMode::kLess:
        ok = x < c.threshold;
        break;
      case AnimatorConditionMode::kEquals:
        ok = x == c.threshold;
        break;
      case AnimatorConditionMode::kNotEqual:
        ok = x != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, const Layer& l, int layer,
                               float prev) const {
  if (!t.has_exit_time) return true;
  const AnimatorStateDef& s = controller_->layers[layer].states[l.current];
  const float length = StateLength(s);
  if (length <= 0) return true;
  // For a looping 2 second clip with exit time 0.75, a step from 1.4 to 1.6 seconds gives 0.7 and
  // 0.8; less the exit time, the floors go from -1 to 0 and the test passes. From 0.8 to 0.85 both
  // floors are 0, so the next chance comes at 1.75. An exit time of 0 needs its own case, as a
  // state starting at 0 crosses no whole number in its first step.
  const float before = prev / length;
  const float now = l.time / length;
  // Here the exit time stays reached once it is passed, so conditions that come true later can
  // still use it.
  if (!s.loop || t.exit_time >= 1) return now >= t.exit_time;
  // A looping state passes its exit time once per loop.
  return std::floor(now - t.exit_time) > std::floor(before - t.exit_time) ||
         (before == 0 && t.exit_time == 0);
}

// Called only for a transition that is taken, so the triggers of rejected ones stay pending. The
// flags are shared by the layers: a trigger used up by an earlier layer is gone when a later one
// checks it.
void Animator::Consume(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    if (controller_->parameters[c.parameter].type == AnimatorParameterType::kTrigger) {
      values_[c.parameter].b = false;
    }
  }
}

void Animator::Begin(Layer& l, int layer, int to, float duration, float offset) {
  const AnimatorStateDef& dest = controller_->layers[layer].states[to];
  if (l.next >= 0) {  // an interrupted blend continues from the state that dominates it
    // With 0.3 of 0.4 seconds elapsed the share is 0.75, so the next state becomes the source of
    // the new blend. At 0.1 seconds the current state stays the source.
    if (l.duration > 0 && l.elapsed / l.duration >= 0.5f) {
      l.current = l.next;
      l.time = l.next_time;
    }
    l.next = -1;
  }
  // Without a duration there is no blend: next stays -1 and the state changes within this call.
  // The offset is a share of the destination's length, so 0.25 of 2 seconds starts at 0.5.
  if (duration <= 0) {
    l.current = to;
    l.time = offset * StateLength(dest);
    return;
  }
  l.next = to;
  l.next_time = offset * StateLength(dest);
  l.elapsed = 0;
  l.duration = duration;
}

void Animator::CheckTransitions(Layer& l, int layer, float prev_time) {
  const AnimatorLayerDef& def = controller_->layers[layer];
  for (const AnimatorTransition& t : def.any_transitions) {
    // During a blend its target counts as the active state; otherwise a condition that stays true
    // would restart the same blend on each step.
    const int active = l.next >= 0 ? l.next : l.current;
    if (t.to == active && !t.can_transition_to_self) continue;
    if (!ConditionsHold(t)) continue;
    Consume(t);
    Begin(l, layer, t.to, t.duration, t.offset);
    return;
  }
  if (l.next >= 0) return;  // blends are not interrupted by state transitions
  for (const AnimatorTransition& t : def.transitions) {
    if (t.from != l.current || !ConditionsHold(t) || !ExitTimeReached(t, l, layer, prev_time))
      continue;
    Consume(t);
    Begin(l, layer, t.to, t.duration, t.offset);
    return;
  }
}

void Animator::AdvanceLayer(Layer& l, int layer, float dt) {
  const AnimatorLayerDef& def = controller_->layers[layer];
  const float prev = l.time;
  const AnimatorStateDef& cur = def.states[l.current];
  // Play time is not wrapped here, because the exit time test has to see whole loops; AddPose
  // wraps it for sampling.
  l.time += dt * StateSpeed(cur);
  if (cur.clip) FireEventsBetween(object(), *cur.clip, prev, l.time, cur.loop);
  if (l.next >= 0) {
    const AnimatorStateDef& next = def.states[l.next];
    const float prev_next = l.next_time;
    l.next_time += dt * StateSpeed(next);
    if (next.clip) FireEventsBetween(object(), *next.clip, prev_next, l.next_time, next.loop);
    l.elapsed += dt;
    if (l.elapsed >= l.duration) {
      l.current = l.next;
      l.time = l.next_time;
      l.next = -1;
    }
  }
  // Runs after a finished blend is settled, so the new current state can already leave in the same
  // step.
  CheckTransitions(l, layer, prev);
}

void Animator::AddPose(const Layer& l, int layer) {
  const AnimatorLayerDef& def = controller_->layers[layer];
  const float blend = l.next >= 0 && l.duration > 0 ? Mathf::Clamp01(l.elapsed / l.duration) : 0;
  auto add = [this](const AnimatorStateDef& s, float time, float weight) {
    // A state without a clip adds no weight; PoseMixer::Fold fills the missing share with the rest
    // pose on channels the other clip keys.
    if (!s.clip) return;
    const WrapMode wrap = s.loop ? WrapMode::kLoop : WrapMode::kClampForever;
    mixer_.Add(*s.clip, WrapTime(time, s.clip->length, wrap), weight);
  };
  add(def.states[l.current], l.time, 1 - blend);
  if (l.next >= 0) add(def.states[l.next], l.next_time, blend);
}

void Animator::Evaluate(float dt) {
  if (!controller_ || layers_.empty()) return;
  // Culling returns before any layer moves, so state times, events and transitions stand still as
  // well.
  if (culling_mode == AnimatorCullingMode::kCullCompletely && !visible_) return;
  if (!mixer_.bound()) Rebind();
  const float step = dt * speed;
  mixer_.BeginFrame();
  for (int i = 0; i < layer_count(); ++i) {
    // A later layer of weight 0 still advances and fires its events; just its pose is left out.
    AdvanceLayer(layers_[i], i, step);
    mixer_.BeginLayer();
    AddPose(layers_[i], i);
    mixer_.EndLayer(i == 0 ? 1.0f : layers_[i].weight, layers_[i].mask);
  }
  mixer_.Apply();
}

}  // namespace eng
