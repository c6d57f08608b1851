#pragma once
// The legacy clip player: named clips played, stopped and cross-faded directly.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/pose_mixer.h"
#include "engine/core/behaviour.h"

namespace eng {

class AnimationState {
 public:
  AnimationState(std::string name, const AnimationClip* clip)
      : name_(std::move(name)), clip_(clip) {}

  const std::string& name() const { return name_; }
  const AnimationClip* clip() const { return clip_; }
  float length() const { return clip_ ? clip_->length : 0; }
  float normalized_time() const { return length() > 0 ? time / length() : 0; }
  void set_normalized_time(float t) { time = t * length(); }
  bool enabled() const { return enabled_; }
  // The wrap mode in effect: the state's, else the player's, else the clip's.
  WrapMode effective_wrap(WrapMode player) const;

  float time = 0;
  float speed = 1;
  float weight = 0;
  int layer = 0;
  WrapMode wrap_mode = WrapMode::kDefault;

 private:
  friend class Animation;
  std::string name_;
  const AnimationClip* clip_;
  bool enabled_ = false;
  float target_weight_ = 0;
  float fade_rate_ = 0;  // weight per second; 0: no fade
};

class Animation final : public Behaviour {
  ENG_TYPE(Animation, Behaviour)

 public:
  static constexpr float kDefaultFade = 0.3f;

  Animation();
  ~Animation() override;

  const AnimationClip* clip = nullptr;  // the default clip
  std::vector<const AnimationClip*> clips;
  bool play_automatically = true;
  WrapMode wrap_mode = WrapMode::kDefault;

  bool Play();
  bool Play(std::string_view name);
  // Fades `name` in and the other clips of its layer out over `fade_length` seconds.
  void CrossFade(std::string_view name, float fade_length = kDefaultFade);
  // Fades `name` toward `target_weight` without touching the others.
  void Blend(std::string_view name, float target_weight = 1, float fade_length = kDefaultFade);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool is_playing() const;

  void AddClip(const AnimationClip* added, std::string name);
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The state of a clip by name; null when there is none.
  AnimationState* operator[](std::string_view name);
  const AnimationState* operator[](std::string_view name) const;

  void Evaluate(float dt);

  static void Reflect(TypeBuilder<Animation>& t);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AdvanceState(AnimationState& s, float dt);
  void Fade(AnimationState& s, float dt);
  void StopState(AnimationState& s);

  std::vector<std::unique_ptr<AnimationState>> states_;
  PoseMixer mixer_;
};

}  // namespace eng
