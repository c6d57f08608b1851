#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scratch_list.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world_bullet.h"
#include "engine/physics/physics_world_events.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace eng {

namespace {

bool ValidLayer(int layer) {
  return layer >= 0 && layer < 32;
}

bool PoseDiffers(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
  if ((p0 - p1).SqrMagnitude() > 1e-10f) return true;
  return std::abs(Quaternion::Dot(q0, q1)) < 1.0f - 1e-7f;
}

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Trigger pairs that no behaviour hears are not tested: their contacts would only make events.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (IsTriggerPair(a, b) && !MayListen(a, kCallTriggerEvents) &&
      !MayListen(b, kCallTriggerEvents)) {
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Keeps a list of colliders in the order they were registered in.
void InsertBySerial(std::vector<Collider*>& list, Collider& c) {
  list.insert(std::upper_bound(
                  list.begin(), list.end(), &c,
                  [](const Collider* x, const Collider* y) { return x->serial() < y->serial(); }),
              &c);
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings), bt_(std::make_unique<Bullet>()) {
  layer_masks_.fill(kAllLayers);
  bt_->filter.world = this;
  bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
  bt_->dispatcher.setNearCallback(&NearCallback);
  bt_->world.setGravity(ToBt(settings_.gravity));
  btContactSolverInfo& info = bt_->world.getSolverInfo();
  info.m_numIterations = std::max(1, settings_.solver_iterations);
  info.m_splitImpulse = 1;
  // Bullet refreshes the bounds of active objects only; the world refreshes a standalone
  // collider's bounds itself when its object moves.
  bt_->world.setForceUpdateAllAabbs(false);
  contacts_ = std::make_unique<Contacts>();
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the service drop their Bullet objects without calling back.
  for (Joint* j : std::vector<Joint*>(joints_)) RemoveJoint(*j);
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) RemoveBody(*b);
  for (Collider* c : std::vector<Collider*>(colliders_)) RemoveCollider(*c);
}

btDiscreteDynamicsWorld& PhysicsWorld::bt_world() const {
  return bt_->world;
}

void PhysicsWorld::set_gravity(const Vector3& g) {
  settings_.gravity = g;
  bt_->world.setGravity(ToBt(g));
  for (Rigidbody* b : bodies_) b->ApplyGravityFlag();
}

// ---- collision matrix ----

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Warn("IgnoreLayerCollision: layer out of range (", layer1, ", ", layer2, ")");
    return;
  }
  const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
  if (ignore) {
    layer_masks_[layer1] &= ~bit2;
    layer_masks_[layer2] &= ~bit1;
  } else {
    layer_masks_[layer1] |= bit2;
    layer_masks_[layer2] |= bit1;
  }
  btCollisionObjectArray& objects = bt_->world.getCollisionObjectArray();
  std::vector<btCollisionObject*> all(objects.size());
  for (int i = 0; i < objects.size(); ++i) all[i] = objects[i];
  for (btCollisionObject* o : all) RefreshPairs(o);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return (layer_masks_[layer1] & (1u << layer2)) == 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
  return ValidLayer(layer) ? layer_masks_[layer] : kAllLayers;
}

namespace {
btCollisionObject* OwnerObject(const Collider& c) {
  if (c.bt_object()) return c.bt_object();
  if (c.attached_rigidbody()) return c.attached_rigidbody()->bt_body();
  return nullptr;
}
}  // namespace

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  auto same = [&](const std::pair<Collider*, Collider*>& p) {
    return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
  };
  const bool present = std::any_of(ignored_pairs_.begin(), ignored_pairs_.end(), same);
  if (ignore == present) return;
  if (ignore) {
    ignored_pairs_.emplace_back(&a, &b);
  } else {
    std::erase_if(ignored_pairs_, same);
  }
  ignored_objects_dirty_ = true;
  RefreshPairs(OwnerObject(a));
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return std::any_of(ignored_pairs_.begin(), ignored_pairs_.end(), [&](const auto& p) {
    return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
  });
}

