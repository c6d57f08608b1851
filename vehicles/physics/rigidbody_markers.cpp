/*
 * On start sets `rigid_body` to the body found on its own object, replacing any earlier value.
 */
#include "vehicles/physics/rigidbody_markers.h"

#include "engine/physics/rigidbody.h"

void sc_rigidbody_force::Start() { rigid_body = GetComponent<eng::Rigidbody>(); }

void sc_rigidbody_force::Reflect(eng::TypeBuilder<sc_rigidbody_force>& t) {
  t.Field("rigid_body", &sc_rigidbody_force::rigid_body);
  t.Field("velocity", &sc_rigidbody_force::velocity);
}
