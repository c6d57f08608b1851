/*
 * Draws tyre marks as mesh ribbons that grow by one pair of vertices at a time while a wheel
 * slides. SetUpSkidMarks makes one pool per scene with a shared material. After that, LateUpdate
 * runs MarkStep for each grounded wheel, which takes a mark from the pool on its first skid and
 * extends it. The pool limits the number of marks and reuses released ones, and OnDestroy hands a
 * vehicle's marks back.
 */
#include "vehicles/controllers/ostrel_skid_marks.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "vehicles/controllers/ostrel_vehicle_controller.h"

namespace {
constexpr int kTextureSize = 32;
// Raises the ribbon along the ground normal, since surfaces in the same plane flicker.
constexpr float kMarkLift = 0.02f;
// A squared distance, so a new pair needs a move of about 0.14.
constexpr float kMinStepSqr = 0.02f;
// Indexed by wheel number, so the order must match Wheels().
const char* const kWheelNames[] = {"FD", "FE", "TD", "TE"};

// White with three darker lines along the mark and soft edges.
std::unique_ptr<eng::Texture2D> MarkTexture() {
  std::vector<uint8_t> rgba(kTextureSize * kTextureSize * 4, 255);
  for (int row = 0; row < kTextureSize; ++row) {
    float alpha = 1;
    if (row == 6 || row == 7 || row == 15 || row == 16 || row == 24 || row == 25) alpha = 0.6f;
    if (row <= 1 || row >= 30) alpha = 0.15f;
    for (int x = 0; x < kTextureSize; ++x) {
      // Only the alpha byte, the fourth of each pixel, is changed. Adding 0.5 rounds: 0.6 becomes
      // 153 and 0.15 becomes 38.
      rgba[static_cast<size_t>((row * kTextureSize + x) * 4 + 3)] =
          static_cast<uint8_t>(alpha * 255 + 0.5f);
    }
  }
  return eng::Texture2D::FromPixels(kTextureSize, kTextureSize, rgba);
}

eng::Color32 MarkColour(float a) {
  const auto byte = [](float f) {
    return static_cast<uint8_t>(eng::Mathf::Clamp01(f) * 255 + 0.5f);
  };
  // The floor of 0.1 keeps the weakest mark visible, while full strength reaches 0.9.
  return {byte(0.15f), byte(0.15f), byte(0.15f), byte(eng::Mathf::Clamp(0.9f * a, 0.1f, 1.0f))};
}
}  // namespace

OstrelSkidMarkPool::OstrelSkidMarkPool() = default;
OstrelSkidMarkPool::~OstrelSkidMarkPool() = default;

void OstrelSkidMarkPool::Reflect(eng::TypeBuilder<OstrelSkidMarkPool>&) {}

OstrelSkidMarkPool* OstrelSkidMarkPool::Find(const eng::Scene& scene) {
  eng::Object* found = scene.Find(kObjectName);
  return found ? found->GetComponent<OstrelSkidMarkPool>() : nullptr;
}

// The pool is found by object name, so the shader matters only on the first call; later callers
// share the material made then.
OstrelSkidMarkPool& OstrelSkidMarkPool::Of(eng::Scene& scene, const std::string& shader) {
  if (OstrelSkidMarkPool* pool = Find(scene)) return *pool;
  eng::Object* holder = scene.CreateObject(kObjectName);
  auto* pool = holder->AddComponent<OstrelSkidMarkPool>();
  pool->SetUp(shader);
  return *pool;
}

void OstrelSkidMarkPool::SetUp(const std::string& shader) {
  texture_ = MarkTexture();
  material_ = eng::Material(shader);
  material_.color = {0.15f, 0.15f, 0.15f, 0.7f};
  // The material gets a plain pointer, so texture_ has to live as long as the marks drawn with it.
  material_.SetMainTexture(texture_.get());
}

