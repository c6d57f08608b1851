#pragma once
// What renderers hand to the server for one camera: mesh instances and camera-facing geometry
// built for this view.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/rect.h"
#include "engine/render/mesh.h"

namespace eng {

class Material;
class Renderer;
class Texture2D;
class RenderTexture;

enum class WaterMode { kSimple, kReflective, kRefractive };

struct WaterParams {
  WaterMode mode = WaterMode::kSimple;
  const RenderTexture* reflection = nullptr;
  float wave_scale = 0.05f;
  float wave_speed = 1;
  float strength = 0.6f;  // how much reflection or refraction shows
  float height = 0;       // world y of the surface
  Color color{0.1f, 0.35f, 0.5f, 0.8f};
};

struct DrawItem {
  const Mesh* mesh = nullptr;  // null: a range of the frame's dynamic geometry
  const Material* material = nullptr;
  const Texture2D* texture = nullptr;  // overrides the material's main texture
  const WaterParams* water = nullptr;
  const Renderer* renderer = nullptr;
  Matrix4 model = Matrix4::Identity();
  uint32_t first_index = 0;
  uint32_t index_count = 0;
  float distance = 0;  // from the eye, to sort transparent items
  int sorting_order = 0;
  bool cast_shadows = true;
  bool receive_shadows = true;
};

struct FrameBuilder {
  Vector3 eye;
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  Vector3 forward{0, 0, 1};
  bool shadow_pass = false;
  std::vector<DrawItem> items;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  void Clear();
  void AddMesh(const Mesh& mesh, const Material& material, const Matrix4& model,
               const Renderer& renderer);
  // Dynamic geometry: push vertices and indices relative to BeginGeometry's base, then
  // EndGeometry adds them as one item. Vertex colours carry the renderer's own tint only: the
  // shader multiplies by the material's colour, so folding it in here would apply it twice.
  uint32_t BeginGeometry() const { return static_cast<uint32_t>(vertices.size()); }
  DrawItem& EndGeometry(uint32_t first_index, const Material& material, const Renderer& renderer,
                        const Vector3& center);
  // A quad facing the eye; uv is (x, y, width, height) in texture space.
  void AddBillboard(const Vector3& center, float width, float height, float angle_deg,
                    const Color32& color, const Rect& uv = Rect(0, 0, 1, 1));
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
               const Color32& color, const Rect& uv = Rect(0, 0, 1, 1));
};

}  // namespace eng
