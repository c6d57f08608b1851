/*
 * Blends sampled clips into one local pose per bone. Bind comes first and collects the bones under
 * a root with their rest pose. For a frame the order is BeginFrame, then for each layer
 * BeginLayer, Add per clip and EndLayer, and Apply at the end. Add gathers weighted sums, EndLayer
 * folds them over the result of the layers before, and Apply writes that result to the transforms.
 * The arrays share one bone index, which holds until the next Bind.
 */
#include "engine/anim/pose_mixer.h"

#include <cmath>
#include <deque>

#include "engine/core/object.h"

namespace eng {

void PoseMixer::Bind(Transform& root) {
  bones_.clear();
  index_.clear();
  // Cached clip indices point into the old bone list and have to go with it.
  clip_bones_.clear();
  std::deque<Transform*> queue(root.children().begin(), root.children().end());
  while (!queue.empty()) {  // breadth first: the rig's own bones win over deeper namesakes
    Transform* t = queue.front();
    queue.pop_front();
    if (index_.emplace(t->object().name(), static_cast<int>(bones_.size())).second) {
      bones_.push_back(
          {Ref<Transform>(t), t->local_position(), t->local_rotation(), t->local_scale()});
    }
    queue.insert(queue.end(), t->children().begin(), t->children().end());
  }
  positions_.assign(bones_.size(), {});
  scales_.assign(bones_.size(), {});
  rotations_.assign(bones_.size(), {});
  result_.assign(bones_.size(), {});
  bound_ = true;
}

int PoseMixer::BoneIndex(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

Transform* PoseMixer::Bone(int index) const {
  if (index < 0 || index >= bone_count()) return nullptr;
  return bones_[index].transform.Get();
}

const std::vector<int>& PoseMixer::CurveBones(const AnimationClip& clip) {
  auto [it, inserted] = clip_bones_.try_emplace(&clip);
  if (inserted) {
    it->second.reserve(clip.curves.size());
    // Bones the rig lacks are stored as -1 to keep the list parallel to clip.curves, which Add
    // relies on.
    for (const BoneCurve& c : clip.curves) it->second.push_back(BoneIndex(c.bone));
  }
  return it->second;
}

void PoseMixer::BeginFrame() {
  // Clearing the bits is enough, as Fold and Apply read a channel of the result only when its bit
  // is set: 1 for position, 2 for rotation, 4 for scale.
  for (Pose& p : result_) p.set = 0;
}

void PoseMixer::BeginLayer() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    positions_[i] = {};
    scales_[i] = {};
    rotations_[i] = {};
  }
}

void PoseMixer::Add(const AnimationClip& clip, float clip_time, float weight) {
  if (weight <= 0) return;
  const std::vector<int>& bones = CurveBones(clip);
  for (size_t c = 0; c < clip.curves.size(); ++c) {
    const int b = bones[c];
    if (b < 0) continue;
    const BoneCurve& curve = clip.curves[c];
    if (!curve.position.empty()) {
      // Channels keep separate weights because a clip may key a bone's position and not its
      // rotation or scale.
      positions_[b].sum += curve.position.Sample(clip_time) * weight;
      positions_[b].weight += weight;
    }
    if (!curve.scale.empty()) {
      scales_[b].sum += curve.scale.Sample(clip_time) * weight;
      scales_[b].weight += weight;
    }
    if (!curve.rotation.empty()) {
      Quaternion q = curve.rotation.Sample(clip_time);
      Rotation& r = rotations_[b];
      // Keep every sample in the hemisphere of the first so that the sum does not cancel.
      if (r.weight > 0 && r.x * q.x + r.y * q.y + r.z * q.z + r.w * q.w < 0) {
        q = Quaternion(-q.x, -q.y, -q.z, -q.w);
      }
      r.x += q.x * weight;
      r.y += q.y * weight;
      r.z += q.z * weight;
      r.w += q.w * weight;
      r.weight += weight;
    }
  }
}

void PoseMixer::Fold(int b, float weight) {
  const BoneSlot& bone = bones_[b];
  Pose& out = result_[b];
  const Vector3 below_p = out.set & 1 ? out.position : bone.rest_position;
  const Quaternion below_r = out.set & 2 ? out.rotation : bone.rest_rotation;
  const Vector3 below_s = out.set & 4 ? out.scale : bone.rest_scale;
  if (const Channel& p = positions_[b]; p.weight > 0) {
    // A weight below 1 means part of the layer left this channel unkeyed, so the rest pose fills
    // up. Keyed x 4 at weight 0.25 with rest x 2 gives 4 * 0.25 + 2 * 0.75 = 2.5; a layer weight
    // of 0.5 over a lower result of 2 then gives 2.25.
    const Vector3 layer =
        p.weight >= 1 ? p.sum / p.weight : p.sum + bone.rest_position * (1 - p.weight);
    out.position = Vector3::LerpUnclamped(below_p, layer, weight);
    out.set |= 1;
  }
  if (const Channel& s = scales_[b]; s.weight > 0) {
    const Vector3 layer =
        s.weight >= 1 ? s.sum / s.weight : s.sum + bone.rest_scale * (1 - s.weight);
    out.scale = Vector3::LerpUnclamped(below_s, layer, weight);
    out.set |= 4;
  }
  if (const Rotation& r = rotations_[b]; r.weight > 0) {
    Quaternion layer(r.x, r.y, r.z, r.w);
    if (r.weight < 1) {
      layer = Quaternion::Slerp(bone.rest_rotation, Quaternion::Normalize(layer), r.weight);
    }
    out.rotation = Quaternion::Slerp(below_r, Quaternion::Normalize(layer), weight);
    out.set |= 2;
  }
}

void PoseMixer::EndLayer(float layer_weight, const std::vector<int>& mask) {
  if (layer_weight <= 0) return;
  const float w = std::min(layer_weight, 1.0f);
  // An empty mask stands for the whole rig.
  if (mask.empty()) {
    for (int b = 0; b < bone_count(); ++b) Fold(b, w);
    return;
  }
  for (int b : mask) {
    if (b >= 0 && b < bone_count()) Fold(b, w);
  }
}

void PoseMixer::Apply() {
  for (size_t b = 0; b < bones_.size(); ++b) {
    const Pose& p = result_[b];
    // Bones that no clip has keyed this frame are not written, so other code can move them.
    if (!p.set) continue;
    Transform* t = bones_[b].transform.Get();
    if (!t) continue;
    if (p.set & 1) t->set_local_position(p.position);
    if (p.set & 2) t->set_local_rotation(p.rotation);
    if (p.set & 4) t->set_local_scale(p.scale);
  }
}

}  // namespace eng
