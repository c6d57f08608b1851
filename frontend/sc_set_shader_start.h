#pragma once
// The start-up scene's hop: a tenth of a second after it starts it saves "SetShader" and loads
// the scene at build index 0, the main menu.
#include "engine/core/behaviour.h"

class sc_set_shader_start : public eng::Behaviour {
  ENG_TYPE(sc_set_shader_start, eng::Behaviour)

 public:
  static constexpr float kDelay = 0.1f;

  void Start() override;
  void GoMenu();

  static void Reflect(eng::TypeBuilder<sc_set_shader_start>& t);
};

// A component with no fields and no behaviour.
class sc_test_empty : public eng::Behaviour {
  ENG_TYPE(sc_test_empty, eng::Behaviour)
};
