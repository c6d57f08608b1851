#pragma once
// Plays a controller on the bones under its object: parameters drive transitions between
// states; layers blend over each other; clip events call methods by name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose_mixer.h"
#include "engine/anim/runtime_animator_controller.h"
#include "engine/core/behaviour.h"

namespace eng {

enum class AnimatorCullingMode { kAlwaysAnimate = 0, kCullCompletely = 1 };

struct AnimatorStateInfo {
  const AnimatorStateDef* state = nullptr;
  float normalized_time = 0;  // whole loops included
  float length = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view name) const { return state && state->name == name; }
};

class Animator final : public Behaviour {
  ENG_TYPE(Animator, Behaviour)

 public:
  Animator();
  ~Animator() override;

  float speed = 1;
  AnimatorCullingMode culling_mode = AnimatorCullingMode::kAlwaysAnimate;

  const RuntimeAnimatorController* controller() const { return controller_; }
  void set_controller(const RuntimeAnimatorController* controller);

  void SetFloat(std::string_view name, float value);
  // Eases toward `value` with a critically damped spring of `damp_time` seconds.
  void SetFloat(std::string_view name, float value, float damp_time, float delta_time);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // also a trigger's pending flag

  // State names may carry their layer: "Base.idle".
  void Play(std::string_view state, int layer = -1, float normalized_time = 0);
  // Blend over a time normalized to the current state's length, or in seconds.
  void CrossFade(std::string_view state, float normalized_duration, int layer = -1);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layer_count() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // A bone under this object by name (breadth first), or null.
  Transform* GetBoneTransform(std::string_view name);
  // Visibility reported by renderers; with kCullCompletely an invisible animator stands still.
  void set_visible(bool visible) { visible_ = visible; }
  bool visible() const { return visible_; }

  // Advances by `dt` seconds and poses the bones (the animation service calls it each frame).
  void Evaluate(float dt);
  // Re-reads the bones (after the rig under the object changed).
  void Rebind();

  static void Reflect(TypeBuilder<Animator>& t);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // of damped floats
  };
  struct Layer {
    int current = 0;
    float time = 0;  // seconds of play in the current state
    int next = -1;
    float next_time = 0;
    float elapsed = 0;
    float duration = 0;
    float weight = 1;
    std::vector<int> mask;
  };

  Value* Param(std::string_view name, AnimatorParameterType type);
  const Value* Param(std::string_view name, AnimatorParameterType type) const;
  void Reset();
  float StateSpeed(const AnimatorStateDef& s) const;
  float StateLength(const AnimatorStateDef& s) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t, const Layer& l, int layer,
                       float prev_time) const;
  void Consume(const AnimatorTransition& t);
  void Begin(Layer& l, int layer, int to, float duration, float offset);
  void CheckTransitions(Layer& l, int layer, float prev_time);
  void AdvanceLayer(Layer& l, int layer, float dt);
  void AddPose(const Layer& l, int layer);
  bool ResolveState(std::string_view name, int* layer, int* state) const;
  AnimatorStateInfo Info(int layer, int state, float time) const;

  std::string controller_path_;
  const RuntimeAnimatorController* controller_ = nullptr;
  std::vector<Value> values_;
  std::vector<Layer> layers_;
  PoseMixer mixer_;
  bool visible_ = true;
};

}  // namespace eng
