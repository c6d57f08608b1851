/*
 * Turns trigger callbacks into buoyancy. Each stay callback finds the body behind the collider,
 * measures how deep its centre of mass lies, and gets a force and a speed cap from LiftAt. It then
 * tells swimmers, pushes the body up and brakes it. Entering only plays a random splash and
 * changes no state.
 */
#include "vehicles/physics/sc_water.h"

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/sc_vehicle.h"

eng::Rigidbody* sc_water::BodyOf(const eng::Collider& collider) {
  if (auto* own = collider.object().GetComponent<eng::Rigidbody>()) return own;
  const eng::Transform* root = collider.transform().root();
  return root ? root->object().GetComponent<eng::Rigidbody>() : nullptr;
}

sc_water::Lift sc_water::LiftAt(float depth, float mass, float dt) const {
  // Near the surface the lift grows with depth. With the default fields, mass 100 and a step of
  // 0.02 s, depth 2 gives 0.1 * 2 * 100 * 100 * 0.02 = 40 with a speed cap of 0.1; from depth 3 on
  // it is 200 with a cap of 1. A negative depth is clamped to no lift.
  if (depth < water_line) {
    const float lift = water_line_force * depth * force * mass * dt;
    return {eng::Mathf::Clamp(lift, 0.0f, kMaxLiftPerStep), max_force * water_line_max_force};
  }
  return {force * mass * dt, max_force};
}

void sc_water::OnTriggerEnter(eng::Collider& other) {
  const eng::Rigidbody* body = BodyOf(other);
  // An empty list has to be ruled out here, as the pick below indexes into it.
  if (!body || sound_hit.empty()) return;
  const int pick = runtime().random().Range(0, static_cast<int>(sound_hit.size()));
  eng::AudioSource::PlayClipAtPoint(sound_hit[static_cast<size_t>(pick)], body->position());
}

// A body tagged "not_water" floats only on the peer that owns it: the others follow its pose.
bool sc_water::Treats(const eng::Collider& collider) const {
  if (!collider.object().CompareTag("not_water")) return true;
  const eng::Transform* root = collider.transform().root();
  const auto* view = root ? root->object().GetComponent<eng::network_view>() : nullptr;
  // A tagged body without a view counts as not owned and gets no lift.
  return view && view->is_mine();
}

void sc_water::TellSwimming(eng::Object& body_object) const {
  // These components are found and called by name, so their headers are not needed here; the first
  // one found wins over a vehicle.
  for (const char* swimmer : {"sc_man", "sc_animal"}) {
    if (auto* c = dynamic_cast<eng::Behaviour*>(body_object.GetComponent(swimmer))) {
      c->CallMethod("Swim");
      return;
    }
  }
  if (auto* vehicle = body_object.GetComponent<sc_vehicle>()) vehicle->Swim();
}

void sc_water::OnTriggerStay(eng::Collider& other) {
  if (!enabled() || !Treats(other)) return;
  eng::Rigidbody* body = BodyOf(other);
  if (!body) return;
  const float dt = runtime().time().fixed_delta_time();
  // Positive below the surface: with the water at 10, the collider at 7 and a centre offset of
  // -0.5, the depth is 3.5.
  const float depth = transform().position().y -
                      (other.transform().position().y + body->center_of_mass().y);
  const Lift lift = LiftAt(depth, body->mass(), dt);
  if (depth > 0) TellSwimming(body->object());
  eng::Vector3 v = body->velocity();
  // A body already rising at the cap gets no push, which keeps the lift from speeding it up
  // without end.
  if (v.y < lift.speed_cap) body->AddForce({0, lift.force, 0}, eng::ForceMode::kForce);
  // The factor applies once per call: while the speed stays above 2, fifty calls leave about 36
  // percent of it.
  if (v.Magnitude() > kBrakeSpeed) body->set_velocity(body->velocity() * kBrakeFactor);
}

void sc_water::Reflect(eng::TypeBuilder<sc_water>& t) {
  t.Field("force", &sc_water::force);
  t.Field("max_force", &sc_water::max_force);
  t.Field("water_line", &sc_water::water_line);
  t.Field("water_line_force", &sc_water::water_line_force);
  t.Field("water_line_max_force", &sc_water::water_line_max_force);
  t.Field("sound_hit", &sc_water::sound_hit);
}
