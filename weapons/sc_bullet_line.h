#pragma once
// A pooled tracer line, drawn in the line object's own space from its origin to point 1;
// it switches itself off after a short time.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace eng {
class LineRenderer;
}

class sc_bullet_line : public eng::Behaviour {
  ENG_TYPE(sc_bullet_line, eng::Behaviour)

 public:
  static constexpr float kShowSeconds = 0.1f;

  eng::Ref<eng::LineRenderer> line_render;

  // Shows the line to `pos` (in the line object's space) for kShowSeconds.
  void Enabled(eng::Vector3 pos);
  void Disabled();

  static void Reflect(eng::TypeBuilder<sc_bullet_line>& t);
};
