/*
 * Provides plain values that are copied freely and compared exactly, with no tolerance. Vectors
 * carry positions and scales, a quaternion carries rotation, and Mat4 joins the three through
 * Compose. Default construction gives neutral values: zero vectors, white, and the identity for
 * Quat and Mat4. Functions that take or return an angle use degrees and convert with the two
 * constants, while the trigonometry inside works in radians.
 */
#pragma once
// Small value types for positions, rotations and colours. Angles at interfaces are degrees.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadPerDeg = kPi / 180.0f;
constexpr float kDegPerRad = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected, with z = 0. The way back is
  // explicit, through xy().
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // A vector too short to have a usable direction gives zero instead of NaN or infinity, so the
  // result is not guaranteed to have length 1.
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};

// Multiplies component by component, unlike Dot, which sums the products into one number.
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: swapping the arguments flips the sign. Right × Up gives Forward, (1, 0, 0) × (0,
// 1, 0) = (0, 0, 1).
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
// t is not clamped, so values outside 0..1 extrapolate: Lerp(10, 20, 1.5) is 25. Pass t through
// Clamp01 first where overshoot is unwanted.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// NaN fails both comparisons and passes through unchanged.
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // 0xRRGGBB or 0xRRGGBBAA (when `withAlpha`).
  static constexpr Color Hex(unsigned v, bool withAlpha = false) {
    // The flag decides how the digits are read, since the number alone cannot tell. 0xFF8000
    // without it gives (1, 0.502, 0) and alpha 1; 0xFF800080 with it gives the same colour and
    // alpha 0.502.
    if (withAlpha)
      return {((v >> 24) & 255) / 255.f, ((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f,
              (v & 255) / 255.f};
    return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1};
  }
  // Tints channel by channel, alpha included; white leaves the other colour unchanged.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Transparent() { return {0, 0, 0, 0}; }
};
constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A rotation stored as the vector part x, y, z and the scalar part w. Rotating a vector and
// Inverse rely on unit length, which the four-float constructor does not enforce.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  // Rotation applied Z first, then X, then Y (degrees), the usual order for a yaw-pitch-roll
  // camera and for "Euler angles" read back from a transform.
  static Quat FromAngles(Vec3 degrees);
  static Quat FromAngles(float x, float y, float z) { return FromAngles(Vec3{x, y, z}); }
  static Quat FromAxisAngle(float degrees, Vec3 axis);
  // Euler angles in degrees, each in [0, 360).
  Vec3 ToAngles() const;
  // a * b rotates by b first and then by a, so the order of the factors matters. Rounding builds
  // up over long chains of products; Normalized restores unit length.
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const;
  // Only negates the vector part, which undoes the rotation for a unit quaternion; no division by
  // the squared length is made.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  // Compares components, so q and -q are unequal although they rotate alike. Angle is the test for
  // equal rotations.
  constexpr bool operator==(const Quat&) const = default;
};
float Dot(const Quat& a, const Quat& b);
// Turns from a to b at a constant rate along the shorter arc. At t = 1 the result can be -b, which
// is the same rotation. t is not clamped.
Quat Slerp(Quat a, Quat b, float t);
// Angle between two rotations in degrees.
float Angle(const Quat& a, const Quat& b);

// Column-major 4×4 matrix (m[col][row]).
struct Mat4 {
  // Each inner group is a column, not a row, so m[3] holds the translation. The 16 floats lie
  // together in that order, which Inverse relies on when it walks them as a flat array.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 Identity() { return {}; }
  static Mat4 Compose(Vec3 t, const Quat& r, Vec3 s);
  static Mat4 Translation(Vec3 t);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  Mat4 operator*(const Mat4& o) const;
  Vec3 ProjectPoint(Vec3 p) const;       // with perspective divide
  Vec3 ApplyToPoint(Vec3 p) const;    // affine
  Vec3 ApplyToVector(Vec3 v) const;
  // Homogeneous transform: returns (x, y, z) and writes w.
  Vec3 ApplyHomogeneous(Vec3 p, float& w) const;
  Mat4 Inverse() const;
  Vec3 translation() const { return {m[3][0], m[3][1], m[3][2]}; }
};

// x and y are the corner with the lowest coordinates, and y grows towards top().
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float right() const { return x + width; }
  constexpr float top() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vec2 size() const { return {width, height}; }
  // All four edges count as inside, so a point on a shared edge lies in both neighbours: (10, 5)
  // is in Rect(0, 0, 10, 10) and in Rect(10, 0, 10, 10). A negative width or height contains
  // nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
