#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_bullet.h"
#include "engine/physics/physics_world_events.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {

using Kind = PhysicsWorld::Contacts::Kind;
using PairState = PhysicsWorld::PairState;

// Contacts farther apart than this do not count as touching.
constexpr float kTouchDistance = 0.01f;

Vector3 PreVelocity(const Collider& c) {
  const Rigidbody* rb = c.attached_rigidbody();
  return rb ? rb->pre_step_velocity() : Vector3();
}

// The event kinds a component's type handles.
uint32_t ListensTo(const Component& c) {
  return c.GetType().callbacks & kCallPhysicsEvents;
}

// The behaviours of a collider's object and of its body's object that handle `kind` events.
template <class F>
void ForReceivers(Collider& c, uint32_t kind, F&& f) {
  Object* own = &c.object();
  Object* body = c.attached_rigidbody() ? &c.attached_rigidbody()->object() : nullptr;
  for (Object* o : {own, body == own ? nullptr : body}) {
    if (!o || o->destroying() || !o->active_in_hierarchy()) continue;
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      if (!(ListensTo(*comps[i]) & kind)) continue;
      auto* b = static_cast<Behaviour*>(comps[i].get());
      if (b->awoken() && !b->destroying()) f(*b);
    }
  }
}

void SendTrigger(Kind kind, Collider& self, Collider& other) {
  Ref<Collider> other_ref(&other);
  ForReceivers(self, kCallTriggerEvents, [&](Behaviour& b) {
    if (!other_ref) return;
    switch (kind) {
      case Kind::kEnter:
        b.OnTriggerEnter(other);
        break;
      case Kind::kStay:
        b.OnTriggerStay(other);
        break;
      case Kind::kExit:
        b.OnTriggerExit(other);
        break;
    }
  });
}

// Fills `c` (its contact list keeps its memory) as the collider of side a or b sees the pair.
void MakeCollision(const PairState& p, bool for_a, Collision& c) {
  Collider* self = for_a ? p.a.Get() : p.b.Get();
  Collider* other = for_a ? p.b.Get() : p.a.Get();
  c.collider = other;
  c.rigidbody = other->attached_rigidbody();
  c.object = &other->object();
  c.relative_velocity = PreVelocity(*other) - PreVelocity(*self);
  c.impulse = for_a ? p.impulse : -p.impulse;
  c.contacts.assign(p.points.begin(), p.points.end());
  if (!for_a) {
    for (ContactPoint& cp : c.contacts) {
      cp.normal = -cp.normal;
      std::swap(cp.this_collider, cp.other_collider);
    }
  }
}

void SendCollision(Kind kind, Collider& self, const Collision& collision) {
  ForReceivers(self, kCallCollisionEvents, [&](Behaviour& b) {
    switch (kind) {
      case Kind::kEnter:
        b.OnCollisionEnter(collision);
        break;
      case Kind::kStay:
        b.OnCollisionStay(collision);
        break;
      case Kind::kExit:
        b.OnCollisionExit(collision);
        break;
    }
  });
}

void Deliver(Kind kind, const PairState& pair, Collision& scratch) {
  Collider* a = pair.a.Get();
  Collider* b = pair.b.Get();
  if (!a || !b) return;
  if (pair.trigger) {
    SendTrigger(kind, *a, *b);
    if (pair.a && pair.b) SendTrigger(kind, *b, *a);
    return;
  }
  MakeCollision(pair, true, scratch);
  SendCollision(kind, *a, scratch);
  if (!pair.a || !pair.b) return;
  MakeCollision(pair, false, scratch);
  SendCollision(kind, *b, scratch);
}

}  // namespace

