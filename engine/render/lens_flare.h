#pragma once
// A glow sprite that faces the camera, as bright lamps (siren lights) show at a distance: the
// sprite's colour and size scaled by `brightness` (0..1).
#include "engine/render/sprite_renderer.h"

namespace eng {

class LensFlare : public SpriteRenderer {
  ENG_TYPE(LensFlare, SpriteRenderer)

 public:
  float brightness = 1;

  void Submit(FrameBuilder& frame) const override;

  static void Reflect(TypeBuilder<LensFlare>& t);
};

}  // namespace eng
