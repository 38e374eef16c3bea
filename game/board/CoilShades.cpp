/*
 * Converts colours between gamma-encoded sRGB and OKLab, and derives a closed coil's shade there.
 * Closed goes through ToOklab, scales the three coordinates and comes back through FromOklab,
 * which clamps each channel to 0 to 1.
 */
#include "game/board/CoilShades.h"

#include <algorithm>
#include <cmath>

namespace loom {

namespace {

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToGamma(float c) {
  c = std::clamp(c, 0.f, 1.f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

}  // namespace

float Oklab::Chroma() const { return std::sqrt(a * a + b * b); }

float Oklab::HueDegrees() const {
  const float h = std::atan2(b, a) * 180.f / engine::kPi;
  // atan2 gives -180 to 180, so -90 becomes 270.
  return h < 0 ? h + 360 : h;
}

Oklab CoilShades::ToOklab(engine::Color c) {
  const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
  const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
  const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

engine::Color CoilShades::FromOklab(Oklab p, float alpha) {
  const float l = p.L + 0.3963377774f * p.a + 0.2158037573f * p.b;
  const float m = p.L - 0.1055613458f * p.a - 0.0638541728f * p.b;
  const float s = p.L - 0.0894841775f * p.a - 1.2914855480f * p.b;
  // Cubing undoes the cube roots taken in ToOklab, before the matrix back to linear RGB.
  const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
  return {ToGamma(4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3),
          ToGamma(-1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3),
          ToGamma(-0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3), alpha};
}

engine::Color CoilShades::Closed(engine::Color open) {
  Oklab lab = ToOklab(open);
  // White has L 1 and becomes 0.8, whose cube 0.512 encodes to about 0.74 in each channel. One
  // shared factor for a and b keeps their ratio, and with it the hue.
  lab.L *= kClosedLightness;
  lab.a *= kClosedChroma;
  lab.b *= kClosedChroma;
  return FromOklab(lab, open.a);
}

}  // namespace loom
