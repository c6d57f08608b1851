#pragma once
// A clip: keyframed local position, rotation and scale of named bones, with events at times.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/variant.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {

enum class WrapMode { kDefault = 0, kOnce = 1, kLoop = 2, kPingPong = 4, kClampForever = 8 };

// Clip time for an unwrapped play time.
float WrapTime(float time, float length, WrapMode mode);

template <class T>
struct Keyframes {
  std::vector<float> times;  // ascending
  std::vector<T> values;
  bool empty() const { return times.empty(); }
  T Sample(float t) const;
};

struct BoneCurve {
  std::string bone;
  Keyframes<Vector3> position;
  Keyframes<Quaternion> rotation;
  Keyframes<Vector3> scale;
};

// Calls the method `function` on the behaviours of the animated object.
struct AnimationEvent {
  float time = 0;
  std::string function;
  Variant argument;  // none, int, float or string
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;
  float frame_rate = 30;
  WrapMode wrap_mode = WrapMode::kOnce;
  std::vector<BoneCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time

  bool loop() const { return wrap_mode == WrapMode::kLoop || wrap_mode == WrapMode::kPingPong; }
  const std::string& path() const { return path_; }
  void set_path(std::string path) { path_ = std::move(path); }

  // Reads clip data. Bad curves, keys and events are skipped with a log line; null (with
  // *error) only when the whole document is unusable.
  static std::unique_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string* error);
  nlohmann::json ToJson() const;
  void SortEvents();

 private:
  std::string path_;
};

}  // namespace eng
