/*
 * Draws one textured quad at the object's position. Submit passes the renderer's own colour and
 * size to SubmitQuad, which derived classes can call with others. SubmitQuad loads the sprite on
 * first use, adds the quad to the frame and closes it as one draw item.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/render/frame_builder.h"
#include "engine/render/texture.h"

namespace eng {

SpriteRenderer::SpriteRenderer() {
  material().shader = "Sprites/Default";
  cast_shadows = false;
}
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("billboard", &SpriteRenderer::billboard)
      .Field("flip_x", &SpriteRenderer::flip_x)
      .Field("flip_y", &SpriteRenderer::flip_y);
}

Bounds SpriteRenderer::bounds() const {
  const Vector3 s = transform().lossy_scale();
  // Absolute values keep the box valid under a mirrored, negative scale. Size 2 x 1 at scale 3
  // gives r = 6, the same on all axes because a billboard can turn any way.
  const float r = std::max(std::abs(size.x * s.x), std::abs(size.y * s.y));
  return Bounds(transform().position(), Vector3(r, r, r));
}

void SpriteRenderer::Submit(FrameBuilder& frame) const {
  SubmitQuad(frame, color, size);
}

void SpriteRenderer::SubmitQuad(FrameBuilder& frame, const Color& tint,
                                const Vector2& quad_size) const {
  if (frame.shadow_pass) return;
  if (!texture && !sprite.empty() && loaded_path_ != sprite) {
    // The path is stored before loading, so a path that fails is tried once and not on every
    // frame.
    loaded_path_ = sprite;
    loaded_ = runtime().resources().Load<Texture2D>(sprite);
  }
  const Vector3 s = transform().lossy_scale();
  const float w = quad_size.x * s.x * 0.5f, h = quad_size.y * s.y * 0.5f;
  const Vector3 right = billboard ? frame.right : transform().right();
  const Vector3 up = billboard ? frame.up : transform().up();
  const Vector3 c = transform().position();
  // A flip starts at the far edge and runs backwards: flip_x gives x = 1 and width -1, so u goes
  // from 1 to 0.
  const Rect uv(flip_x ? 1 : 0, flip_y ? 1 : 0, flip_x ? -1 : 1, flip_y ? -1 : 1);
  // Must be read before AddQuad: it marks where this item's indices begin.
  const uint32_t first = static_cast<uint32_t>(frame.indices.size());
  frame.AddQuad(c - right * w - up * h, c - right * w + up * h, c + right * w + up * h,
                c + right * w - up * h, Color32(tint), uv);
  DrawItem& item = frame.EndGeometry(first, material(), *this, c);
  item.texture = texture ? texture : (sprite.empty() ? nullptr : loaded_);
}

}  // namespace eng
