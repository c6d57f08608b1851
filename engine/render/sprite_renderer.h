#pragma once
// A textured quad at the object's position, facing the camera when billboard is on (markers
// and icons over heads).
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"

namespace eng {

class Texture2D;

class SpriteRenderer : public Renderer {
  ENG_TYPE(SpriteRenderer, Renderer)

 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  std::string sprite;  // texture path; empty: the material's texture
  Color color = Color::White();
  Vector2 size{1, 1};  // world units, scaled by the transform
  bool billboard = true;
  bool flip_x = false;
  bool flip_y = false;
  // A texture made in code; it overrides `sprite` while it lives.
  const Texture2D* texture = nullptr;

  Bounds bounds() const override;
  void Submit(FrameBuilder& frame) const override;

  static void Reflect(TypeBuilder<SpriteRenderer>& t);

 protected:
  // The quad with this tint and size (before the transform's scale).
  void SubmitQuad(FrameBuilder& frame, const Color& tint, const Vector2& quad_size) const;

 private:
  mutable const Texture2D* loaded_ = nullptr;
  mutable std::string loaded_path_;
};

}  // namespace eng