void PhysicsWorld::RefreshPairs(btCollisionObject* object) {
  if (!object || !object->getBroadphaseHandle()) return;
  bt_->world.refreshBroadphaseProxy(object);
}

namespace {

struct OwnerInfo {
  Rigidbody* body = nullptr;
  Collider* collider = nullptr;  // standalone collider
  bool dynamic = false;
  bool trigger = false;
  bool shapeless = false;  // a body without solid colliders: it touches nothing
  int layer = 0;
};

OwnerInfo InfoOf(const btCollisionObject* o) {
  OwnerInfo info;
  if (o->getUserIndex() == kOwnerBody) {
    info.body = static_cast<Rigidbody*>(o->getUserPointer());
    info.dynamic = !info.body->is_kinematic();
    info.shapeless = info.body->colliders().empty();
    info.layer = info.body->object().layer();
  } else if (o->getUserIndex() == kOwnerCollider) {
    info.collider = static_cast<Collider*>(o->getUserPointer());
    info.body = info.collider->attached_rigidbody();
    info.trigger = info.collider->is_trigger();
    info.layer = info.collider->object().layer();
  }
  return info;
}

}  // namespace

bool PhysicsWorld::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const {
  const OwnerInfo ia = InfoOf(a), ib = InfoOf(b);
  if (!ia.body && !ib.body) return false;
  if (ia.shapeless || ib.shapeless) return false;
  if (ia.body && ia.body == ib.body) return false;
  if (ia.trigger && ib.trigger) return false;
  if (!ia.dynamic && !ib.dynamic && !ia.trigger && !ib.trigger) return false;
  if (ValidLayer(ia.layer) && ValidLayer(ib.layer) &&
      (layer_masks_[ia.layer] & (1u << ib.layer)) == 0) {
    return false;
  }
  return !IgnoredObjects(a, b);
}

namespace {
using ObjectPair = std::pair<const btCollisionObject*, const btCollisionObject*>;
ObjectPair Ordered(const btCollisionObject* a, const btCollisionObject* b) {
  return std::less<const btCollisionObject*>()(a, b) ? ObjectPair{a, b} : ObjectPair{b, a};
}

// Slot of an ordered pair in a table whose size is a power of two.
size_t PairSlot(const ObjectPair& p, size_t size) {
  const auto a = reinterpret_cast<uintptr_t>(p.first);
  const auto b = reinterpret_cast<uintptr_t>(p.second);
  const uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b * 0xC2B2AE3D27D4EB4Full >> 17);
  return static_cast<size_t>(h >> 20) & (size - 1);
}
}  // namespace

// The broadphase asks for every pair it finds: the ignored pairs are looked up by the Bullet
// objects they stand for, in an open-addressed table (an empty slot holds two nulls) built
// again after colliders or bodies come or go.
bool PhysicsWorld::IgnoredObjects(const btCollisionObject* a, const btCollisionObject* b) const {
  if (ignored_pairs_.empty()) return false;
  if (ignored_objects_dirty_) IndexIgnoredObjects();
  const ObjectPair key = Ordered(a, b);
  const size_t mask = ignored_objects_.size() - 1;
  for (size_t i = PairSlot(key, ignored_objects_.size());; i = (i + 1) & mask) {
    const ObjectPair& slot = ignored_objects_[i];
    if (slot == key) return true;
    if (!slot.first) return false;
  }
}

void PhysicsWorld::IndexIgnoredObjects() const {
  size_t size = 16;
  while (size < ignored_pairs_.size() * 2) size *= 2;
  ignored_objects_.assign(size, ObjectPair{nullptr, nullptr});
  for (const auto& [c1, c2] : ignored_pairs_) {
    const btCollisionObject* o1 = OwnerObject(*c1);
    const btCollisionObject* o2 = OwnerObject(*c2);
    if (!o1 || !o2) continue;
    const ObjectPair key = Ordered(o1, o2);
    size_t i = PairSlot(key, size);
    while (ignored_objects_[i].first && ignored_objects_[i] != key) i = (i + 1) & (size - 1);
    ignored_objects_[i] = key;
  }
  ignored_objects_dirty_ = false;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int child_index) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kOwnerCollider) {
    return static_cast<Collider*>(object->getUserPointer());
  }
  if (object->getUserIndex() == kOwnerBody) {
    return static_cast<Rigidbody*>(object->getUserPointer())->ColliderAt(child_index);
  }
  return nullptr;
}

