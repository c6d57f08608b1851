#pragma once
// An animator controller from data: parameters, and layers of states (a clip each) linked by
// transitions on parameter conditions.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_clip.h"

namespace eng {

enum class AnimatorParameterType { kFloat, kInt, kBool, kTrigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::kFloat;
  float default_float = 0;
  int default_int = 0;
  bool default_bool = false;
};

enum class AnimatorConditionMode { kIf, kIfNot, kGreater, kLess, kEquals, kNotEqual };

struct AnimatorCondition {
  int parameter = -1;
  AnimatorConditionMode mode = AnimatorConditionMode::kIf;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = -1;
  float duration = 0.1f;  // seconds of blend
  float offset = 0;       // normalized start time in the destination
  bool has_exit_time = false;
  float exit_time = 1;  // normalized time of the source
  bool can_transition_to_self = false;
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorStateDef {
  std::string name;
  const AnimationClip* clip = nullptr;  // may be null: an empty state
  float speed = 1;
  int speed_parameter = -1;  // float parameter multiplying the speed
  bool loop = false;
};

struct AnimatorLayerDef {
  std::string name;
  float default_weight = 1;
  std::vector<std::string> mask;  // bone names; empty: every bone
  int default_state = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> transitions;      // from a state, in priority order
  std::vector<AnimatorTransition> any_transitions;  // checked first
  int FindState(std::string_view name) const;
};

class RuntimeAnimatorController {
 public:
  using ClipLoader = std::function<const AnimationClip*(const std::string& path)>;

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerDef> layers;

  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;
  const std::string& path() const { return path_; }
  void set_path(std::string path) { path_ = std::move(path); }

  // Reads controller data; clips are found by path through `clips`. Bad entries are skipped with
  // a log line; null (with *error) when the document is unusable.
  static std::unique_ptr<RuntimeAnimatorController> FromJson(const nlohmann::json& j,
                                                             const ClipLoader& clips,
                                                             std::string* error);

 private:
  std::string path_;
};

}  // namespace eng
