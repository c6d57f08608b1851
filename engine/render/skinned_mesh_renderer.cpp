/*
 * Bends a mesh by its bones on the CPU and submits the result in world space. Submit asks Pose for
 * the posed mesh, which is rebuilt at most once per frame and mesh version; bounds takes a cheaper
 * path and moves cached rest boxes by the same bone matrices without posing. The caches are
 * mutable members filled from const methods without a lock, so calls on one renderer must not
 * overlap between threads.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/scratch_list.h"
#include "engine/core/transform.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace eng {

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Field("bones", &SkinnedMeshRenderer::bones);
}

const Mesh* SkinnedMeshRenderer::shared_mesh() const {
  return SharedMeshOf(*this, filter_);
}

// Mesh space at rest to world space now, per bind pose.
void SkinnedMeshRenderer::BoneMatrices(const Mesh& mesh, std::vector<Matrix4>& out) const {
  const Matrix4& self = transform().local_to_world();
  // Starting from the renderer's own matrix covers each bone that is missing, as well as a bones
  // list shorter than the bind poses.
  out.assign(mesh.bind_poses.size(), self);
  for (size_t i = 0; i < out.size() && i < bones.size(); ++i) {
    // Read right to left: the bind pose takes a rest vertex into the bone's space, then the bone's
    // current matrix takes it to the world.
    if (const Transform* bone = bones[i].Get()) out[i] = bone->local_to_world() * mesh.bind_poses[i];
  }
}

void SkinnedMeshRenderer::PoseVertices(const Mesh& mesh) const {
  const Matrix4& self = transform().local_to_world();
  ScratchList<Matrix4> kept;  // kept from frame to frame
  BoneMatrices(mesh, kept.list());
  const std::vector<Matrix4>& matrices = kept.list();
  posed_->vertices.resize(mesh.vertices.size());
  for (size_t v = 0; v < mesh.vertices.size(); ++v) {
    const Vertex& in = mesh.vertices[v];
    Vertex& out = posed_->vertices[v];
    out = in;
    const BoneWeights* w = mesh.skinned() ? &mesh.skin[v] : nullptr;
    // A vertex without any weight would collapse to the origin in the sum below, so it moves
    // rigidly with the renderer.
    if (!w || w->weight[0] + w->weight[1] + w->weight[2] + w->weight[3] <= 0) {
      out.position = self.MultiplyPoint3x4(in.position);
      out.normal = self.MultiplyVector(in.normal).Normalized();
      continue;
    }
    Vector3 p, n;
    for (int k = 0; k < 4; ++k) {
      if (w->weight[k] <= 0) continue;
      const Matrix4& m = matrices[w->bone[k]];
      // The result is a weighted mean: weights 0.75 and 0.25 on bones that take the vertex to x =
      // 0 and x = 4 give x = 1.
      p += m.MultiplyPoint3x4(in.position) * w->weight[k];
      n += m.MultiplyVector(in.normal) * w->weight[k];
    }
    out.position = p;
    // A mean of unit vectors in different directions is shorter than one, hence the normalising.
    out.normal = n.Normalized();
  }
}

const Mesh* SkinnedMeshRenderer::Pose() const {
  const Mesh* mesh = shared_mesh();
  if (!mesh) return nullptr;
  const long frame = runtime().time().frame_count();
  // Later calls in the same frame reuse the first pose, so a bone moved after that shows only from
  // the next frame on.
  if (posed_ && posed_frame_ == frame && posed_version_ == mesh->version()) return posed_.get();
  // Name and indices are copied only for a new mesh version; an ordinary new frame rewrites just
  // the vertices.
  if (!posed_ || posed_version_ != mesh->version()) {
    posed_ = std::make_unique<Mesh>();
    posed_->name = mesh->name + " (posed)";
    posed_->indices = mesh->indices;
  }
  posed_frame_ = frame;
  posed_version_ = mesh->version();
  PoseVertices(*mesh);
  posed_->Apply();
  return posed_.get();
}

const std::vector<Bounds>& SkinnedMeshRenderer::PartBounds(const Mesh& mesh) const {
  // The boxes depend only on the mesh at rest, so bone movement does not invalidate them. Once
  // built the list has at least one entry, so empty means not built yet.
  if (!part_bounds_.empty() && parts_mesh_ == mesh.id() && parts_version_ == mesh.version()) {
    return part_bounds_;
  }
  parts_mesh_ = mesh.id();
  parts_version_ = mesh.version();
  const size_t rest = mesh.bind_poses.size();
  part_bounds_.assign(rest + 1, Bounds());
  part_used_.assign(rest + 1, false);
  auto add = [&](size_t part, const Vector3& p) {
    // The first point replaces the default box, so that whatever a default Bounds covers does not
    // leak into the part.
    if (part_used_[part]) {
      part_bounds_[part].Encapsulate(p);
    } else {
      part_bounds_[part] = Bounds(p, Vector3::Zero());
      part_used_[part] = true;
    }
  };
  for (size_t v = 0; v < mesh.vertices.size(); ++v) {
    const Vector3& p = mesh.vertices[v].position;
    const BoneWeights* w = mesh.skinned() ? &mesh.skin[v] : nullptr;
    bool weighted = false;
    for (int k = 0; w && k < 4; ++k) {
      if (w->weight[k] <= 0 || w->bone[k] >= rest) continue;
      // A vertex goes into the box of every bone that weights it; the union of moved boxes could
      // miss it otherwise.
      add(w->bone[k], p);
      weighted = true;
    }
    if (!weighted) add(rest, p);
  }
  return part_bounds_;
}

// A posed vertex is a weighted mean of its bones' moves of it, so it lies in the union of the
// moved part boxes: a safe box for culling without posing.
Bounds SkinnedMeshRenderer::bounds() const {
  const Mesh* mesh = shared_mesh();
  if (!mesh) return Renderer::bounds();
  const std::vector<Bounds>& parts = PartBounds(*mesh);
  const Matrix4& self = transform().local_to_world();
  Bounds out;
  bool any = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!part_used_[i]) continue;
    // The second test keeps the last box, that of unweighted vertices, with the renderer even when
    // bones has more entries than the mesh has bind poses. With 2 bind poses, parts 0 and 1 can
    // take a bone and part 2 cannot.
    const Transform* bone = i < bones.size() && i + 1 < parts.size() ? bones[i].Get() : nullptr;
    const Matrix4 m = bone ? bone->local_to_world() * mesh->bind_poses[i] : self;
    const Bounds moved = TransformBounds(parts[i], m);
    if (any) {
      out.Encapsulate(moved);
    } else {
      out = moved;
      any = true;
    }
  }
  return any ? out : Renderer::bounds();
}

void SkinnedMeshRenderer::Submit(FrameBuilder& frame) const {
  const Mesh* posed = Pose();
  // The vertices are already in world space, so any matrix but identity would move them twice.
  if (posed) frame.AddMesh(*posed, material(), Matrix4::Identity(), *this);
}

}  // namespace eng
