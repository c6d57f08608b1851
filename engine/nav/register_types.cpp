/*
 * Registers the navigation component types and gives the runtime its navigation service.
 */
#include "engine/nav/register_types.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/nav/navigation_system.h"

namespace eng {

void RegisterNavTypes() {
  Register<NavMeshAgent>();
  Register<NavMeshModifier>();
}

std::unique_ptr<Platform> InstallNavigation(Runtime& runtime, const AppOptions& options) {
  runtime.AddSubsystem(std::make_unique<NavigationSystem>());
  // No platform comes with this service, so there is nothing to hand back.
  return nullptr;
}

}  // namespace eng
