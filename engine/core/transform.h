#pragma once
// Position, rotation and scale of an object, local to its parent, with world queries.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace eng {

enum class Space { kWorld, kSelf };

// Hears that a watched transform's world pose went out of date: something worked out from its
// local_to_world() (a box, a matrix) must be worked out again.
class TransformWatcher {
 public:
  virtual void WorldPoseChanged(uint32_t tag) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform final : public Component {
  ENG_TYPE(Transform, Component)

 public:
  Transform();
  ~Transform() override;

  // Local pose.
  const Vector3& local_position() const { return local_position_; }
  const Quaternion& local_rotation() const { return local_rotation_; }
  const Vector3& local_scale() const { return local_scale_; }
  void set_local_position(const Vector3& p);
  void set_local_rotation(const Quaternion& q);
  void set_local_scale(const Vector3& s);
  Vector3 local_euler_angles() const { return local_rotation_.EulerAngles(); }
  void set_local_euler_angles(const Vector3& e) { set_local_rotation(Quaternion::Euler(e)); }

  // World pose.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 euler_angles() const { return rotation().EulerAngles(); }
  Vector3 lossy_scale() const;
  void set_position(const Vector3& p);
  void set_rotation(const Quaternion& q);
  void set_euler_angles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  void set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }

  const Matrix4& local_to_world() const;
  Matrix4 world_to_local() const { return local_to_world().Inverse(); }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Directions ignore scale; vectors do not.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::kSelf);
  void Rotate(const Vector3& euler, Space space = Space::kSelf);
  void Rotate(const Vector3& axis, float angle, Space space = Space::kSelf);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& target, const Vector3& up = Vector3::Up());
  void LookAt(const Transform& target, const Vector3& up = Vector3::Up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool world_position_stays = true);
  Transform* root();
  const Transform* root() const;
  int child_count() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Set whenever the pose changes; users clear it.
  bool has_changed = true;

  // `watcher` hears `tag` the first time the world pose changes after each read of
  // local_to_world() (so a watcher reads it again each time it hears). One watcher at a time:
  // false when this transform is watched already.
  bool Watch(TransformWatcher* watcher, uint32_t tag);
  void Unwatch(const TransformWatcher* watcher);

  static void Reflect(TypeBuilder<Transform>& t);

 private:
  friend class Object;
  friend class Scene;
  friend class Runtime;
  void MarkDirty();
  void Detach();

  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4 local_to_world_;
  mutable Quaternion world_rotation_;
  mutable bool dirty_ = true;  // so is every descendant: marking one dirty marks its subtree
  uint32_t watch_tag_ = 0;
  TransformWatcher* watcher_ = nullptr;
};

}  // namespace eng
