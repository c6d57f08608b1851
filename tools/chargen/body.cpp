/*
 * Builds the body mesh from a fixed table of upright tubes: torso with neck, and an arm and a leg
 * per side. MakeBody runs a Builder, which computes the rig's rest poses and then, for each tube,
 * registers its bones, lays rings of vertices, joins neighbouring rings with triangles and caps
 * both ends. A vertex takes its colour from the ring's cloth and its two bone weights from its
 * height. Joint names and rest matrices grow in step, so one bone number indexes both. Ring sizes
 * and heights come from the table alone; the rig decides the weights.
 */
#include "tools/chargen/body.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"

namespace chargen {
namespace {

constexpr float kPi = 3.14159265f;
// How far either side of a joint its two bones share the rings.
constexpr float kBlend = 0.06f;

// A cross-section: height, half widths across (x) and deep (z), forward shift and cloth.
struct Ring {
  float y, rx, rz, dz;
  Cloth cloth;
};

// A tube along y at (x, z) through the bones listed from one end to the other; `up` says
// which way the list runs.
struct Tube {
  float x, z;
  std::vector<std::string> bones;
  bool up;
  int segments;
  std::vector<Ring> rings;
};

// Short sleeves and a belt: the cloth lines fall between two rings at the same height.
std::vector<Tube> Tubes() {
  using C = Cloth;
  std::vector<Tube> tubes;
  // Colour is stored per vertex, so one shared ring at the belt would blend trousers into shirt
  // over a whole band. Repeating the ring at 1.02 and at 1.5 with another cloth keeps the edge
  // sharp.
  tubes.push_back({0, 0, {"pelvis", "spine", "spine1", "neck", "head"}, true, 16,
                   {{0.9f, 0.13f, 0.085f, -0.005f, C::kTrousers},
                    {0.92f, 0.175f, 0.108f, -0.01f, C::kTrousers},
                    {0.95f, 0.18f, 0.115f, -0.01f, C::kTrousers},
                    {1.02f, 0.165f, 0.105f, 0, C::kTrousers},
                    {1.02f, 0.165f, 0.105f, 0, C::kShirt},
                    {1.1f, 0.152f, 0.1f, 0.005f, C::kShirt},
                    {1.19f, 0.16f, 0.108f, 0.01f, C::kShirt},
                    {1.28f, 0.172f, 0.118f, 0.015f, C::kShirt},
                    {1.36f, 0.185f, 0.12f, 0.012f, C::kShirt},
                    {1.42f, 0.215f, 0.11f, 0.005f, C::kShirt},
                    {1.46f, 0.19f, 0.1f, 0, C::kShirt},
                    {1.5f, 0.12f, 0.08f, 0, C::kShirt},
                    {1.5f, 0.12f, 0.08f, 0, C::kSkin},
                    {1.53f, 0.065f, 0.06f, 0.005f, C::kSkin},
                    {1.58f, 0.055f, 0.055f, 0.01f, C::kSkin},
                    {1.63f, 0.048f, 0.048f, 0.01f, C::kSkin}}});
  for (float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "_l" : "_r";
    tubes.push_back({0.2f * side, 0, {"spine1", "upper_arm" + s, "forearm" + s, "hand" + s}, false,
                     10,
                     {{1.47f, 0.03f, 0.03f, 0, C::kShirt},
                      {1.45f, 0.054f, 0.052f, 0, C::kShirt},
                      {1.4f, 0.06f, 0.058f, 0, C::kShirt},
                      {1.3f, 0.056f, 0.054f, 0, C::kShirt},
                      {1.22f, 0.052f, 0.05f, 0, C::kShirt},
                      {1.22f, 0.048f, 0.046f, 0, C::kSkin},
                      {1.17f, 0.044f, 0.043f, 0, C::kSkin},
                      {1.12f, 0.046f, 0.045f, 0.005f, C::kSkin},
                      {1.05f, 0.043f, 0.042f, 0.004f, C::kSkin},
                      {0.98f, 0.036f, 0.032f, 0, C::kSkin},
                      {0.92f, 0.032f, 0.028f, 0, C::kSkin}}});
    // The leg starts at 0.99, above the torso's lowest ring at 0.9, so the two overlap at the hip.
    tubes.push_back({0.1f * side, 0, {"pelvis", "thigh" + s, "calf" + s, "foot" + s}, false, 12,
                     {{0.99f, 0.075f, 0.075f, 0, C::kTrousers},
                      {0.92f, 0.088f, 0.086f, 0, C::kTrousers},
                      {0.8f, 0.08f, 0.078f, 0.004f, C::kTrousers},
                      {0.66f, 0.07f, 0.068f, 0.006f, C::kTrousers},
                      {0.53f, 0.06f, 0.06f, 0.006f, C::kTrousers},
                      {0.48f, 0.058f, 0.06f, 0.008f, C::kTrousers},
                      {0.42f, 0.058f, 0.06f, 0, C::kTrousers},
                      {0.32f, 0.057f, 0.062f, -0.01f, C::kTrousers},
                      {0.2f, 0.047f, 0.05f, -0.005f, C::kTrousers},
                      {0.11f, 0.04f, 0.042f, 0, C::kTrousers},
                      {0.06f, 0.038f, 0.04f, 0, C::kTrousers}}});
  }
  return tubes;
}

// The bones' transforms at rest, in the rig's root space.
std::vector<eng::Matrix4> RestPoses(const eng::Rig& rig) {
  std::vector<eng::Matrix4> poses(rig.bones.size());
  for (size_t i = 0; i < rig.bones.size(); ++i) {
    const eng::RigBone& b = rig.bones[i];
    const eng::Matrix4 local = eng::Matrix4::TRS(b.position, b.rotation, {1, 1, 1});
    // Reads the parent's finished pose, so the rig must list a parent before its children.
    poses[i] = b.parent < 0 ? local : poses[b.parent] * local;
  }
  return poses;
}

// Eases from 0 to 1 with flat ends, so the weights have no kink where the blend begins or stops.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

class Builder {
 public:
  Builder(const eng::Rig& rig, const Palette& palette, SkinMesh* mesh,
          std::vector<std::string>* joints)
      : rig_(rig), rest_(RestPoses(rig)), palette_(palette), mesh_(*mesh), joints_(*joints) {}

