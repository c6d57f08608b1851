/*
 * Darkens mesh vertices by how closely the world's visible boxes crowd them. The constructor files
 * each box under the grid cells within its reach, ShadeAt sums Contribution over the one cell that
 * holds a point, and Bake stores the result in the vertices. Baking only reads the grid, so one
 * baker can serve many meshes, whose positions have to be in the boxes' world space.
 */
#include "tools/mapgen/occlusion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace mapgen {
namespace {

// Points sit a little off their surface, so that their own box is behind them.
constexpr float kLift = 0.05f;
// How far an occluder must rise in front of a point to shade it fully.
constexpr float kFullRise = 1.5f;

}  // namespace

OcclusionBaker::OcclusionBaker(const World& world) {
  min_x_ = world.min_x - kReach;
  min_z_ = world.min_z - kReach;
  cols_ = std::max(1, static_cast<int>((world.max_x + kReach - min_x_) / kCell) + 1);
  rows_ = std::max(1, static_cast<int>((world.max_z + kReach - min_z_) / kCell) + 1);
  cells_.resize(static_cast<size_t>(cols_) * rows_);
  for (const Box& b : world.boxes) {
    if (b.look < 0) continue;  // invisible walls cast nothing
    Occluder o;
    o.center = b.center;
    o.half = b.size * 0.5f;
    const float a = b.yaw * eng::Mathf::kDeg2Rad;
    o.cos_yaw = std::cos(a);
    o.sin_yaw = std::sin(a);
    // Counts visible boxes only, so it can differ from the position in world.boxes.
    const int index = static_cast<int>(occluders_.size());
    occluders_.push_back(o);
    // A circle round the footprint holds at any yaw: 6 by 8 m gives radius 5, plus the reach. This
    // margin is what lets ShadeAt look at a single cell.
    const float r = std::hypot(o.half.x, o.half.z) + kReach;
    const int x0 = std::clamp(static_cast<int>((b.center.x - r - min_x_) / kCell), 0, cols_ - 1);
    const int x1 = std::clamp(static_cast<int>((b.center.x + r - min_x_) / kCell), 0, cols_ - 1);
    const int z0 = std::clamp(static_cast<int>((b.center.z - r - min_z_) / kCell), 0, rows_ - 1);
    const int z1 = std::clamp(static_cast<int>((b.center.z + r - min_z_) / kCell), 0, rows_ - 1);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(z) * cols_ + x].push_back(index);
    }
  }
}

const std::vector<int>* OcclusionBaker::CellAt(int cx, int cz) const {
  if (cx < 0 || cz < 0 || cx >= cols_ || cz >= rows_) return nullptr;
  return &cells_[static_cast<size_t>(cz) * cols_ + cx];
}

float OcclusionBaker::Contribution(const Occluder& o, const Vector3& p, const Vector3& n) const {
  // Into the box's frame (inverse yaw), to the nearest point of the box, and back.
  const Vector3 d = p - o.center;
  const Vector3 local{d.x * o.cos_yaw - d.z * o.sin_yaw, d.y, d.x * o.sin_yaw + d.z * o.cos_yaw};
  const Vector3 nearest{std::clamp(local.x, -o.half.x, o.half.x),
                        std::clamp(local.y, -o.half.y, o.half.y),
                        std::clamp(local.z, -o.half.z, o.half.z)};
  const Vector3 gap_local = nearest - local;
  const Vector3 gap{gap_local.x * o.cos_yaw + gap_local.z * o.sin_yaw, gap_local.y,
                    -gap_local.x * o.sin_yaw + gap_local.z * o.cos_yaw};
  const float dist = gap.Magnitude();
  if (dist >= kReach) return 0;
  // A point's own box lies straight behind it at 0.05, and -0.05 is below -0.015, so it is left
  // out. A point inside a box has no gap direction and skips the test.
  if (dist > 1e-4f && Vector3::Dot(gap, n) < -0.3f * dist) return 0;  // behind the surface
  // How far the box rises along the normal past the point.
  const Vector3 nl{n.x * o.cos_yaw - n.z * o.sin_yaw, n.y, n.x * o.sin_yaw + n.z * o.cos_yaw};
  // The box's extent along the normal, less the point's own height. Beside a 0.2 m kerb a ground
  // point gets 0.15, a tenth of kFullRise; a box flush with the ground gives -0.05 and casts
  // nothing.
  const float rise = std::abs(nl.x) * o.half.x + std::abs(nl.y) * o.half.y +
                     std::abs(nl.z) * o.half.z - Vector3::Dot(local, nl);
  if (rise <= 0) return 0;
  const float near = 1 - dist / kReach;
  // One box takes at most half the light, fading with the square of the nearness.
  return near * near * std::min(1.0f, rise / kFullRise) * 0.5f;
}

float OcclusionBaker::ShadeAt(const Vector3& point, const Vector3& normal) const {
  const Vector3 p = point + normal * kLift;
  // A plain cast would round -0.5 up to cell 0; floor gives -1, which CellAt rejects.
  const int cx = static_cast<int>(std::floor((p.x - min_x_) / kCell));
  const int cz = static_cast<int>(std::floor((p.z - min_z_) / kCell));
  const std::vector<int>* cell = CellAt(cx, cz);
  if (!cell) return 1;
  float dark = 0;
  for (int i : *cell) dark += Contribution(occluders_[i], p, normal);
  return std::max(kDarkest, 1 - dark);
}

void OcclusionBaker::Bake(MeshData* mesh) const {
  for (MeshVertex& v : mesh->vertices) v.shade = ShadeAt(v.position, v.normal);
}

}  // namespace mapgen
