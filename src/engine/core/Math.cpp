/*
 * Holds the longer rotation and matrix routines: building a quaternion from a view direction,
 * blending two quaternions, turning position, rotation and scale into a matrix, inverting a matrix
 * and reading Euler angles back. They share no state and work on values. Degenerate input mostly
 * yields a fixed fallback, such as identity or the zero matrix, in place of NaN.
 */
#include "engine/core/Math.h"

namespace engine {

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  // normalized() returns exact zero for lengths up to 1e-5, so this also catches directions too
  // short to trust.
  if (f.sqrMagnitude() == 0.0f) return identity();
  // The order matters: up x forward gives +X here, while the reverse would mirror the basis.
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.0f) {
    // forward is parallel to up: pick any right axis.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f).normalized();
  }
  // Recomputed because the given up need not be perpendicular to f. Both factors are unit length
  // and at right angles, so u needs no normalising.
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix columns are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves first for a component that is well away from zero, because the others are
  // divided by it. Facing +X gives trace 1, s = 2.83 and q = (0, 0.707, 0, 0.707), 90 degrees
  // about Y.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    // Facing -Z with Y up lands here: m11 = 1, the other two diagonal entries are -1, s = 4 and q
    // = (0, 1, 0, 0), a half turn about Y.
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

// Turns at constant angular speed; both inputs are expected to be unit length.
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation. A negative dot means the blend would go the long way round, so
  // one end is negated.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below about 1.8 degrees between the quaternions sin(theta) is too small to divide by, and a
  // straight blend is nearly the same. This also keeps a dot rounded above 1 away from acos.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(d);
  float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
  float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

// Follows the same arc as Slerp without the trigonometry, but its angular speed varies along the
// way.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // The entries below hold for unit quaternions; a zero quaternion becomes identity here.
  const Quaternion q = rotation.normalized();
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4x4 r;
  // Each rotation column is multiplied by one scale factor, which is what applies the scale before
  // the rotation.
  r.m[0][0] = (1.0f - 2.0f * (y * y + z * z)) * scale.x;
  r.m[1][0] = (2.0f * (x * y + w * z)) * scale.x;
  r.m[2][0] = (2.0f * (x * z - w * y)) * scale.x;
  r.m[0][1] = (2.0f * (x * y - w * z)) * scale.y;
  r.m[1][1] = (1.0f - 2.0f * (x * x + z * z)) * scale.y;
  r.m[2][1] = (2.0f * (y * z + w * x)) * scale.y;
  r.m[0][2] = (2.0f * (x * z + w * y)) * scale.z;
  r.m[1][2] = (2.0f * (y * z - w * x)) * scale.z;
  r.m[2][2] = (1.0f - 2.0f * (x * x + y * y)) * scale.z;
  r.m[0][3] = position.x;
  r.m[1][3] = position.y;
  r.m[2][3] = position.z;
  r.m[3][3] = 1.0f;
  return r;
}

namespace {

// The cofactor expansion in double precision: single precision loses too
// much on the long sums for matrices that mix large offsets with small scales.
struct Cofactors {
  double inv[16];
  double det;
};

Cofactors Expand(const Matrix4x4& mat) {
  double a[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) a[i * 4 + j] = mat.m[i][j];
  Cofactors c{};
  // Filled as the transposed cofactor matrix, so dividing by the determinant is all that inverse()
  // has left to do.
  double* inv = c.inv;
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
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
  // First row of the matrix times first column of inv, reusing cofactors already computed.
  c.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  return c;
}

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>(Expand(*this).det); }

Matrix4x4 Matrix4x4::inverse() const {
  const Cofactors c = Expand(*this);
  // Compares with exactly zero: a scale of 0.001 on each axis gives a determinant near 1e-9 and is
  // still inverted.
  if (c.det == 0.0 || !std::isfinite(c.det)) return zero();
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.m[i / 4][i % 4] = static_cast<float>(c.inv[i] / c.det);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector3 v = MultiplyPoint3x4(p);
  const float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
  // With w at 0 there is no finite point, so the undivided vector is returned.
  return w != 0.0f ? v / w : v;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = Y * X * Z. Read the rotation matrix entries.
  Quaternion q = normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the value just past 1, where asin would return NaN.
  sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Only at a pitch within a tenth of a degree of straight up or down are the
  // atan2 terms below (scaled by cos X) too small to trust in single precision.
  if (std::fabs(sinX) > 0.999999f) {
    // Gimbal lock: put all the remaining turn into Y.
    ex = std::copysign(90.0f, sinX);
    // Uses the first matrix column, which does not shrink with cos X. Euler (90, 30, 10) comes
    // back as (90, 20, 0), the same rotation.
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    // Both arguments carry the same positive factor cos X, which cancels in atan2.
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  // -10 becomes 350. A tiny negative angle rounds up to 360 when wrapped, so that case is turned
  // into 0.
  auto wrap = [](float a) {
    a = Mathf::Repeat(a, 360.0f);
    return a >= 360.0f ? 0.0f : a;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
