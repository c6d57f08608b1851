/*
 * Registers the material's name, two friction values and bounciness with the reflection builder,
 * each keyed by its member's name.
 */
#include "engine/physics/physic_material.h"

namespace eng {

void PhysicMaterial::Reflect(TypeBuilder<PhysicMaterial>& t) {
  t.Field("name", &PhysicMaterial::name);
  t.Field("dynamic_friction", &PhysicMaterial::dynamic_friction);
  t.Field("static_friction", &PhysicMaterial::static_friction);
  t.Field("bounciness", &PhysicMaterial::bounciness);
}

}  // namespace eng
