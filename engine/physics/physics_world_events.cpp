#include <btBulletDynamicsCommon.h>

#include "engine/core/object.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_bullet.h"
#include "engine/physics/physics_world_events.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {

enum class EventKind { kEnter, kStay, kExit };

struct PendingEvent {
  EventKind kind;
  PhysicsWorld::PairState pair;
};

// Contacts farther apart than this do not count as touching.
constexpr float kTouchDistance = 0.01f;

Vector3 PreVelocity(const Collider& c) {
  const Rigidbody* rb = c.attached_rigidbody();
  return rb ? rb->pre_step_velocity() : Vector3();
}

template <class F>
void ForReceivers(Collider& c, F&& f) {
  Object* own = &c.object();
  Object* body = c.attached_rigidbody() ? &c.attached_rigidbody()->object() : nullptr;
  for (Object* o : {own, body == own ? nullptr : body}) {
    if (!o || o->destroying() || !o->active_in_hierarchy()) continue;
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(comps[i].get());
      if (b && b->awoken() && !b->destroying()) f(*b);
    }
  }
}

void SendTrigger(EventKind kind, Collider& self, Collider& other) {
  Ref<Collider> other_ref(&other);
  ForReceivers(self, [&](Behaviour& b) {
    if (!other_ref) return;
    switch (kind) {
      case EventKind::kEnter:
        b.OnTriggerEnter(other);
        break;
      case EventKind::kStay:
        b.OnTriggerStay(other);
        break;
      case EventKind::kExit:
        b.OnTriggerExit(other);
        break;
    }
  });
}

Collision MakeCollision(const PhysicsWorld::PairState& p, bool for_a) {
  Collider* self = for_a ? p.a.Get() : p.b.Get();
  Collider* other = for_a ? p.b.Get() : p.a.Get();
  Collision c;
  c.collider = other;
  c.rigidbody = other->attached_rigidbody();
  c.object = &other->object();
  c.relative_velocity = PreVelocity(*other) - PreVelocity(*self);
  c.impulse = for_a ? p.impulse : -p.impulse;
  c.contacts = p.points;
  if (!for_a) {
    for (ContactPoint& cp : c.contacts) {
      cp.normal = -cp.normal;
      std::swap(cp.this_collider, cp.other_collider);
    }
  }
  return c;
}

void SendCollision(EventKind kind, Collider& self, const Collision& collision) {
  ForReceivers(self, [&](Behaviour& b) {
    switch (kind) {
      case EventKind::kEnter:
        b.OnCollisionEnter(collision);
        break;
      case EventKind::kStay:
        b.OnCollisionStay(collision);
        break;
      case EventKind::kExit:
        b.OnCollisionExit(collision);
        break;
    }
  });
}

void Deliver(const PendingEvent& e) {
  Collider* a = e.pair.a.Get();
  Collider* b = e.pair.b.Get();
  if (!a || !b) return;
  if (e.pair.trigger) {
    SendTrigger(e.kind, *a, *b);
    if (e.pair.a && e.pair.b) SendTrigger(e.kind, *b, *a);
    return;
  }
  SendCollision(e.kind, *a, MakeCollision(e.pair, true));
  if (e.pair.a && e.pair.b) SendCollision(e.kind, *b, MakeCollision(e.pair, false));
}

// Whether any collider of a collision object has a behaviour that may want its events.
bool MayListen(const btCollisionObject* o) {
  if (o->getUserIndex() == kOwnerCollider) {
    return static_cast<const Collider*>(o->getUserPointer())->HasEventListener();
  }
  if (o->getUserIndex() == kOwnerBody) {
    for (const Collider* c : static_cast<const Rigidbody*>(o->getUserPointer())->colliders()) {
      if (c->HasEventListener()) return true;
    }
  }
  return false;
}

}  // namespace

bool Collider::HasEventListener() const {
  const Object& own = object();
  const Rigidbody* rb = attached_rigidbody();
  const Object* body = rb ? &rb->object() : nullptr;
  const size_t key = own.components().size() * 4096 + (body ? body->components().size() : 0);
  if (key == listener_key_) return has_listener_;
  listener_key_ = key;
  has_listener_ = false;
  for (const Object* o : {&own, body}) {
    if (!o) continue;
    for (const auto& comp : o->components()) {
      const Component* c = comp.get();
      if (dynamic_cast<const Behaviour*>(c) && !dynamic_cast<const Collider*>(c) &&
          !dynamic_cast<const Rigidbody*>(c) && !dynamic_cast<const Joint*>(c)) {
        has_listener_ = true;
      }
    }
  }
  return has_listener_;
}

void ForgetPairs(std::map<PhysicsWorld::PairKey, PhysicsWorld::PairState>& pairs, uint64_t serial) {
  std::erase_if(
      pairs, [&](const auto& kv) { return kv.first.first == serial || kv.first.second == serial; });
}

void PhysicsWorld::ProcessContacts() {
  std::map<PairKey, PairState> now;
  btCollisionDispatcher& dispatcher = bt_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (!MayListen(o0) && !MayListen(o1)) continue;
    const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) &
                          btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
      Collider* c0 = ColliderOf(o0, pt.m_index0);
      Collider* c1 = ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (!c0->HasEventListener() && !c1->HasEventListener()) continue;
      const bool first_is_a = c0->serial() < c1->serial();
      const PairKey key =
          first_is_a ? PairKey{c0->serial(), c1->serial()} : PairKey{c1->serial(), c0->serial()};
      PairState& st = now[key];
      if (!st.a) {
        st.a = first_is_a ? c0 : c1;
        st.b = first_is_a ? c1 : c0;
        st.trigger = trigger;
      }
      if (trigger) continue;
      // Bullet's normal points from body 1 towards body 0.
      const Vector3 n = FromBt(pt.m_normalWorldOnB) * (first_is_a ? 1.0f : -1.0f);
      ContactPoint cp;
      cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      cp.normal = n;
      cp.this_collider = st.a.Get();
      cp.other_collider = st.b.Get();
      cp.separation = pt.getDistance();
      st.points.push_back(cp);
      st.impulse += n * pt.getAppliedImpulse();
    }
  }
  DeliverEvents(now);
}

void PhysicsWorld::DeliverEvents(std::map<PairKey, PairState>& now) {
  std::vector<PendingEvent> events;
  for (auto& [key, st] : now) {
    events.push_back({pairs_->count(key) ? EventKind::kStay : EventKind::kEnter, st});
  }
  for (auto& [key, st] : *pairs_) {
    if (!now.count(key) && st.a && st.b) events.push_back({EventKind::kExit, st});
  }
  pairs_->swap(now);
  if (events.empty()) return;
  in_events_ = true;
  for (const PendingEvent& e : events) Deliver(e);
  in_events_ = false;
}

}  // namespace eng
