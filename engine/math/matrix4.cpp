/*
 * Builds transform and projection matrices, inverts and decomposes them, and applies them to
 * points, directions and other matrices. Entries sit column by column, so m[12..14] is the
 * translation and m[3], m[7], m[11], m[15] form the projective row. Inverse and Determinant share
 * Adjugate, and the point functions build on MultiplyVector. GetRotation and GetLossyScale undo
 * TRS as a pair, with the sign of a mirror going into the scale's x.
 */
#include "engine/math/matrix4.h"

#include <cmath>
#include <ostream>

namespace eng {

namespace {

// Transposed cofactor matrix of a (column-major), so a^-1 = inv / det.
void Adjugate(const float* a, float* inv) {
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

}  // namespace

Matrix4 Matrix4::Translate(const Vector3& v) {
  Matrix4 r = Identity();
  r.m[12] = v.x;
  r.m[13] = v.y;
  r.m[14] = v.z;
  return r;
}

// Expects a unit quaternion, since nothing here normalises it. A 90 degree turn about Y, (0,
// 0.7071, 0, 0.7071), gives yy = wy = 1, so r(0, 2) = 1 and r(2, 0) = -1: +Z is turned to +X.
Matrix4 Matrix4::Rotate(const Quaternion& q) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4 r = Identity();
  r(0, 0) = 1.0f - (yy + zz);
  r(1, 0) = xy + wz;
  r(2, 0) = xz - wy;
  r(0, 1) = xy - wz;
  r(1, 1) = 1.0f - (xx + zz);
  r(2, 1) = yz + wx;
  r(0, 2) = xz + wy;
  r(1, 2) = yz - wx;
  r(2, 2) = 1.0f - (xx + yy);
  return r;
}

Matrix4 Matrix4::Scale(const Vector3& v) {
  Matrix4 r;
  r.m[0] = v.x;
  r.m[5] = v.y;
  r.m[10] = v.z;
  r.m[15] = 1.0f;
  return r;
}

Matrix4 Matrix4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
  Matrix4 r = Rotate(rot);
  // Multiplying by a scale matrix on the right scales whole columns, so this gives the product
  // without two full multiplications.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  r.m[12] = pos.x;
  r.m[13] = pos.y;
  r.m[14] = pos.z;
  return r;
}

// near = 1 and far = 3 give r(2, 2) = -2 and r(2, 3) = -3. A point at z = -1 gets z' = -1 and w =
// 1; one at z = -3 gets z' = 3 and w = 3, so the divide yields -1 and 1.
Matrix4 Matrix4::Perspective(float fov_deg, float aspect, float near, float far) {
  const float f = 1.0f / std::tan(fov_deg * Mathf::kDeg2Rad * 0.5f);
  const float inv_depth = 1.0f / (near - far);
  Matrix4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (far + near) * inv_depth;
  r(2, 3) = 2.0f * far * near * inv_depth;
  // Puts -z into w, so the later divide shrinks distant points.
  r(3, 2) = -1.0f;
  return r;
}

// Opposite bounds must differ, or the divisors become 0. The bottom row stays 0, 0, 0, 1, so no
// perspective divide is needed.
Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float near, float far) {
  Matrix4 r = Identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (far - near);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(far + near) / (far - near);
  return r;
}

Matrix4 Matrix4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4 Matrix4::Inverse() const {
  float inv[16];
  Adjugate(m, inv);
  const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // Compares with exactly 0 because a small determinant can be harmless: a uniform scale of 0.001
  // has about 1e-9 and still inverts.
  if (det == 0.0f || !std::isfinite(det)) return Zero();
  const float inv_det = 1.0f / det;
  Matrix4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * inv_det;
  return r;
}

Matrix4 Matrix4::Transpose() const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  }
  return r;
}

// Negative when the matrix mirrors: Scale({-2, 2, 2}) gives -8.
float Matrix4::Determinant() const {
  float inv[16];
  Adjugate(m, inv);
  return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

// w must not be 0; with a Perspective matrix it is 0 for points at z = 0, level with the camera.
// Affine matrices give w = 1.
Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
  const Vector3 r = MultiplyPoint3x4(p);
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  return r / w;
}

Vector3 Matrix4::MultiplyPoint3x4(const Vector3& p) const {
  return MultiplyVector(p) + GetPosition();
}

// Leaves out m[12..14], so translation has no effect. Surface normals need the inverse transpose
// instead when the scale is uneven.
Vector3 Matrix4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vector4 Matrix4::GetColumn(int col) const {
  assert(col >= 0 && col < 4);
  return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
}

void Matrix4::SetColumn(int col, const Vector4& v) {
  assert(col >= 0 && col < 4);
  for (int row = 0; row < 4; ++row) m[col * 4 + row] = v[row];
}

Vector4 Matrix4::GetRow(int row) const {
  assert(row >= 0 && row < 4);
  return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4::SetRow(int row, const Vector4& v) {
  assert(row >= 0 && row < 4);
  for (int col = 0; col < 4; ++col) m[col * 4 + row] = v[col];
}

// Column 0 is not read: LookRotation derives x from the other two, so a mirror cannot show in the
// result and is left to GetLossyScale.
Quaternion Matrix4::GetRotation() const {
  const Vector3 forward = GetColumn(2).ToVector3();
  const Vector3 up = GetColumn(1).ToVector3();
  return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4::GetLossyScale() const {
  const Vector3 c0 = GetColumn(0).ToVector3();
  const Vector3 c1 = GetColumn(1).ToVector3();
  const Vector3 c2 = GetColumn(2).ToVector3();
  // The triple product is negative for a mirrored basis. With no rotation, a scale of (1, -1, 1)
  // reads back as (-1, 1, 1), and GetRotation's half turn about Z makes up for it.
  const float mirror = Vector3::Dot(Vector3::Cross(c1, c2), c0) < 0.0f ? -1.0f : 1.0f;
  return {c0.Magnitude() * mirror, c1.Magnitude(), c2.Magnitude()};
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  // Collected in a separate matrix, so a = a * b reads unchanged operands.
  Matrix4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
      r(row, col) = sum;
    }
  }
  return r;
}

// No divide by w here; clip coordinates come out as they are.
Vector4 operator*(const Matrix4& a, const Vector4& v) {
  Vector4 r;
  for (int row = 0; row < 4; ++row) {
    r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
  }
  return r;
}

// A matrix holding NaN is unequal even to itself.
bool operator==(const Matrix4& a, const Matrix4& b) {
  for (int i = 0; i < 16; ++i) {
    if (a.m[i] != b.m[i]) return false;
  }
  return true;
}

// Prints by rows, so the translation appears in the last column, with no newline at the end.
std::ostream& operator<<(std::ostream& out, const Matrix4& mat) {
  for (int row = 0; row < 4; ++row) {
    out << (row == 0 ? "[" : " ");
    for (int col = 0; col < 4; ++col) out << mat(row, col) << (col < 3 ? ", " : "");
    out << (row < 3 ? "\n" : "]");
  }
  return out;
}

}  // namespace eng
