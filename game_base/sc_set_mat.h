#pragma once
// Material swappers for the lowest graphics tier: at creation, when the saved
// "UseHightQuality" is 0, `sc_set_mat` gives its object's mesh renderer `material` and
// `sc_set_mat_child` gives it to the mesh renderer of each direct child. Other tiers keep the
// scene's materials.
#include "engine/core/behaviour.h"
#include "engine/render/material.h"

class sc_set_mat : public eng::Behaviour {
  ENG_TYPE(sc_set_mat, eng::Behaviour)

 public:
  eng::Material material;

  void Awake() override;

  static void Reflect(eng::TypeBuilder<sc_set_mat>& t);
};

class sc_set_mat_child : public eng::Behaviour {
  ENG_TYPE(sc_set_mat_child, eng::Behaviour)

 public:
  eng::Material material;

  void Awake() override;

  static void Reflect(eng::TypeBuilder<sc_set_mat_child>& t);
};
