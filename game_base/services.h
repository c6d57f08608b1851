#pragma once
// The game's services of a runtime. The manager, the registry and the window manager register
// their interface here when they are attached to an object; anything below them looks the
// interface up instead of including the component's header. A service is held weakly: it
// reads null once its component is destroyed, and in a runtime that never had one (a unit
// test without a game).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/subsystem.h"

template <class Interface>
class Service final : public eng::Subsystem {
 public:
  // The implementation registered with `runtime`, or null.
  static Interface* In(const eng::Runtime& runtime) {
    const Service* slot = runtime.GetSubsystem<Service>();
    return slot ? slot->current_.Get() : nullptr;
  }
  // The implementation registered with the runtime of `component`'s scene.
  static Interface* Of(const eng::Component& component) { return In(component.runtime()); }

  // Makes `implementation` the service of `runtime`; a later one replaces it.
  static void Provide(eng::Runtime& runtime, Interface* implementation) {
    Service* slot = runtime.GetSubsystem<Service>();
    if (!slot) slot = runtime.AddSubsystem(std::make_unique<Service>());
    slot->current_ = implementation;
  }

 private:
  eng::Ref<Interface> current_;
};
