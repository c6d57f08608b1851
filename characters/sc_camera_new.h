#pragma once
// The game camera. Only what the world registry calls so far.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class sc_man;

class sc_camera_new : public eng::Behaviour {
  ENG_TYPE(sc_camera_new, eng::Behaviour)

 public:
  // The followed character.
  eng::Ref<sc_man> target;
  // The preset in use.
  int current_index = 0;

  void SetType(int index) { current_index = index; }

  static void Reflect(eng::TypeBuilder<sc_camera_new>& t);
};
