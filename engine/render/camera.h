#pragma once
// A view of the scene: projection, viewport rect, culling mask, depth order, clear flags, and
// conversions between world, viewport and screen points. Screen points are pixels with
// (0, 0) at the bottom-left; z is the distance in front of the camera.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace eng {

class RenderTexture;

enum class CameraClearFlags { kSkybox = 1, kSolidColor = 2, kDepth = 3, kNothing = 4 };

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::array<std::pair<std::string_view, int>, 4> kNames{
      {{"skybox", 1}, {"solid_color", 2}, {"depth", 3}, {"nothing", 4}}};
};

class Camera : public Behaviour {
  ENG_TYPE(Camera, Behaviour)

 public:
  Camera();
  ~Camera() override;

  // The first enabled camera tagged "MainCamera"; null when there is none.
  static Camera* main();
  // Enabled cameras, lowest depth first.
  static std::vector<Camera*> all_cameras();

  bool orthographic = false;
  float field_of_view = 60;  // vertical, degrees
  float orthographic_size = 5;
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000;
  Rect rect{0, 0, 1, 1};  // viewport in screen fractions
  int culling_mask = -1;
  float depth = 0;
  CameraClearFlags clear_flags = CameraClearFlags::kSkybox;
  Color background_color{0.19f, 0.30f, 0.47f, 1};
  RenderTexture* target_texture = nullptr;

  bool IsLayerVisible(int layer) const;
  // Size of what the camera draws into (the screen or its target texture), pixels.
  int target_width() const;
  int target_height() const;
  Rect pixel_rect() const;
  int pixel_width() const { return static_cast<int>(pixel_rect().width); }
  int pixel_height() const { return static_cast<int>(pixel_rect().height); }
  float aspect() const;

  // GL view matrix (view space looks down -Z).
  Matrix4 world_to_camera_matrix() const;
  Matrix4 projection_matrix() const;
  Matrix4 view_projection_matrix() const { return projection_matrix() * world_to_camera_matrix(); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // Camera slot of visibility bits; -1 when not registered with a renderer.
  int slot() const { return slot_; }

  static void Reflect(TypeBuilder<Camera>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class RenderServer;
  int slot_ = -1;
};

}  // namespace eng
