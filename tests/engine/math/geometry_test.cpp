/*
 * Exercises rectangles, axis-aligned boxes, rays and planes with hand-computed shapes. Most checks
 * sit on borders, because the types differ there: a rectangle leaves out its right and top edges,
 * while a box counts its faces as inside. Several tests reuse one object, so the expected values
 * in a later step depend on the changes made before it. Ray queries report a distance through an
 * output argument next to a hit flag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/bounds.h"
#include "engine/math/plane.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "tests/engine/math/near.h"

namespace eng {
namespace {

using testing_near::Near;

struct ContainsCase {
  Vector2 point;
  bool inside;
};

TEST(RectTest, ContainsIncludesLeftBottomExcludesRightTop) {
  const Rect r(1, 2, 4, 3);  // x 1..5, y 2..5
  const ContainsCase cases[] = {
      {{1, 2}, true},       {{1, 3}, true},    {{3, 2}, true},  {{4.999f, 4.999f}, true},
      {{5, 3}, false},      {{3, 5}, false},   {{5, 5}, false}, {{0.999f, 3}, false},
      {{3, 1.999f}, false}, {{3, 3.5f}, true},
  };
  for (const ContainsCase& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
}

TEST(RectTest, NegativeSizeContainsNothingUnlessInverseAllowed) {
  // A negative size puts the maximum below the minimum, so no point can lie between them unless
  // the caller allows the flipped reading.
  const Rect r(5, 5, -4, -3);  // covers x 1..5, y 2..5 when flipped
  EXPECT_FALSE(r.Contains({3, 3}));
  EXPECT_TRUE(r.Contains({3, 3}, true));
  EXPECT_FALSE(r.Contains({3, 3}, false));
  EXPECT_FALSE(Rect(0, 0, 0, 0).Contains({0, 0}));
}

TEST(RectTest, EdgesAndOverlap) {
  Rect r = Rect::MinMaxRect(1, 2, 5, 6);
  EXPECT_EQ(r, Rect(1, 2, 4, 4));
  EXPECT_EQ(r.center(), Vector2(3, 4));
  // Moving one edge keeps the opposite edge in place: x runs 1..5, so a new minimum of 0 gives
  // width 5. The next edit likewise keeps y at 2 and gives height 10 - 2 = 8.
  r.SetXMin(0);
  EXPECT_EQ(r.xMax(), 5.0f);
  EXPECT_EQ(r.width, 5.0f);
  r.SetYMax(10);
  EXPECT_EQ(r.height, 8.0f);
  EXPECT_EQ(r.size(), Vector2(5, 8));
  EXPECT_TRUE(Rect(0, 0, 2, 2).Overlaps(Rect(1, 1, 2, 2)));
  EXPECT_FALSE(Rect(0, 0, 2, 2).Overlaps(Rect(2, 0, 2, 2)));  // touching edges
  EXPECT_FALSE(Rect(0, 0, 2, 2).Overlaps(Rect(3, 3, -2, -2)));
  EXPECT_TRUE(Rect(0, 0, 2, 2).Overlaps(Rect(3, 3, -2, -2), true));
}

TEST(BoundsTest, MinMaxContainsEncapsulate) {
  // The arguments are the centre and the full size, so the extents are half of the second one.
  Bounds b({1, 2, 3}, {2, 4, 6});
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 4, 6));
  EXPECT_TRUE(b.Contains({2, 4, 6}));  // faces are inside
  EXPECT_FALSE(b.Contains({2.01f, 4, 6}));
  b.Encapsulate(Vector3(-1, 1, 1));
  EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
  // This box spans 9.5..10.5 in y and -0.5..0.5 in z, so it raises the top to 10.5 and lowers the
  // z minimum to -0.5.
  b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
  EXPECT_EQ(b.max(), Vector3(2, 10.5f, 6));
  // Expanding by 2 adds to the full size, which moves each face out by 1: the minimum goes from
  // (-1, 0, -0.5) to (-2, -1, -1.5).
  b.Expand(2);
  EXPECT_EQ(b.min(), Vector3(-2, -1, -1.5f));
  // Boxes that share only the face at x = 1 intersect, unlike rectangles with touching edges.
  EXPECT_TRUE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2.5f, 0, 0}, {2, 2, 2})));
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
  const Bounds b({0, 0, 0}, {2, 2, 2});
  const std::pair<Vector3, Vector3> cases[] = {
      {{0.5f, 0.2f, -0.3f}, {0.5f, 0.2f, -0.3f}},  // inside: unchanged
      {{5, 0, 0}, {1, 0, 0}},
      {{5, 5, 5}, {1, 1, 1}},
      {{-3, 0.5f, 2}, {-1, 0.5f, 1}},
      {{1, 1, 1}, {1, 1, 1}},
  };
  for (const auto& [p, closest] : cases) {
    EXPECT_EQ(b.ClosestPoint(p), closest) << p;
    EXPECT_NEAR(b.SqrDistance(p), (p - closest).SqrMagnitude(), 1e-5f) << p;
  }
}

struct RayCase {
  Vector3 origin;
  Vector3 direction;
  bool hit;
  float distance;
};

TEST(BoundsTest, IntersectRay) {
  const Bounds b({0, 0, 0}, {2, 2, 2});
  // A ray that starts inside reports the entry point behind it, hence -1. In the diagonal near
  // miss, x is inside the box for 4..6 steps but y only from 6.5 on, so the two intervals never
  // meet. The distance in a miss row is not compared.
  const RayCase cases[] = {
      {{-5, 0, 0}, {1, 0, 0}, true, 4},                     // head on
      {{-5, 0, 0}, {-1, 0, 0}, false, 0},                   // pointing away
      {{-5, 2, 0}, {1, 0, 0}, false, 0},                    // parallel, outside the y slab
      {{-5, 1, 0}, {1, 0, 0}, true, 4},                     // grazing the top face
      {{0, 0, 0}, {0, 1, 0}, true, -1},                     // starts inside
      {{-5, -5, 0}, {1, 1, 0}, true, 4 * std::sqrt(2.0f)},  // through the edge corner
      {{-5, -7.5f, 0}, {1, 1, 0}, false, 0},                // just misses the corner
      {{3, 3, 3}, {-1, -1, -1}, true, 2 * std::sqrt(3.0f)},
  };
  for (const RayCase& c : cases) {
    float distance = 123.0f;
    const bool hit = b.IntersectRay(Ray(c.origin, c.direction), &distance);
    EXPECT_EQ(hit, c.hit) << c.origin << " " << c.direction;
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f) << c.origin << " " << c.direction;
    }
  }
  // The distance output may be left out when only the hit matters.
  EXPECT_TRUE(b.IntersectRay(Ray({0, 5, 0}, {0, -1, 0})));
}

TEST(RayPlaneTest, RaycastAndSides) {
  // The constructor normalizes the direction, so distances along the ray are in world units
  // whatever length was passed in.
  const Ray ray({0, 5, 0}, {0, -10, 0});
  EXPECT_EQ(ray.direction, Vector3::Down());
  EXPECT_EQ(ray.GetPoint(2), Vector3(0, 3, 0));
  const Plane ground(Vector3::Up(), Vector3(0, 1, 0));
  EXPECT_NEAR(ground.GetDistanceToPoint({3, 4, 5}), 3.0f, 1e-6f);
  EXPECT_TRUE(ground.GetSide({0, 2, 0}));
  EXPECT_FALSE(ground.GetSide({0, 0, 0}));
  float enter = 0;
  EXPECT_TRUE(ground.Raycast(ray, enter));
  EXPECT_NEAR(enter, 4.0f, 1e-6f);
  // A false result still writes the output: a plane behind the ray gives the negative distance,
  // and a parallel ray gives 0.
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
  EXPECT_NEAR(enter, -4.0f, 1e-6f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
  EXPECT_EQ(enter, 0.0f);
  // The normal follows the order of the points: (0,0,1) cross (1,0,0) is (0,1,0). Swapping two
  // points would flip it.
  const Plane tri({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  EXPECT_EQ(tri.normal, Vector3::Up());
  EXPECT_EQ(ground.ClosestPointOnPlane({2, 7, 3}), Vector3(2, 1, 3));
}

}  // namespace
}  // namespace eng