eng::MeshFilter* OstrelSkidMarkPool::NewMark() {
  eng::Object* mark = object().scene().CreateObject("RenderDasSkidMarks", &transform());
  auto* filter = mark->AddComponent<eng::MeshFilter>();
  filter->set_mesh(std::make_unique<eng::Mesh>());
  auto* renderer = mark->AddComponent<eng::MeshRenderer>();
  renderer->set_material(material_);
  renderer->cast_shadows = false;
  marks_.push_back(filter);
  return filter;
}

// Marks destroyed elsewhere are pruned first, or they would still count towards kMaxMarks. New
// marks are made up to that limit, then the longest released is reused; with none free the result
// is null and the wheel leaves no mark.
eng::MeshFilter* OstrelSkidMarkPool::Take(const std::string& wheel) {
  std::erase_if(free_, [](const eng::Ref<eng::MeshFilter>& m) { return !m; });
  std::erase_if(marks_, [](const eng::Ref<eng::MeshFilter>& m) { return !m; });
  eng::MeshFilter* mark = nullptr;
  if (static_cast<int>(marks_.size()) < kMaxMarks) {
    mark = NewMark();
  } else if (!free_.empty()) {
    mark = free_.front().Get();
    free_.erase(free_.begin());
  }
  if (!mark) return nullptr;
  mark->object().set_name("RenderDasSkidMarks" + wheel);
  eng::Mesh& mesh = *mark->mesh();
  mesh.Clear();
  mesh.name = "Skidmark Mesh " + wheel;
  mesh.Apply();
  return mark;
}

void OstrelSkidMarkPool::Release(eng::MeshFilter* mark) {
  // The ribbon is not cleared here, so it stays on the ground until Take reuses it.
  if (mark) free_.push_back(mark);
}

void OstrelSkidMarkPool::Trim(eng::Mesh& mesh) {
  if (mesh.vertices.size() <= kMaxVertices) return;
  // Whole vertex pairs: each pair is one cross-section of the ribbon.
  const uint32_t drop = static_cast<uint32_t>(mesh.vertices.size() / 4) & ~1u;
  // Cuts the oldest quarter: with 1006 vertices a quarter is 251, rounded down to the even 250.
  mesh.vertices.erase(mesh.vertices.begin(), mesh.vertices.begin() + drop);
  std::vector<uint32_t> kept;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t* t = &mesh.indices[i];
    // Triangles touching a removed vertex go, and the rest shift down, so index 260 becomes 10
    // after a drop of 250.
    if (t[0] < drop || t[1] < drop || t[2] < drop) continue;
    kept.insert(kept.end(), {t[0] - drop, t[1] - drop, t[2] - drop});
  }
  mesh.indices = std::move(kept);
}

// ---- the controller's marks ----

void OstrelVehicleController::SetUpSkidMarks() {
  // The pool and its shared material are made here; each wheel takes its mark when it first
  // skids, so parked cars hold none.
  OstrelSkidMarkPool::Of(object().scene(), skidMarksShader);
  for (WheelMemory& m : memory) m.last = eng::Vector3::Zero();
}

void OstrelVehicleController::UpdateSkidMarks() {
  if (skidMarksShader.empty() || Remote()) return;
  for (int i = 0; i < 4; ++i) {
    WheelMemory& m = memory[static_cast<size_t>(i)];
    // A wheel off the ground skips MarkStep and ends its skid, so the next one starts a separate
    // stretch with no triangles across the gap.
    m.skidding = Grounded(i) && MarkStep(i, m.skidding);
  }
}

