/*
 * Registers the two animation component types and adds the animation subsystem; the null platform
 * returned leaves another service's window in place in RunApp.
 */
#include "engine/anim/register_types.h"

#include "engine/anim/animation.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"

namespace eng {

void RegisterAnimTypes() {
  Register<Animator>();
  Register<Animation>();
}

std::unique_ptr<Platform> InstallAnimation(Runtime& runtime, const AppOptions& options) {
  runtime.AddSubsystem(std::make_unique<AnimationSystem>());
  return nullptr;
}

}  // namespace eng