bool IsTriggerPair(const btCollisionObject* a, const btCollisionObject* b) {
  return ((a->getCollisionFlags() | b->getCollisionFlags()) &
          btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

namespace {

// The event kinds that a Bullet object's colliders hear, computed from the colliders.
uint32_t HeardBy(const btCollisionObject& o) {
  if (o.getUserIndex() == kOwnerCollider) {
    return static_cast<const Collider*>(o.getUserPointer())->EventListeners();
  }
  uint32_t kinds = 0;
  if (o.getUserIndex() == kOwnerBody) {
    for (const Collider* c : static_cast<const Rigidbody*>(o.getUserPointer())->colliders()) {
      kinds |= c->EventListeners();
    }
  }
  return kinds;
}

int ListenerStamp() {
  return static_cast<int>(Object::component_changes() & 0x7fffffff);
}

}  // namespace

// The kinds are kept on the Bullet object, which the broadphase has just read, until a
// component comes or goes or the body's colliders change. Bullet hands its objects out as
// const; the two user fields are the world's own.
bool MayListen(const btCollisionObject* o, uint32_t kinds) {
  const int stamp = ListenerStamp();
  if (o->getUserIndex3() != stamp) {
    auto* cache = const_cast<btCollisionObject*>(o);
    cache->setUserIndex2(static_cast<int>(HeardBy(*o)));
    cache->setUserIndex3(stamp);
  }
  return (static_cast<uint32_t>(o->getUserIndex2()) & kinds) != 0;
}

void ForgetListeners(btCollisionObject& o) {
  o.setUserIndex3(-1);
}

namespace {

// The event kind a pair's contacts make.
uint32_t EventKind(bool trigger) {
  return trigger ? kCallTriggerEvents : kCallCollisionEvents;
}

bool KeyBefore(const PairState& p, const PhysicsWorld::PairKey& key) {
  return p.key < key;
}

// The pair of `key` among the first `count` pairs, or null.
const PairState* FindPair(const std::vector<PairState>& pairs, size_t count,
                          const PhysicsWorld::PairKey& key) {
  const auto end = pairs.begin() + static_cast<std::ptrdiff_t>(count);
  const auto it = std::lower_bound(pairs.begin(), end, key, KeyBefore);
  return it != end && it->key == key ? &*it : nullptr;
}

// Points a new pair's list holds before it grows: a box on a box touches in four, a body of
// several colliders in a few more.
constexpr size_t kPairPoints = 8;

// The next unused pair of the list, its memory kept from earlier steps.
PairState& NextPair(std::vector<PairState>& pairs, size_t& count) {
  if (count == pairs.size()) pairs.emplace_back().points.reserve(kPairPoints);
  PairState& st = pairs[count++];
  st.points.clear();
  st.impulse = Vector3();
  return st;
}

}  // namespace

uint32_t Collider::EventListeners() const {
  const uint64_t stamp = Object::component_changes();
  if (stamp == listeners_stamp_) return listeners_;
  listeners_stamp_ = stamp;
  listeners_ = 0;
  const Rigidbody* rb = attached_rigidbody();
  for (const Object* o : {&object(), rb ? &rb->object() : nullptr}) {
    if (!o) continue;
    for (const auto& comp : o->components()) listeners_ |= ListensTo(*comp);
  }
  return listeners_;
}

void PhysicsWorld::Contacts::Forget(uint64_t serial) {
  if (delivering) {
    forget_after.push_back(serial);
    return;
  }
  for (size_t i = 0; i < previous_count; ++i) {
    PairState& st = previous[i];
    if (st.key.first != serial && st.key.second != serial) continue;
    st.a = nullptr;
    st.b = nullptr;
  }
}

void PhysicsWorld::ProcessContacts() {
  Contacts& contacts = *contacts_;
  contacts.touches.clear();
  btCollisionDispatcher& dispatcher = bt_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = IsTriggerPair(o0, o1);
    const uint32_t kind = EventKind(trigger);
    if (!MayListen(o0, kind) && !MayListen(o1, kind)) continue;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
      Collider* c0 = ColliderOf(o0, pt.m_index0);
      Collider* c1 = ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (!c0->HasEventListener(kind) && !c1->HasEventListener(kind)) continue;
      const bool first_is_a = c0->serial() < c1->serial();
      Contacts::Touch& t = contacts.touches.emplace_back();
      t.key = first_is_a ? PairKey{c0->serial(), c1->serial()} : PairKey{c1->serial(), c0->serial()};
      t.order = contacts.touches.size();
      t.a = first_is_a ? c0 : c1;
      t.b = first_is_a ? c1 : c0;
      t.trigger = trigger;
      if (trigger) continue;
      // Bullet's normal points from body 1 towards body 0.
      t.point.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      t.point.normal = FromBt(pt.m_normalWorldOnB) * (first_is_a ? 1.0f : -1.0f);
      t.point.this_collider = t.a;
      t.point.other_collider = t.b;
      t.point.separation = pt.getDistance();
      t.impulse = pt.getAppliedImpulse();
    }
  }
  GroupTouches();
  DeliverEvents();
}

// The step's points, by pair: the pair takes its colliders and kind from its first point.
void PhysicsWorld::GroupTouches() {
  Contacts& contacts = *contacts_;
  std::sort(contacts.touches.begin(), contacts.touches.end(),
            [](const Contacts::Touch& x, const Contacts::Touch& y) {
              return x.key != y.key ? x.key < y.key : x.order < y.order;
            });
  contacts.current_count = 0;
  PairState* st = nullptr;
  for (const Contacts::Touch& t : contacts.touches) {
    if (!st || st->key != t.key) {
      st = &NextPair(contacts.current, contacts.current_count);
      st->key = t.key;
      st->a = t.a;
      st->b = t.b;
      st->trigger = t.trigger;
    }
    if (t.trigger) continue;
    st->points.push_back(t.point);
    st->impulse += t.point.normal * t.impulse;
  }
}

void PhysicsWorld::DeliverEvents() {
  Contacts& contacts = *contacts_;
  contacts.events.clear();
  for (size_t i = 0; i < contacts.current_count; ++i) {
    const PairState& st = contacts.current[i];
    const bool was = FindPair(contacts.previous, contacts.previous_count, st.key) != nullptr;
    contacts.events.push_back({was ? Kind::kStay : Kind::kEnter, &st});
  }
  for (size_t i = 0; i < contacts.previous_count; ++i) {
    const PairState& st = contacts.previous[i];
    if (!st.a || !st.b) continue;
    if (!FindPair(contacts.current, contacts.current_count, st.key)) {
      contacts.events.push_back({Kind::kExit, &st});
    }
  }
  // The events point into the lists' elements, which a swap does not move.
  contacts.previous.swap(contacts.current);
  std::swap(contacts.previous_count, contacts.current_count);
  if (contacts.events.empty()) return;
  contacts.delivering = true;
  for (const Contacts::Event& e : contacts.events) Deliver(e.kind, *e.pair, contacts.collision);
  contacts.delivering = false;
  for (uint64_t serial : contacts.forget_after) contacts.Forget(serial);
  contacts.forget_after.clear();
}

}  // namespace eng
