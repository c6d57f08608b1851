#pragma once
// A trigger that remembers the last object touching it for a second: the helicopter's rotor
// guard and the AI driver's front probe read `hit_object`.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace eng {
class Transform;
}

class sc_trigger : public eng::Behaviour {
  ENG_TYPE(sc_trigger, eng::Behaviour)

 public:
  static constexpr float kMemorySeconds = 1;

  eng::Ref<eng::Transform> hit_object;
  float hit_timer = 0;

  void Update() override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  static void Reflect(eng::TypeBuilder<sc_trigger>& t);
};
