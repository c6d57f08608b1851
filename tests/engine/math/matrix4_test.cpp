/*
 * Tests the 4x4 matrix from storage up to whole transforms: element layout, product order,
 * composing and splitting position, rotation and scale, inverses, projections and look-at. The
 * matrices multiply column vectors, so the rightmost factor acts first and translation sits in the
 * last column. Transform results are compared with the same work done by quaternions and vectors,
 * and one shared table of transforms feeds both the inverse and the decomposition test.
 */
#include <gtest/gtest.h>

#include "engine/math/matrix4.h"
#include "tests/engine/math/near.h"

namespace eng {
namespace {

using testing_near::Near;
using testing_near::SameRotation;

TEST(Matrix4Test, StorageIsColumnMajor) {
  Matrix4 t = Matrix4::Translate({1, 2, 3});
  EXPECT_EQ(t.Data()[12], 1.0f);
  EXPECT_EQ(t.Data()[13], 2.0f);
  EXPECT_EQ(t.Data()[14], 3.0f);
  EXPECT_EQ(t(0, 3), 1.0f);
  // Indexing is row then column, stored at column * 4 + row, so element (2, 1) is slot 6. A
  // row-major layout would put it in slot 9.
  t(2, 1) = 7.0f;
  EXPECT_EQ(t.m[1 * 4 + 2], 7.0f);
  EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
  t.SetColumn(0, {5, 6, 7, 8});
  EXPECT_EQ(t(3, 0), 8.0f);
  // The column write above left 8 in the bottom row; this puts back the (0, 0, 0, 1) row of an
  // affine matrix.
  t.SetRow(3, {0, 0, 0, 1});
  EXPECT_EQ(t.GetRow(3), Vector4(0, 0, 0, 1));
}

TEST(Matrix4Test, ProductAppliesRightOperandFirst) {
  // The point is scaled to 2 and then moved to 12. The reverse order would give (1 + 10) * 2 = 22.
  const Matrix4 m = Matrix4::Translate({10, 0, 0}) * Matrix4::Scale({2, 2, 2});
  EXPECT_EQ(m.MultiplyPoint3x4({1, 1, 1}), Vector3(12, 2, 2));
  // Directions ignore the translation, just as a w of 0 does two lines below.
  EXPECT_EQ(m.MultiplyVector({1, 1, 1}), Vector3(2, 2, 2));
  EXPECT_EQ(m * Vector4(1, 1, 1, 1), Vector4(12, 2, 2, 1));
  EXPECT_EQ(m * Vector4(1, 1, 1, 0), Vector4(2, 2, 2, 0));
}

TEST(Matrix4Test, RotateMatchesQuaternion) {
  const Quaternion q = Quaternion::Euler(25, -60, 110);
  const Vector3 p(0.5f, -2, 3);
  EXPECT_TRUE(Near(Matrix4::Rotate(q).MultiplyVector(p), q * p, 1e-5f));
}

struct TrsCase {
  Vector3 pos;
  Vector3 euler;
  Vector3 scale;
};

// The rows cover identity, uneven scale, a pitch of exactly 90 degrees, and mirrored axes through
// a negative scale.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, -2, 3}, {30, 45, 60}, {2, 3, 4}},
    {{-5, 0.5f, 8}, {90, 10, 0}, {0.5f, 0.5f, 0.5f}},
    {{3, 3, 3}, {-20, 200, 75}, {-2, 1, 3}},
    {{0, 1, 0}, {10, 20, 30}, {1, -4, 2}},
};

TEST(Matrix4Test, TrsTransformsAndInverts) {
  for (const TrsCase& c : kTrsCases) {
    const Quaternion rot = Quaternion::Euler(c.euler);
    const Matrix4 m = Matrix4::TRS(c.pos, rot, c.scale);
    const Vector3 p(0.25f, -1.5f, 2.0f);
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), c.pos + rot * Vector3::Scale(c.scale, p), 1e-4f));
    // The bottom row of such a matrix keeps w at 1, so the general point transform must agree with
    // the shorter 3x4 one.
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p), 1e-4f));
    const Matrix4 inv = m.Inverse();
    EXPECT_TRUE(Near(m * inv, Matrix4::Identity(), 1e-5f));
    EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-4f));
    // A rotation has determinant 1, which leaves the product of the scales: 2 * 3 * 4 = 24 for the
    // second row, and -6 for the mirrored fourth.
    EXPECT_NEAR(m.Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
  }
}