// ---- registration ----

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->object().components()) {
      auto* rb = ComponentCast<Rigidbody>(comp.get());
      if (rb && rb->world_ == this && !rb->destroying()) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  c.serial_ = next_serial_++;
  colliders_.push_back(&c);
  AttachCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.world_ != this) return;
  DetachCollider(c);
  EraseValue(colliders_, &c);
  std::erase_if(ignored_pairs_, [&](const auto& p) { return p.first == &c || p.second == &c; });
  ignored_objects_dirty_ = true;
  contacts_->Forget(c.serial_);
  c.world_ = nullptr;
}

void PhysicsWorld::ReattachCollider(Collider& c) {
  if (c.world_ != this) return;
  DetachCollider(c);
  AttachCollider(c);
}

// A body takes its first collider's material (see Rigidbody::RebuildShape); a body whose
// shape waits for a rebuild reads it then.
void PhysicsWorld::MaterialChanged(const Collider& c) {
  if (c.world_ != this) return;
  btCollisionObject* o = c.object_.get();
  if (!o && c.body_ && c.body_->body_ && !c.body_->colliders_.empty() &&
      c.body_->colliders_.front() == &c) {
    o = c.body_->body_.get();
  }
  if (!o) return;
  o->setFriction(c.material_.dynamic_friction);
  o->setRestitution(c.material_.bounciness);
}

