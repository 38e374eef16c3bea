/*
 * Implements the rotation and matrix arithmetic that is too long for the header. Quaternions are
 * built from degrees through half angles, multiplied so that the right-hand factor acts first, and
 * turned back into angles by reading terms of the matching rotation matrix. Matrices are
 * column-major and act on column vectors, so a translation sits in m[3]. Degenerate input to
 * normalizing or inverting gives the identity instead of a division by almost zero.
 */
#include "engine/core/Math.h"

namespace engine {

Quat Quat::FromAngles(Vec3 d) {
  float hx = d.x * kRadPerDeg * 0.5f, hy = d.y * kRadPerDeg * 0.5f, hz = d.z * kRadPerDeg * 0.5f;
  Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts first, which gives Z, then X, then Y. Angles (0, 90, 0) have a half
  // angle of 45 degrees and give about (0, 0.707, 0, 0.707).
  return qy * qx * qz;
}

Quat Quat::FromAxisAngle(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float h = degrees * kRadPerDeg * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

namespace {
float Wrap360(float deg) {
  // fmod keeps the sign of its input, so -90 stays -90 and the next step lifts it to 270.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Values that round to 360 read as 0 so callers always see [0, 360).
  if (r >= 359.9995f) r = 0;
  return r;
}
}  // namespace

Vec3 Quat::ToAngles() const {
  // Inverse of FromAngles(): R = Ry * Rx * Rz.
  Quat q = Normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // With X near ±90 degrees, Y and Z turn about the same line and only their combination can be
  // recovered. Z is set to 0 and Y takes the whole turn: angles (90, 30, 10) read back as (90, 20,
  // 0). The threshold makes X within about 0.8 degrees of the pole read as exactly 90 or 270.
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(kPi / 2, sinX);
    ey = 2.0f * std::atan2(q.y, q.w);
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(ex * kDegPerRad), Wrap360(ey * kDegPerRad), Wrap360(ez * kDegPerRad)};
}

// Rotates without building a matrix, as v + 2w(u × v) + 2u × (u × v), which holds only for a unit
// quaternion. A 90 degree turn about Y takes (0, 0, 1) to (1, 0, 0): t is (1.414, 0, 0), t * w
// adds (1, 0, 0) and the last term cancels z.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return {};
  return {x / l, y / l, z / l, w / l};
}

float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat Slerp(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  // q and -q are the same rotation, so flipping one of them when the dot product is negative makes
  // the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) approaches 0 and the weights below would divide by it. A
  // straight blend, brought back to unit length, is close enough there.
  if (d > 0.9995f) {
    return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}
        .Normalized();
  }
  float th = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Angle(const Quat& a, const Quat& b) {
  // The absolute value makes q and -q count as the same rotation. Rounding can push the dot
  // product just above 1, where acos would return NaN, hence the cap.
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kDegPerRad;
}

Mat4 Mat4::Compose(Vec3 t, const Quat& r, Vec3 s) {
  Mat4 out;
  // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
  // moved by t.
  Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
  out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
  out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
  out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
  out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
  return out;
}

Mat4 Mat4::Translation(Vec3 t) { return Compose(t, Quat{}, Vec3::One()); }

// Maps the box to -1..1 on each axis for a view looking down -z: z = -n lands on -1 and z = -f on
// 1. Opposite bounds must differ, or the divisions are by zero.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.m[0][0] = 2 / (r - l);
  o.m[1][1] = 2 / (t - b);
  o.m[2][2] = -2 / (f - n);
  o.m[3][0] = -(r + l) / (r - l);
  o.m[3][1] = -(t + b) / (t - b);
  o.m[3][2] = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
  Mat4 o;
  // A larger field of view gives a smaller factor: 90 degrees gives k = 1, so at distance 1 the
  // visible half height is 1.
  float k = 1.0f / std::tan(fovY * kRadPerDeg / 2);
  o.m[0][0] = k / aspect;
  o.m[1][1] = k;
  o.m[2][2] = (f + n) / (n - f);
  // Makes w equal to -z, the distance in front of the viewer, for the later divide. The matrix
  // starts as the identity, so m[3][3] must also be cleared or w would be off by 1.
  o.m[2][3] = -1;
  o.m[3][2] = 2 * f * n / (n - f);
  o.m[3][3] = 0;
  return o;
}

// The product applies o first and this matrix second, so a parent's matrix goes on the left of its
// child's.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

Vec3 Mat4::ApplyHomogeneous(Vec3 p, float& w) const {
  Vec3 r{m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
         m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
         m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
  w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
  return r;
}

Vec3 Mat4::ProjectPoint(Vec3 p) const {
  float w;
  Vec3 r = ApplyHomogeneous(p, w);
  // A point whose w is almost 0 has no finite projection and comes back undivided.
  return std::fabs(w) > 1e-12f ? r / w : r;
}

// Leaves w out, so the result is right only for matrices whose bottom row is 0, 0, 0, 1; use
// ProjectPoint for a perspective matrix.
Vec3 Mat4::ApplyToPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, as suits directions and offsets. Scale still applies, so a
// unit vector may not stay unit length.
Vec3 Mat4::ApplyToVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Inverse() const {
  // Cofactor expansion on the flat array (column-major).
  const float* a = &m[0][0];
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 out;
  // A singular matrix, such as one composed with a zero scale on one axis, has no inverse; the
  // identity is returned, and the caller gets no other sign of it.
  if (std::fabs(det) < 1e-20f) return out;
  float* o = &out.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
  return out;
}

}  // namespace engine
