/*
 * Registers the rigidbody, collider and joint component types one by one through Register, so a
 * new physics component needs both its header and a line in the function; a type without such a
 * line stays unregistered by this call.
 */
#include "engine/physics/register_types.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/physics/wheel_collider.h"

namespace eng {

void RegisterPhysicsTypes() {
  Register<Rigidbody>();
  Register<BoxCollider>();
  Register<SphereCollider>();
  Register<CapsuleCollider>();
  Register<MeshCollider>();
  Register<TerrainCollider>();
  Register<WheelCollider>();
  Register<FixedJoint>();
  Register<CharacterJoint>();
  Register<ConfigurableJoint>();
}

}  // namespace eng
