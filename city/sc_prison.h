#pragma once
// The prison of the city as the game manager sees it: the exit area where a prisoner whose
// sentence is over is put back on the street. The sentence, the guards and the alarm come with
// the prison's own service.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class sc_area;

class sc_prison : public eng::Behaviour {
  ENG_TYPE(sc_prison, eng::Behaviour)

 public:
  // Work code of a prisoner.
  int work_type = 0;
  eng::Ref<sc_area> spawn_area2;

  static void Reflect(eng::TypeBuilder<sc_prison>& t);
};
