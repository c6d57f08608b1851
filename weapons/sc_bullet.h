#pragma once
// A flying bullet's settings as scene data holds them; no rule moves it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector3.h"

class WorldAssets;
class sc_bullet_line;

class sc_bullet : public eng::Behaviour {
  ENG_TYPE(sc_bullet, eng::Behaviour)

 public:
  eng::Ref<eng::Object> root;
  eng::Ref<eng::Object> target;
  eng::Ref<WorldAssets> script_game;
  bool use_gravity = false;
  int type = 1;
  float _speed = 100;
  float damage = 10;
  float force = 10;
  float exp_radius = 10;
  eng::Ref<sc_bullet_line> line;
  eng::TemplateRef explosion;
  eng::Vector3 direction;

  static void Reflect(eng::TypeBuilder<sc_bullet>& t);
};
