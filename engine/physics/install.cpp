/*
 * Gives the runtime at most one PhysicsWorld: a repeated call finds the existing subsystem and
 * leaves it alone.
 */
#include "engine/physics/install.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace eng {

std::unique_ptr<Platform> InstallPhysics(Runtime& runtime, const AppOptions& options) {
  if (!runtime.GetSubsystem<PhysicsWorld>()) {
    runtime.AddSubsystem(std::make_unique<PhysicsWorld>());
  }
  return nullptr;
}

}  // namespace eng