void PhysicsWorld::AttachCollider(Collider& c) {
  ignored_objects_dirty_ = true;
  Rigidbody* rb = FindBody(c);
  c.body_ = rb;
  c.listeners_stamp_ = Collider::kNoStamp;  // the body's object may hear other events
  if (auto* wheel = ComponentCast<WheelCollider>(&c)) {
    if (rb) rb->wheels_.push_back(wheel);
    return;
  }
  c.shape_ = c.CreateShape(c.transform().lossy_scale());
  if (!c.shape_) return;
  if (rb && !c.is_trigger_) {
    InsertBySerial(rb->colliders_, c);
    if (rb->body_) ForgetListeners(*rb->body_);
    MarkBodyDirty(*rb);
    return;
  }
  c.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object_;
  o.setCollisionShape(c.shape_.get());
  c.placed_position_ = c.WorldPosition();
  c.placed_rotation_ = c.WorldRotation();
  o.setWorldTransform(ToBt(c.placed_position_, c.placed_rotation_));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (rb) {
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->triggers_.push_back(&c);
  } else if (c.object().is_static()) {
    // Never moves: asleep, it costs no bounds refresh and no contact test against bodies at
    // rest, and the broadphase files it with the fixed objects.
    o.setActivationState(ISLAND_SLEEPING);
  } else {
    InsertBySerial(movable_, c);
  }
  if (c.is_trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setFriction(c.material_.dynamic_friction);
  o.setRestitution(c.material_.bounciness);
  o.setUserPointer(&c);
  o.setUserIndex(kOwnerCollider);
  bt_->world.addCollisionObject(&o, -1, -1);
}

void PhysicsWorld::DetachCollider(Collider& c) {
  ignored_objects_dirty_ = true;
  Rigidbody* rb = c.body_;
  if (auto* wheel = ComponentCast<WheelCollider>(&c)) {
    if (rb) EraseValue(rb->wheels_, wheel);
  } else if (c.object_) {
    bt_->world.removeCollisionObject(c.object_.get());
    c.object_.reset();
    if (rb) {
      EraseValue(rb->triggers_, &c);
    } else {
      EraseValue(movable_, &c);
    }
  } else if (rb) {
    EraseValue(rb->colliders_, &c);
    if (rb->body_) ForgetListeners(*rb->body_);
    // The compound refers to the shape: rebuild before the shape goes.
    rb->RebuildShape();
    EraseValue(dirty_bodies_, rb);
  }
  c.shape_.reset();
  c.child_index_ = -1;
  c.body_ = nullptr;
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& b) {
  b.shape_dirty_ = true;
  if (std::find(dirty_bodies_.begin(), dirty_bodies_.end(), &b) == dirty_bodies_.end()) {
    dirty_bodies_.push_back(&b);
  }
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  b.serial_ = next_serial_++;
  bodies_.push_back(&b);
  write_order_dirty_ = true;
  b.compound_ = std::make_unique<btCompoundShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.compound_.get(),
                                                btVector3(1, 1, 1));
  b.body_ = std::make_unique<btRigidBody>(info);
  ignored_objects_dirty_ = true;
  b.body_->setUserPointer(&b);
  b.body_->setUserIndex(kOwnerBody);
  b.shape_in_use_ = b.compound_.get();
  // Colliders below take this body as theirs now.
  std::vector<Collider*> below;
  b.object().GetComponentsInChildren<Collider>(below, true);
  for (Collider* c : below) {
    if (c->world_ == this) ReattachCollider(*c);
  }
  b.RebuildShape();
  EraseValue(dirty_bodies_, &b);
  joints_pending_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  if (b.world_ != this) return;
  for (Joint* j : joints_) {
    if (j->UsesBody(b)) {
      j->DestroyConstraint();
      joints_pending_ = true;
    }
  }
  RemoveFromWorld(b);
  EraseValue(bodies_, &b);
  EraseValue(dirty_bodies_, &b);
  write_order_dirty_ = true;
  std::vector<Collider*> mine = b.colliders_;
  mine.insert(mine.end(), b.triggers_.begin(), b.triggers_.end());
  for (WheelCollider* w : b.wheels_) mine.push_back(w);
  b.world_ = nullptr;
  for (Collider* c : mine) {
    c->body_ = nullptr;  // no rebuild of a body that is going away
    c->child_index_ = -1;
    if (c->object_) {
      bt_->world.removeCollisionObject(c->object_.get());
      c->object_.reset();
    }
    c->shape_.reset();
  }
  b.colliders_.clear();
  b.triggers_.clear();
  b.wheels_.clear();
  b.body_.reset();
  ignored_objects_dirty_ = true;
  b.compound_.reset();
  b.shape_in_use_ = nullptr;
  for (Collider* c : mine) AttachCollider(*c);
}

void PhysicsWorld::AddToWorld(Rigidbody& b) {
  if (!b.body_ || b.body_->isInWorld()) return;
  bt_->world.addRigidBody(b.body_.get(), -1, -1);
  b.ApplyGravityFlag();
}

void PhysicsWorld::RemoveFromWorld(Rigidbody& b) {
  if (!b.body_ || !b.body_->isInWorld()) return;
  bt_->world.removeRigidBody(b.body_.get());
}

void PhysicsWorld::AddJoint(Joint& j) {
  if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
  joints_pending_ = true;
}

void PhysicsWorld::RemoveJoint(Joint& j) {
  j.DestroyConstraint();
  EraseValue(joints_, &j);
}

// ---- stepping ----

void PhysicsWorld::Flush() {
  RebuildDirtyBodies();
  CreatePendingJoints();
}

bool PhysicsWorld::RebuildDirtyBodies() {
  if (dirty_bodies_.empty()) return false;
  // A rebuild may mark bodies dirty again: those wait for the next pass.
  ScratchList<Rigidbody*> dirty;
  dirty.list().swap(dirty_bodies_);
  for (Rigidbody* b : dirty) {
    if (b->world_ == this && b->shape_dirty_) b->RebuildShape();
  }
  return true;
}

