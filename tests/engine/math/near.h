/*
 * Compares vectors, matrices and rotations within a tolerance per component, and returns a result
 * object that carries both values into the failure message. The rotation check relies on the
 * vector overload.
 */
#pragma once
// Tolerance checks for math types in test assertions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"

namespace eng::testing_near {

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol) {
  // Each test asks for a difference within the tolerance, so a NaN component fails rather than
  // slipping through.
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << a << " vs " << b << " (tolerance " << tol << ")";
}

inline ::testing::AssertionResult Near(const Vector2& a, const Vector2& b, float tol) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << a << " vs " << b << " (tolerance " << tol << ")";
}

inline ::testing::AssertionResult Near(const Matrix4& a, const Matrix4& b, float tol) {
  for (int i = 0; i < 16; ++i) {
    // The negated form makes NaN count as a mismatch; a plain greater-than test would let it pass.
    if (!(std::fabs(a.m[i] - b.m[i]) <= tol)) {
      return ::testing::AssertionFailure() << "element " << i << "\n" << a << "\nvs\n" << b;
    }
  }
  return ::testing::AssertionSuccess();
}

// Same rotation: both turn the three axes the same way.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                               float tol) {
  // Comparing rotated axes instead of components lets q and -q pass as equal, since both describe
  // one rotation.
  for (const Vector3& v : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
    ::testing::AssertionResult r = Near(a * v, b * v, tol);
    if (!r) return r << " rotating " << v << " by " << a << " and " << b;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace eng::testing_near