TEST(Matrix4Test, DecomposeRebuildsTrs) {
  for (const TrsCase& c : kTrsCases) {
    const Matrix4 m = Matrix4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
    EXPECT_EQ(m.GetPosition(), c.pos);
    const Matrix4 rebuilt = Matrix4::TRS(m.GetPosition(), m.GetRotation(), m.GetLossyScale());
    EXPECT_TRUE(Near(rebuilt, m, 1e-5f)) << c.euler;
    // With a negative scale, a mirror can be split between rotation and scale in more than one
    // way. Only the rebuilt matrix is comparable then, so the separate parts are checked for
    // positive scales alone.
    if (c.scale.x > 0 && c.scale.y > 0 && c.scale.z > 0) {
      EXPECT_TRUE(SameRotation(m.GetRotation(), Quaternion::Euler(c.euler), 1e-5f));
      EXPECT_TRUE(Near(m.GetLossyScale(), c.scale, 1e-5f));
    }
  }
}

TEST(Matrix4Test, SingularInverseIsZero) {
  // A scale of 0 on one axis makes the determinant 0; the zero matrix marks that no inverse
  // exists.
  EXPECT_EQ(Matrix4::Scale({1, 0, 1}).Inverse(), Matrix4::Zero());
  EXPECT_EQ(Matrix4::Identity().Transpose(), Matrix4::Identity());
  const Matrix4 t = Matrix4::Translate({1, 2, 3}).Transpose();
  EXPECT_EQ(t.GetRow(3), Vector4(1, 2, 3, 1));
}

TEST(Matrix4Test, PerspectiveMapsFrustumToClipCube) {
  // View space looks down -Z; fov 90 so the frustum half-height equals the depth.
  const Matrix4 p = Matrix4::Perspective(90, 2, 1, 100);
  // The aspect of 2 makes the half-width twice the depth, so x = 2 at depth 1 reaches the edge.
  // Depth is not linear: at 10 it is 101/99 - 200/990 = 810/990, already close to the far plane.
  const std::pair<Vector3, Vector3> cases[] = {
      {{0, 0, -1}, {0, 0, -1}},
      {{0, 0, -100}, {0, 0, 1}},
      {{2, 1, -1}, {1, 1, -1}},
      {{-200, -100, -100}, {-1, -1, 1}},
      {{0, 0, -10}, {0, 0, 810.0f / 990.0f}},
      {{1, 0.5f, -1}, {0.5f, 0.5f, -1}},
  };
  for (const auto& [view, ndc] : cases) {
    EXPECT_TRUE(Near(p.MultiplyPoint(view), ndc, 1e-4f)) << view;
  }
  // Before the divide, w holds the distance in front of the camera, here 5.
  EXPECT_EQ(p * Vector4(0, 0, -5, 1), Vector4(0, 0, p(2, 2) * -5 + p(2, 3), 5));
}

TEST(Matrix4Test, OrthoMapsBoxToClipCube) {
  const Matrix4 o = Matrix4::Ortho(-2, 2, -1, 1, 0.5f, 10);
  // Depth is linear here: -5.25 lies midway between 0.5 and 10 and maps to 0.
  const std::pair<Vector3, Vector3> cases[] = {
      {{2, 1, -0.5f}, {1, 1, -1}},
      {{-2, -1, -10}, {-1, -1, 1}},
      {{0, 0, -5.25f}, {0, 0, 0}},
      {{1, -0.5f, -0.5f}, {0.5f, -0.5f, -1}},
  };
  for (const auto& [view, ndc] : cases) {
    EXPECT_TRUE(Near(o.MultiplyPoint(view), ndc, 1e-5f)) << view;
  }
  const Matrix4 off = Matrix4::Ortho(0, 800, 0, 600, -1, 1);
  EXPECT_TRUE(Near(off.MultiplyPoint({800, 600, 0}), {1, 1, 0}, 1e-5f));
  EXPECT_TRUE(Near(off.MultiplyPoint({0, 0, 0}), {-1, -1, 0}, 1e-5f));
}

TEST(Matrix4Test, LookAtPlacesObjectFacingTarget) {
  const Vector3 from(1, 2, 3);
  const Vector3 to(6, 2, 3);
  const Matrix4 m = Matrix4::LookAt(from, to, Vector3::Up());
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3::Right(), 1e-5f));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Up()), Vector3::Up(), 1e-5f));
  EXPECT_EQ(m.GetPosition(), from);
  // The GL view matrix built from it puts the target straight ahead on -Z.
  const Matrix4 view = Matrix4::Scale({1, 1, -1}) * m.Inverse();
  // The target is 6 - 1 = 5 units along the object's local +Z, and the mirrored z turns that into
  // -5.
  EXPECT_TRUE(Near(view.MultiplyPoint(to), {0, 0, -5}, 1e-5f));
  EXPECT_TRUE(Near(view.MultiplyPoint(from + Vector3::Up()), {0, 1, 0}, 1e-5f));
}

}  // namespace
}  // namespace eng