void PhysicsWorld::RefreshJoints(const Rigidbody& b) {
  const btRigidBody* body = b.bt_body();
  // Bullet keeps each body's constraints: most bodies (cars, crates) have none.
  if (!body || body->getNumConstraintRefs() == 0) return;
  for (Joint* j : joints_) {
    const btTypedConstraint* c = j->constraint();
    if (c && (&c->getRigidBodyA() == body || &c->getRigidBodyB() == body)) j->Refresh();
  }
}

void PhysicsWorld::KinematicChanged(const Rigidbody& b) {
  const btRigidBody* body = b.bt_body();
  for (Joint* j : joints_) {
    const btTypedConstraint* c = j->constraint();
    if (c && (&c->getRigidBodyA() == body || &c->getRigidBodyB() == body)) {
      j->BodyKinematicChanged();
    }
  }
}

void PhysicsWorld::CreatePendingJoints() {
  if (!joints_pending_) return;
  joints_pending_ = false;
  for (Joint* j : joints_) {
    if (!j->constraint() && !j->broken()) j->CreateConstraint(*this);
  }
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0)) return;
  last_dt_ = dt;
  Flush();
  SyncTransformsIn();
  SavePreStepVelocities();
  StepVehicles(dt);
  bt_->world.stepSimulation(dt, 0, dt);
  WriteTransformsOut();
  UpdateFollowers();
  CheckBrokenJoints();
  ProcessContacts();
}

void PhysicsWorld::SyncTransformsIn() {
  for (Rigidbody* b : bodies_) {
    if (!b->body_) continue;
    if (b->has_move_target_) {
      b->has_move_target_ = false;
      if (b->is_kinematic_) {
        b->body_->setWorldTransform(
            ToBt(b->move_position_ + b->move_rotation_ * b->com_, b->move_rotation_));
        b->Activate();
      } else {
        b->SetBodyPose(b->move_position_, b->move_rotation_);
      }
      b->transform().SetPositionAndRotation(b->move_position_, b->move_rotation_);
      b->ReadObjectPose(&b->written_position_, &b->written_rotation_);
      continue;
    }
    Vector3 p;
    Quaternion q;
    b->ReadObjectPose(&p, &q);
    if (!PoseDiffers(p, q, b->written_position_, b->written_rotation_)) continue;
    if (b->is_kinematic_) {
      b->body_->setWorldTransform(ToBt(p + q * b->com_, q));
      b->Activate();
    } else {
      b->SetBodyPose(p, q);
    }
    b->written_position_ = p;
    b->written_rotation_ = q;
  }
  for (Collider* c : movable_) {
    if (!c->object().is_static()) PlaceStandalone(*c, false);
  }
}

