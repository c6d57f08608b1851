#pragma once
// Editor and test aids that scene data may carry: a developer push for a body (key O pushes
// it along world -x, key P puts it back at rest where it started), a radius marker for the
// scene editor, a flag kept while a camera sees the object, a template copier that makes a
// short-lived copy every 0.2 s, and an empty screenshot marker.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace eng {
class Object;
class Rigidbody;
}  // namespace eng

class sc_add_force : public eng::Behaviour {
  ENG_TYPE(sc_add_force, eng::Behaviour)

 public:
  static constexpr float kPush = 900000;

  eng::Vector3 start_pos;

  void Awake() override;
  void Update() override;
  void Push();
  void Reset();

  static void Reflect(eng::TypeBuilder<sc_add_force>& t);

 private:
  eng::Rigidbody* Body() const;
};

// Drawn by the scene editor only; nothing at run time.
class sc_point_radius : public eng::Behaviour {
  ENG_TYPE(sc_point_radius, eng::Behaviour)

 public:
  float radius = 10;

  static void Reflect(eng::TypeBuilder<sc_point_radius>& t);
};

class sc_object_visible : public eng::Behaviour {
  ENG_TYPE(sc_object_visible, eng::Behaviour)

 public:
  bool visible = false;

  void LateUpdate() override;

  static void Reflect(eng::TypeBuilder<sc_object_visible>& t);
};

class sc_test : public eng::Behaviour {
  ENG_TYPE(sc_test, eng::Behaviour)

 public:
  static constexpr float kEvery = 0.2f;
  static constexpr float kLife = 1;

  // The original to copy, usually inactive.
  eng::Ref<eng::Object> target;

  void Start() override;
  void Copy();

  static void Reflect(eng::TypeBuilder<sc_test>& t);
};

class TakeScreenshot : public eng::Behaviour {
  ENG_TYPE(TakeScreenshot, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<TakeScreenshot>& t) {}
};
