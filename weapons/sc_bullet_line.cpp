/*
 * Draws a tracer for kShowSeconds: Enabled sets the end point, turns the line and this component
 * on and books Disabled, which turns both off.
 */
#include "weapons/sc_bullet_line.h"

#include "engine/core/reflect.h"
#include "engine/render/line_renderer.h"

void sc_bullet_line::Enabled(eng::Vector3 pos) {
  if (eng::LineRenderer* line = line_render.Get()) {
    // Point 1 must exist before it is set; point 0 is left as it is.
    if (line->position_count() < 2) line->SetPositionCount(2);
    line->SetPosition(1, pos);
    line->set_enabled(true);
  }
  set_enabled(true);
  // A line shown again after 0.06 s stays until 0.16 s, not 0.1 s.
  CancelInvoke("Disabled");
  Invoke("Disabled", kShowSeconds);
}

void sc_bullet_line::Disabled() {
  if (eng::LineRenderer* line = line_render.Get()) line->set_enabled(false);
  set_enabled(false);
}

void sc_bullet_line::Reflect(eng::TypeBuilder<sc_bullet_line>& t) {
  t.Field("line_render", &sc_bullet_line::line_render);
  t.Method("Enabled", &sc_bullet_line::Enabled);
  t.Method("Disabled", &sc_bullet_line::Disabled);
}
