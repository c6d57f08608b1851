#pragma once
// Blends clips sampled at times and weights into the local poses of the bones under a root.
// Bones are the root's descendants, found by name.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class PoseMixer {
 public:
  void Bind(Transform& root);
  bool bound() const { return bound_; }
  int BoneIndex(std::string_view name) const;
  Transform* Bone(int index) const;
  int bone_count() const { return static_cast<int>(bones_.size()); }

  // A layer: clips added with weights, then folded over the layers below with `layer_weight`
  // on the bones of `mask` (empty: every bone).
  void BeginFrame();
  void BeginLayer();
  void Add(const AnimationClip& clip, float clip_time, float weight);
  // Finds the bones of a clip's curves now rather than at the clip's first Add.
  void Learn(const AnimationClip& clip) { CurveBones(clip); }
  void EndLayer(float layer_weight, const std::vector<int>& mask);
  // Writes the animated bones.
  void Apply();

 private:
  struct BoneSlot {
    Ref<Transform> transform;
    Vector3 rest_position;
    Quaternion rest_rotation;
    Vector3 rest_scale;
  };
  struct Channel {
    Vector3 sum;
    float weight = 0;
  };
  struct Rotation {
    float x = 0, y = 0, z = 0, w = 0;
    float weight = 0;
  };
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    uint8_t set = 0;  // bits: position, rotation, scale
  };
  const std::vector<int>& CurveBones(const AnimationClip& clip);
  void Fold(int bone, float weight);

  bool bound_ = false;
  std::vector<BoneSlot> bones_;
  // Looks a name up without making a string of it.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> index_;
  std::unordered_map<const AnimationClip*, std::vector<int>> clip_bones_;
  std::vector<Channel> positions_, scales_;
  std::vector<Rotation> rotations_;
  std::vector<Pose> result_;
};

}  // namespace eng
