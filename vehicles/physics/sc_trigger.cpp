/*
 * Each stay callback stores the touching transform and restarts the timer; Update forgets the
 * transform once more than a second passes without one, which covers contacts that end without an
 * exit callback.
 */
#include "vehicles/physics/sc_trigger.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

void sc_trigger::OnTriggerStay(eng::Collider& other) {
  hit_object = &other.transform();
  hit_timer = 0;
}

// Any collider leaving clears the memory; one still inside is stored again by its next stay
// callback.
void sc_trigger::OnTriggerExit(eng::Collider&) { hit_object = nullptr; }

void sc_trigger::Update() {
  if (!hit_object) return;
  hit_timer += runtime().time().delta_time();
  if (hit_timer > kMemorySeconds) {
    hit_timer = 0;
    hit_object = nullptr;
  }
}

void sc_trigger::Reflect(eng::TypeBuilder<sc_trigger>& t) {
  t.Field("hit_object", &sc_trigger::hit_object);
  t.Field("hit_timer", &sc_trigger::hit_timer);
}
