#pragma once
// Two marker components that templates carry without behaviour: one caches its rigid body, the
// other only marks a networked body.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

namespace eng {
class Rigidbody;
}

class sc_rigidbody_force : public eng::Behaviour {
  ENG_TYPE(sc_rigidbody_force, eng::Behaviour)

 public:
  eng::Ref<eng::Rigidbody> rigid_body;
  eng::Vector3 velocity;

  void Start() override;

  static void Reflect(eng::TypeBuilder<sc_rigidbody_force>& t);
};

class sc_rigidbody_network : public eng::Behaviour {
  ENG_TYPE(sc_rigidbody_network, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<sc_rigidbody_network>&) {}
};
