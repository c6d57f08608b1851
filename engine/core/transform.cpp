/*
 * Stores each object's pose relative to its parent and works out the world pose lazily. Local
 * setters mark the subtree dirty, and the next read of local_to_world() rebuilds the cached matrix
 * and rotation, ancestors first. World setters convert into the parent's space and end in the
 * local setters. A link is held twice, as parent_ and as an entry in the parent's children_, so
 * both sides have to change together.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

Transform::Transform() = default;

Transform::~Transform() = default;

void Transform::Reflect(TypeBuilder<Transform>& t) {}

void Transform::MarkDirty() {
  has_changed = true;
  // Ten moves with no read of local_to_world() between them walk the subtree once and tell the
  // watcher once.
  if (dirty_) return;  // children are dirty already
  dirty_ = true;
  if (watcher_) watcher_->WorldPoseChanged(watch_tag_);
  for (Transform* c : children_) c->MarkDirty();
}

bool Transform::Watch(TransformWatcher* watcher, uint32_t tag) {
  if (watcher_) return false;
  watcher_ = watcher;
  watch_tag_ = tag;
  return true;
}

// Another watcher's pointer changes nothing, so a caller whose Watch was refused cannot remove the
// one in place.
void Transform::Unwatch(const TransformWatcher* watcher) {
  if (watcher_ == watcher) watcher_ = nullptr;
}

void Transform::set_local_position(const Vector3& p) {
  local_position_ = p;
  MarkDirty();
}

void Transform::set_local_rotation(const Quaternion& q) {
  local_rotation_ = q;
  MarkDirty();
}

void Transform::set_local_scale(const Vector3& s) {
  local_scale_ = s;
  MarkDirty();
}

// Reading the parent's matrix cleans the parent too, so a clean transform has clean ancestors; the
// early return in MarkDirty relies on this. With an unrotated, unscaled parent at (10,0,0), a
// local position of (1,0,0) gives world (11,0,0).
const Matrix4& Transform::local_to_world() const {
  if (dirty_) {
    Matrix4 local = Matrix4::TRS(local_position_, local_rotation_, local_scale_);
    if (parent_) {
      local_to_world_ = parent_->local_to_world() * local;
      world_rotation_ = parent_->rotation() * local_rotation_;
    } else {
      local_to_world_ = local;
      world_rotation_ = local_rotation_;
    }
    dirty_ = false;
  }
  return local_to_world_;
}

Vector3 Transform::position() const {
  if (!parent_) return local_position_;
  return local_to_world().GetPosition();
}

Quaternion Transform::rotation() const {
  if (!parent_) return local_rotation_;
  // Called for its side effect: it refreshes world_rotation_ when the cache is dirty.
  local_to_world();
  return world_rotation_;
}

Vector3 Transform::lossy_scale() const {
  if (!parent_) return local_scale_;
  return local_to_world().GetLossyScale();
}

// Under an unrotated parent at (10,0,0) with scale 2, a world x of 14 is stored as local x 2.
void Transform::set_position(const Vector3& p) {
  set_local_position(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::set_rotation(const Quaternion& q) {
  set_local_rotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  set_rotation(q);
  set_position(p);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return local_to_world().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return world_to_local().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  return local_to_world().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return world_to_local().MultiplyVector(v);
}

// In self space the delta follows this object's rotation but not its scale: at scale 2, a delta of
// length 1 still moves one world unit.
void Transform::Translate(const Vector3& delta, Space space) {
  set_position(position() + (space == Space::kSelf ? TransformDirection(delta) : delta));
}

// The side of the product picks the axes: q on the right turns about the object's own axes, q on
// the left about the world's.
void Transform::Rotate(const Vector3& euler, Space space) {
  const Quaternion q = Quaternion::Euler(euler);
  if (space == Space::kSelf) {
    set_local_rotation(local_rotation_ * q);
  } else {
    set_rotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  if (space == Space::kSelf) {
    set_local_rotation(local_rotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    set_rotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

// Swings the offset from the point, then turns the object by the same amount so it keeps facing
// the point the same way. Half a turn about y around the origin takes (1,0,0) to (-1,0,0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  const Vector3 dir = target - position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(dir, up));
}

void Transform::LookAt(const Transform& target, const Vector3& up) {
  LookAt(target.position(), up);
}

// Unlinks both sides but neither marks the pose dirty nor updates the active state; SetParent does
// that after relinking.
void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  if (parent == parent_) return;
  // A cycle would keep the walks up parent_, as in root(), from ending.
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
  // Read before Detach, while the old parent still defines the world pose.
  const Vector3 p = position();
  const Quaternion r = rotation();
  const Vector3 s = lossy_scale();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (world_position_stays) {
    local_rotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r;
    local_position_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    if (parent_) {
      const Vector3 ps = parent_->lossy_scale();
      // World scale 6 under a parent scale of 2 becomes local 3; an axis the parent flattens to 0
      // gets 0 instead of a division by zero.
      local_scale_ = Vector3(ps.x != 0 ? s.x / ps.x : 0, ps.y != 0 ? s.y / ps.y : 0,
                             ps.z != 0 ? s.z / ps.z : 0);
    } else {
      local_scale_ = s;
    }
  }
  // Cleared so that MarkDirty runs in full and the watcher hears of the move even if this
  // transform was dirty already.
  dirty_ = false;
  MarkDirty();
  // A transform without a parent counts as under an active one.
  object().UpdateActiveInHierarchy(parent_ ? parent_->object().active_in_hierarchy() : true);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

const Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= child_count()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes the first match among direct children at each level and does not backtrack: if two
// children are named "a" and only the second holds "b", "a/b" gives null. An empty path also gives
// null, while "a/" finds "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_) {
      if (c->object().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return t == this ? nullptr : const_cast<Transform*>(t);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index refers to the list without this transform: moving A to 1 in [A,B,C] gives [B,A,C].
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Each SetParent call removes the child from children_, which ends the loop; world poses are kept.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace eng
