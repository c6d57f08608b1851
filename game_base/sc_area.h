#pragma once
// A rectangular zone of the ground plane centred on its object, axis-aligned in world x and z
// and unbounded in height.
#include "engine/core/behaviour.h"
#include "engine/math/color.h"

class sc_area : public eng::Behaviour {
  ENG_TYPE(sc_area, eng::Behaviour)

 public:
  // Half-extents along world x and z, metres.
  float width = 50;
  float height = 50;
  // Vertical offset of the editor outline only.
  int height_offset = 0;
  eng::Color gui_color{0, 1, 0, 1};

  // Whether `point` lies strictly inside the zone (edges excluded).
  bool Contains(const eng::Vector3& point) const;
  // A uniform point of the zone at the zone's own height.
  eng::Vector3 RandomPoint() const;

  static void Reflect(eng::TypeBuilder<sc_area>& t);
};