  // Stops at the first tube with a missing bone, leaving the mesh and joints partly filled.
  bool Build() {
    for (const Tube& tube : Tubes()) {
      if (!AddTube(tube)) return false;
    }
    return true;
  }

 private:
  // The mesh's joint number of a bone, added on first use; -1 for a bone the rig lacks.
  int Joint(const std::string& bone) {
    const auto it = std::find(joints_.begin(), joints_.end(), bone);
    if (it != joints_.end()) return static_cast<int>(it - joints_.begin());
    const int index = rig_.Find(bone);
    if (index < 0) return -1;
    // The name and its rest matrix are added together; adding one without the other would shift
    // the numbers stored in the vertices.
    joints_.push_back(bone);
    mesh_.rest.push_back(rest_[index]);
    return static_cast<int>(joints_.size()) - 1;
  }

  // The bone must exist, as a -1 from Find would index outside rest_. AddTube checks that before
  // any ring is made.
  float RestY(const std::string& bone) const {
    return rest_[rig_.Find(bone)].MultiplyPoint3x4({0, 0, 0}).y;
  }

  // The two bones at height `y` and the second one's weight: those of the nearest joint.
  void Weights(const Tube& tube, float y, SkinVertex* v) {
    float best = 1e9f;
    for (size_t i = 1; i < tube.bones.size(); ++i) {
      // Signed distance past the joint, positive towards the second bone whichever way the list
      // runs.
      const float d = (y - RestY(tube.bones[i])) * (tube.up ? 1 : -1);
      if (std::abs(d) >= best) continue;
      best = std::abs(d);
      v->bone[0] = Joint(tube.bones[i - 1]);
      v->bone[1] = Joint(tube.bones[i]);
      // At the joint d is 0 and both bones get 0.5. At d = 0.03 the input is 0.09 / 0.12 = 0.75,
      // giving the second bone about 0.84; from 0.06 on it has the full weight.
      v->weight[1] = Smooth((d + kBlend) / (2 * kBlend));
      v->weight[0] = 1 - v->weight[1];
    }
  }

