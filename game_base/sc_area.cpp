/*
 * Tests points against a rectangle in world x and z around the object's current position, and
 * picks random points from it.
 */
#include "game_base/sc_area.h"

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "game_base/functions.h"

bool sc_area::Contains(const eng::Vector3& point) const {
  return Functions::HitArea(point, transform().position(), width, height);
}

eng::Vector3 sc_area::RandomPoint() const {
  eng::Random& random = runtime().random();
  const eng::Vector3 centre = transform().position();
  // Width is a half-extent: with centre x 10 and width 50, x falls between -40 and 60.
  return {centre.x + random.Range(-width, width), centre.y,
          centre.z + random.Range(-height, height)};
}

void sc_area::Reflect(eng::TypeBuilder<sc_area>& t) {
  t.Field("width", &sc_area::width);
  t.Field("height", &sc_area::height);
  t.Field("height_offset", &sc_area::height_offset);
  t.Field("gui_color", &sc_area::gui_color);
}
