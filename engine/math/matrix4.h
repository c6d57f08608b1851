#pragma once
// 4x4 matrix, column-major storage (m[col * 4 + row]) as OpenGL expects, column vectors:
// p' = M * p, so A * B applies B first.
#include <cassert>
#include <iosfwd>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace eng {

struct Matrix4 {
  float m[16] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

  static constexpr Matrix4 Zero() { return Matrix4(); }
  static constexpr Matrix4 Identity() {
    Matrix4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }

  constexpr float& operator()(int row, int col) {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }
  constexpr float operator()(int row, int col) const {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return m[col * 4 + row];
  }
  const float* Data() const { return m; }
  float* Data() { return m; }

  static Matrix4 Translate(const Vector3& v);
  static Matrix4 Rotate(const Quaternion& q);
  static Matrix4 Scale(const Vector3& v);
  // Translate(pos) * Rotate(rot) * Scale(scale).
  static Matrix4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);

  // OpenGL projection: view space is right-handed with the camera looking down -Z; the frustum
  // maps to clip space -1..1 on all axes (near plane -> z = -1, far plane -> z = +1).
  // Requires fov_deg in (0, 180), aspect > 0 and 0 < near != far.
  static Matrix4 Perspective(float fov_deg, float aspect, float near, float far);
  // OpenGL orthographic projection of the box [left, right] x [bottom, top] x [-near, -far]
  // (view looks down -Z) to clip space -1..1.
  static Matrix4 Ortho(float left, float right, float bottom, float top, float near, float far);
  // Transform of an object at `from` whose +Z faces `to` and +Y leans to `up` (like TRS with
  // LookRotation). It is not a view matrix: for a GL view use
  // Scale({1, 1, -1}) * LookAt(from, to, up).Inverse().
  static Matrix4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

  // Zero matrix when singular.
  Matrix4 Inverse() const;
  Matrix4 Transpose() const;
  float Determinant() const;

  // Full transform with perspective divide.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform (ignores the projective row).
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // Direction: rotation and scale only.
  Vector3 MultiplyVector(const Vector3& v) const;

  Vector4 GetColumn(int col) const;
  void SetColumn(int col, const Vector4& v);
  Vector4 GetRow(int row) const;
  void SetRow(int row, const Vector4& v);

  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
  // Rotation part of a TRS matrix (scale removed).
  Quaternion GetRotation() const;
  // Column lengths; x is negative when the matrix mirrors, so that
  // TRS(GetPosition(), GetRotation(), GetLossyScale()) rebuilds a TRS matrix.
  Vector3 GetLossyScale() const;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);
Vector4 operator*(const Matrix4& a, const Vector4& v);
// Exact element-wise comparison.
bool operator==(const Matrix4& a, const Matrix4& b);
inline bool operator!=(const Matrix4& a, const Matrix4& b) {
  return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Matrix4& mat);

}  // namespace eng
