#include "engine/render/lens_flare.h"

#include <algorithm>

#include "engine/core/reflect.h"

namespace eng {

void LensFlare::Reflect(TypeBuilder<LensFlare>& t) {
  t.Field("brightness", &LensFlare::brightness);
}

// A dim flare is smaller and fainter; the sprite's own colour and size are full brightness.
void LensFlare::Submit(FrameBuilder& frame) const {
  const float b = std::clamp(brightness, 0.0f, 1.0f);
  Color tint = color;
  tint.a *= b;
  SubmitQuad(frame, tint, size * (0.5f + 0.5f * b));
}

}  // namespace eng
