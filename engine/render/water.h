#pragma once
// A water surface in the object's XZ plane: simple (tinted, waves), reflective (mirrors the
// scene above) or refractive (shows the scene below, distorted).
#include <memory>

#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/frame_builder.h"
#include "engine/render/renderer.h"

namespace eng {

class Mesh;
class RenderTexture;

template <>
struct EnumNames<WaterMode> {
  static constexpr std::array<std::pair<std::string_view, int>, 3> kNames{
      {{"simple", 0}, {"reflective", 1}, {"refractive", 2}}};
};

class Water : public Renderer {
  ENG_TYPE(Water, Renderer)

 public:
  Water();
  ~Water() override;

  WaterMode mode = WaterMode::kReflective;
  Vector2 size{20, 20};
  Color color{0.1f, 0.35f, 0.5f, 0.8f};
  float wave_scale = 0.03f;
  float wave_speed = 1;
  float strength = 0.5f;
  int texture_size = 256;  // of the reflection

  const RenderTexture* reflection_texture() const { return reflection_.get(); }
  float height() const;

  Bounds bounds() const override;
  void Submit(FrameBuilder& frame) const override;

  static void Reflect(TypeBuilder<Water>& t);

 protected:
  void Awake() override;

 private:
  friend class RenderServer;
  RenderTexture* EnsureReflection();

  std::unique_ptr<Mesh> mesh_;
  std::unique_ptr<RenderTexture> reflection_;
  mutable WaterParams params_;
};

}  // namespace eng