  // How fast the mean radius changes with height at ring `i`, for the normals.
  static float Slope(const std::vector<Ring>& rings, size_t i) {
    // An end ring has one neighbour and stands in for the other itself.
    const Ring& a = rings[i > 0 ? i - 1 : i];
    const Ring& b = rings[i + 1 < rings.size() ? i + 1 : i];
    const float dy = b.y - a.y;
    // Top of the arm: the radius sum goes from 0.06 to 0.106 while y drops 0.02, so the slope is
    // 0.023 / -0.02 = -1.15 and the normal leans upward. Level neighbours give 0 instead of a
    // division by zero.
    return std::abs(dy) < 1e-4f ? 0 : ((b.rx + b.rz) - (a.rx + a.rz)) * 0.5f / dy;
  }

  SkinVertex Vertex(const Tube& tube, const Ring& ring, const eng::Vector3& p,
                    const eng::Vector3& n) {
    SkinVertex v;
    v.position = p;
    v.normal = n.Normalized();
    for (int k = 0; k < 3; ++k) v.color[k] = palette_.color[static_cast<int>(ring.cloth)][k];
    Weights(tube, p.y, &v);
    return v;
  }

  uint32_t AddRing(const Tube& tube, size_t i) {
    const Ring& r = tube.rings[i];
    const float slope = Slope(tube.rings, i);
    const uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    for (int s = 0; s < tube.segments; ++s) {
      const float a = 2 * kPi * s / tube.segments, sa = std::sin(a), ca = std::cos(a);
      const eng::Vector3 p{tube.x + r.rx * sa, r.y, tube.z + r.dz + r.rz * ca};
      // The normal of an ellipse divides by the radii, where the position multiplies by them. A
      // radius of 0 is therefore not allowed in the table.
      const eng::Vector3 across = eng::Vector3(sa / r.rx, 0, ca / r.rz).Normalized();
      mesh_.vertices.push_back(Vertex(tube, r, p, across + eng::Vector3(0, -slope, 0)));
    }
    return first;
  }

  // A fan closing the tube at ring `i`, its tip a little beyond it along the tube.
  void AddCap(const Tube& tube, size_t i, uint32_t ring, float outward) {
    const Ring& r = tube.rings[i];
    const eng::Vector3 tip{tube.x, r.y + outward * std::min(r.rx, r.rz) * 0.5f, tube.z + r.dz};
    const uint32_t centre = static_cast<uint32_t>(mesh_.vertices.size());
    // The tip has its own vertex with a normal straight along the tube, while the rim reuses the
    // ring's vertices.
    mesh_.vertices.push_back(Vertex(tube, r, tip, {0, outward, 0}));
    for (int s = 0; s < tube.segments; ++s) {
      mesh_.AddTriangle(centre, ring + s, ring + (s + 1) % tube.segments);
    }
  }

  bool AddTube(const Tube& tube) {
    for (const std::string& bone : tube.bones) {
      // Registers the whole list before the first ring, so Weights can't meet a missing bone.
      if (Joint(bone) < 0) return false;
    }
    std::vector<uint32_t> rings;
    for (size_t i = 0; i < tube.rings.size(); ++i) rings.push_back(AddRing(tube, i));
    const int n = tube.segments;
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
      for (int s = 0; s < n; ++s) {
        // The modulo joins the last segment back to the first vertex of the same ring.
        const uint32_t a = rings[i] + s, b = rings[i] + (s + 1) % n;
        const uint32_t c = rings[i + 1] + (s + 1) % n, d = rings[i + 1] + s;
        mesh_.AddTriangle(a, b, c);
        mesh_.AddTriangle(a, c, d);
      }
    }
    // Outward direction of the first cap: -1 for the torso, whose list climbs from 0.9, and 1 for
    // arms and legs, which start at the top.
    const float down = tube.rings.front().y < tube.rings.back().y ? -1.0f : 1.0f;
    AddCap(tube, 0, rings.front(), down);
    AddCap(tube, tube.rings.size() - 1, rings.back(), -down);
    return true;
  }

  const eng::Rig& rig_;
  const std::vector<eng::Matrix4> rest_;
  const Palette& palette_;
  SkinMesh& mesh_;
  std::vector<std::string>& joints_;
};

}  // namespace

// Appends to its outputs, so pass an empty mesh and an empty list.
bool MakeBody(const eng::Rig& rig, const Palette& palette, SkinMesh* mesh,
              std::vector<std::string>* joints) {
  return Builder(rig, palette, mesh, joints).Build();
}

}  // namespace chargen