bool OstrelVehicleController::MarkStep(int wheel, bool continuing) {
  WheelClass& w = *Wheels()[static_cast<size_t>(wheel)];
  WheelMemory& m = memory[static_cast<size_t>(wheel)];
  const eng::WheelCollider* c = w.wheelCollider.Get();
  eng::WheelHit hit;
  if (!c || !c->GetGroundHit(&hit)) return false;
  const eng::Vector3 p = w.wheelWorldPosition - eng::Vector3::Up() * c->radius;
  const eng::Vector3 n = hit.normal;
  const eng::Vector3 side = hit.sideways_dir;
  const eng::Vector3 fwd = hit.forward_dir;
  const eng::Vector3 velocity = rigid_body ? rigid_body->velocity() : eng::Vector3::Zero();
  // A body at rest has no direction to normalise; the zero vector then gives the mark no width.
  const eng::Vector3 u =
      velocity.Magnitude() < 0.00001f ? eng::Vector3::Zero() : velocity.Normalized();
  const float width = _skidMarks.brandWidth;
  // The mark's width lies across the direction of travel.
  const eng::Vector3 o = side * (width / 2) * eng::Vector3::Dot(u, fwd) -
                         fwd * (width * 0.1f) * eng::Vector3::Dot(u, side);
  float alpha = eng::Mathf::Abs(hit.sideways_slip);
  m.revolutions = eng::Mathf::Abs(c->rpm());
  m.forward_slip = eng::Mathf::Abs(hit.forward_slip);
  // Clamped to 1 further down, so a locked or spinning wheel draws at full strength.
  if (LockedOrSpinning(wheel)) alpha = 10;
  if (alpha < sensibilitySkid1) return false;
  if (!m.mark) {
    if (OstrelSkidMarkPool* pool = OstrelSkidMarkPool::Find(object().scene())) {
      m.mark = pool->Take(kWheelNames[wheel]);
    }
    // A mark fresh from the pool has an empty mesh, so there is no earlier pair to join.
    continuing = false;
  }
  if (!m.mark) return false;
  eng::Mesh& mesh = *m.mark->mesh();
  const float d = (m.last - p).SqrMagnitude();
  const float a = eng::Mathf::Clamp01(alpha);
  // Joining needs the previous pair; without it the count - 4 below would run under zero.
  if (mesh.vertices.size() < 2) continuing = false;
  // Still skidding, but too close to add a pair. m.last is left alone so that short steps add up.
  if (continuing && d < kMinStepSqr) return true;
  // Done before the new pair goes in; the cut takes the oldest end, so the pair to be joined is
  // still last.
  OstrelSkidMarkPool::Trim(mesh);
  const eng::Vector3 shift = side * w.skidMarkShift;
  eng::Vertex left{p + n * kMarkLift + o + shift, n, {0, 1}, MarkColour(a)};
  eng::Vertex right{p + n * kMarkLift - o + shift, n, {0, 0}, MarkColour(a)};
  if (continuing) {
    const size_t count = mesh.vertices.size();
    // The texture runs on from the previous pair, so it does not restart at each step.
    left.uv = mesh.vertices[count - 2].uv + eng::Vector2{0.01f * d, 0};
    right.uv = mesh.vertices[count - 1].uv + eng::Vector2{0.01f * d, 0};
  }
  mesh.vertices.push_back(left);   // n - 2
  mesh.vertices.push_back(right);  // n - 1
  const auto count = static_cast<uint32_t>(mesh.vertices.size());
  if (continuing) {
    // Two triangles join the last two pairs: with 6 vertices they are 4, 2, 3 and 3, 5, 4.
    mesh.indices.insert(mesh.indices.end(),
                        {count - 2, count - 4, count - 3, count - 3, count - 1, count - 2});
  }
  m.last = right.position;
  mesh.Apply();
  return true;
}

void OstrelVehicleController::ReleaseSkidMarks() {
  // The pool may already be gone when a scene is torn down; then the references are just dropped.
  OstrelSkidMarkPool* pool = OstrelSkidMarkPool::Find(object().scene());
  for (WheelMemory& m : memory) {
    if (pool && m.mark) pool->Release(m.mark.Get());
    // Clearing the reference keeps a second call from queueing the same mark twice.
    m.mark = nullptr;
  }
}

void OstrelVehicleController::LateUpdate() {
  if (started_) UpdateSkidMarks();
}

void OstrelVehicleController::OnDestroy() {
  ReleaseSkidMarks();
}