// A collider without a body of its own follows its object. One that moved is awake for the
// step; one that did not sleeps: no bounds refresh, no contact test against what rests.
void PhysicsWorld::PlaceStandalone(Collider& c, bool resting) {
  btCollisionObject& o = *c.object_;
  if (!resting) {
    const Vector3 p = c.WorldPosition();
    const Quaternion q = c.WorldRotation();
    if (PoseDiffers(p, q, c.placed_position_, c.placed_rotation_)) {
      c.placed_position_ = p;
      c.placed_rotation_ = q;
      o.setWorldTransform(ToBt(p, q));
      if (IsFollower(o)) {
        FitFollowerBox(o);
      } else {
        bt_->world.updateSingleAabb(&o);
      }
      o.forceActivationState(ACTIVE_TAG);
      return;
    }
  }
  o.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::SavePreStepVelocities() {
  for (Rigidbody* b : bodies_) {
    if (!b->body_) continue;
    b->pre_velocity_ = FromBt(b->body_->getLinearVelocity());
    b->pre_angular_velocity_ = FromBt(b->body_->getAngularVelocity());
  }
}

void PhysicsWorld::StepVehicles(float dt) {
  for (Rigidbody* b : bodies_) {
    if (!b->wheels_.empty() && b->body_ && !b->is_kinematic_) SimulateVehicle(*this, *b, dt);
  }
}

void PhysicsWorld::WriteTransformsOut() {
  if (write_order_dirty_) {
    write_order_ = bodies_;
    std::stable_sort(write_order_.begin(), write_order_.end(),
                     [](const Rigidbody* x, const Rigidbody* y) {
                       return Depth(x->transform()) < Depth(y->transform());
                     });
    write_order_dirty_ = false;
  }
  for (Rigidbody* b : write_order_) {
    btRigidBody* body = b->body_.get();
    if (!body || b->is_kinematic_ || !body->isActive()) continue;
    const btVector3& w = body->getAngularVelocity();
    const float max_w = b->max_angular_velocity_;
    if (w.length2() > max_w * max_w) body->setAngularVelocity(w * (max_w / w.length()));
    if (b->constraints_ & kFreezeRotation) b->ProjectLockedRotation();
    const btTransform& t = body->getWorldTransform();
    const Quaternion q = FromBt(t.getRotation());
    const Vector3 p = FromBt(t.getOrigin()) - q * b->com_;
    b->transform().SetPositionAndRotation(p, q);
    if (b->transform().parent()) {
      b->ReadObjectPose(&b->written_position_, &b->written_rotation_);  // rounded by the parent
    } else {
      b->written_position_ = p;
      b->written_rotation_ = q;
    }
  }
}

void PhysicsWorld::UpdateFollowers() {
  for (Rigidbody* b : bodies_) {
    if (b->triggers_.empty()) continue;
    // A dynamic body at rest has not moved its triggers; a kinematic one may sleep and move.
    const bool resting = !b->body_ || (!b->is_kinematic_ && !b->body_->isActive());
    for (Collider* c : b->triggers_) {
      if (c->object_) PlaceStandalone(*c, resting);
    }
  }
}

namespace {
// How far a follower's broadphase box reaches past its bounds (metres): a walking character's
// bones stay in theirs for a dozen steps; larger boxes make rays find more candidates.
constexpr float kFollowerBoxMargin = 0.6f;

bool Contains(const btBroadphaseProxy& box, const btVector3& lo, const btVector3& hi) {
  for (int i = 0; i < 3; ++i) {
    if (lo[i] < box.m_aabbMin[i] || hi[i] > box.m_aabbMax[i]) return false;
  }
  return true;
}
}  // namespace

// A trigger that follows a body is placed exactly, like any standalone collider, but its
// broadphase box is grown and moved only once the trigger leaves it: a character's bones move
// every step, and each moved box costs a query of the whole tree. Queries and contacts test
// the exact shape at its exact place, so a larger box only finds more candidates.
void PhysicsWorld::FitFollowerBox(btCollisionObject& o) {
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (!proxy) return;
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  // Bullet's own bounds reach this far past the shape for its contact thresholds.
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if (!((hi - lo).length2() < btScalar(1e12))) {
    bt_->world.updateSingleAabb(&o);  // Bullet takes a runaway object out of the simulation
    return;
  }
  if (Contains(*proxy, lo, hi)) return;
  const btVector3 margin(kFollowerBoxMargin, kFollowerBoxMargin, kFollowerBoxMargin);
  bt_->broadphase.setAabb(proxy, lo - margin, hi + margin, &bt_->dispatcher);
}

// Bullet's bounds pass over the active objects, without the followers that the world keeps.
void PhysicsWorld::Bullet::World::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if ((m_forceUpdateAllAabbs || o->isActive()) && !IsFollower(*o)) updateSingleAabb(o);
  }
}

void PhysicsWorld::CheckBrokenJoints() {
  // A joint that breaks may leave the list.
  ScratchList<Joint*> joints;
  joints.list().assign(joints_.begin(), joints_.end());
  for (Joint* j : joints) {
    btTypedConstraint* c = j->constraint();
    if (c && !c->isEnabled()) j->Break();
  }
}

}  // namespace eng
