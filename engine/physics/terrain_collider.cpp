/*
 * Stores a grid of height samples and turns it into a Bullet shape, a triangle list or one
 * interpolated height. SetHeights stores data only after Valid passes; the readers call Valid
 * again, since a collider starts with resolution 0 and no samples. SampleHeight and
 * AppendTriangles go through LocalVertex, while CreateShape scales its own copy of the samples and
 * hands it to the shape.
 */
#include "engine/physics/terrain_collider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/physics/bullet_util.h"

namespace eng {

namespace {

struct HeightHolder {
  explicit HeightHolder(std::vector<float> h) : data(std::move(h)) {}
  std::vector<float> data;
};

// Bullet keeps the pointer to the samples instead of copying them, so they must live as long as
// the shape. HeightHolder stands first because bases are built in list order: the vector must be
// filled before data.data() is passed on.
class OwnedHeightfield : private HeightHolder, public btHeightfieldTerrainShape {
 public:
  OwnedHeightfield(int rx, int rz, std::vector<float> h, float lo, float hi)
      : HeightHolder(std::move(h)),
        btHeightfieldTerrainShape(rx, rz, data.data(), 1.0f, lo, hi, 1, PHY_FLOAT, false) {}
};

// Bullet centres a height field on its box; the compound puts its corner at the origin.
class TerrainShape : public btCompoundShape {
 public:
  TerrainShape(std::unique_ptr<btCollisionShape> field, const btTransform& offset)
      : btCompoundShape(false, 1), field_(std::move(field)) {
    addChildShape(offset, field_.get());
  }

 private:
  // btCompoundShape does not delete its children, so the field is owned here.
  std::unique_ptr<btCollisionShape> field_;
};

}  // namespace

void TerrainCollider::Reflect(TypeBuilder<TerrainCollider>& t) {
  t.Field("resolution_x", &TerrainCollider::resolution_x_);
  t.Field("resolution_z", &TerrainCollider::resolution_z_);
  t.Field("heights", &TerrainCollider::heights_);
  t.Field("size", &TerrainCollider::size_);
}

bool TerrainCollider::Valid(int rx, int rz, const std::vector<float>& heights,
                            const Vector3& size) {
  if (rx < 2 || rz < 2 || rx > kMaxResolution || rz > kMaxResolution) {
    Log::Warn("TerrainCollider: resolution ", rx, " x ", rz, " out of range 2..", kMaxResolution);
    return false;
  }
  if (heights.size() != static_cast<size_t>(rx) * static_cast<size_t>(rz)) {
    Log::Warn("TerrainCollider: ", heights.size(), " heights for a ", rx, " x ", rz, " grid");
    return false;
  }
  if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); })) {
    Log::Warn("TerrainCollider: a height is not finite");
    return false;
  }
  // The negated comparisons reject NaN as well; size.y may be zero or negative.
  if (!(size.x > 0) || !(size.z > 0) || !std::isfinite(size.y)) {
    Log::Warn("TerrainCollider: bad size");
    return false;
  }
  return true;
}

bool TerrainCollider::SetHeights(int resolution_x, int resolution_z, std::vector<float> heights,
                                 const Vector3& size) {
  // Checked before any field changes, so a rejected call keeps the previous terrain.
  if (!Valid(resolution_x, resolution_z, heights, size)) return false;
  resolution_x_ = resolution_x;
  resolution_z_ = resolution_z;
  heights_ = std::move(heights);
  size_ = size;
  ShapeChanged();
  return true;
}

Vector3 TerrainCollider::LocalVertex(int x, int z) const {
  // Samples lie row by row along x: with resolution_x_ 5, vertex (2, 1) is sample 7. Callers must
  // have passed Valid, as the divisions below need resolutions of at least 2.
  const float h = heights_[static_cast<size_t>(z) * resolution_x_ + x];
  return {size_.x * x / (resolution_x_ - 1), h * size_.y, size_.z * z / (resolution_z_ - 1)};
}

float TerrainCollider::SampleHeight(const Vector3& world_position) const {
  if (!Valid(resolution_x_, resolution_z_, heights_, size_)) return 0;
  const Vector3 local = transform().InverseTransformPoint(world_position) - center_;
  // With size x 100 and 5 samples, local x 30 gives fx 1.2: cell 1, a fifth of the way across.
  const float fx = local.x / size_.x * (resolution_x_ - 1);
  const float fz = local.z / size_.z * (resolution_z_ - 1);
  if (!(fx >= 0) || !(fz >= 0) || fx > resolution_x_ - 1 || fz > resolution_z_ - 1) return 0;
  // On the far edge fx equals resolution_x_ - 1; the cell is held one lower so that x0 + 1 stays
  // in the grid, and tx becomes 1.
  const int x0 = std::min(static_cast<int>(fx), resolution_x_ - 2);
  const int z0 = std::min(static_cast<int>(fz), resolution_z_ - 2);
  const float tx = fx - x0, tz = fz - z0;
  auto h = [&](int x, int z) { return LocalVertex(x, z).y; };
  const float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
  const float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
  return a + (b - a) * tz;
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const Vector3& scale) const {
  if (!Valid(resolution_x_, resolution_z_, heights_, size_)) return nullptr;
  std::vector<float> data(heights_.size());
  for (size_t i = 0; i < data.size(); ++i) data[i] = heights_[i] * size_.y * scale.y;
  const auto [lo_it, hi_it] = std::minmax_element(data.begin(), data.end());
  // Flat terrain would have no vertical extent, so hi is kept a little above lo.
  const float lo = *lo_it, hi = std::max(*hi_it, lo + 1e-3f);
  auto field =
      std::make_unique<OwnedHeightfield>(resolution_x_, resolution_z_, std::move(data), lo, hi);
  const float sx = size_.x * std::abs(scale.x) / (resolution_x_ - 1);
  const float sz = size_.z * std::abs(scale.z) / (resolution_z_ - 1);
  field->setLocalScaling(btVector3(sx, 1, sz));
  // Undoes Bullet's centring: heights from 2 to 6 are centred on 4, so the field is raised by 4,
  // and moved by half its width and depth.
  const btTransform offset(btQuaternion::getIdentity(),
                           btVector3(0.5f * sx * (resolution_x_ - 1), 0.5f * (lo + hi),
                                     0.5f * sz * (resolution_z_ - 1)));
  return std::make_unique<TerrainShape>(std::move(field), offset);
}

void TerrainCollider::AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& tris) const {
  if (!Valid(resolution_x_, resolution_z_, heights_, size_)) return;
  // The lists may already hold other geometry, so indices start after the existing vertices.
  const int base = static_cast<int>(verts.size());
  for (int z = 0; z < resolution_z_; ++z) {
    for (int x = 0; x < resolution_x_; ++x) {
      verts.push_back(transform().TransformPoint(LocalVertex(x, z) + center_));
    }
  }
  for (int z = 0; z + 1 < resolution_z_; ++z) {
    for (int x = 0; x + 1 < resolution_x_; ++x) {
      const int i = base + z * resolution_x_ + x;
      const int r = resolution_x_;
      // With r 3 and i 11 this adds 11, 14, 12 and 12, 14, 15; both wind so that their normals
      // point up in local space.
      tris.insert(tris.end(), {i, i + r, i + 1, i + 1, i + r, i + r + 1});
    }
  }
}

}  // namespace eng
