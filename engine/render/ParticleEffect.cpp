/*
 * Simulates short-lived particles on the CPU and writes them out as textured quads. Play resets
 * the cycle clock, and Advance then moves the living particles, removes expired ones and spawns
 * new ones from the rate and the bursts. Spawn draws its random values from rng_ in a fixed order,
 * so the same seed, settings and time steps repeat the same effect. Collect and DrawScreen are two
 * ways out for the same particles, chosen by screenSpace_, and both fill their buffers through
 * WriteQuads.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/RenderQueue.h"

namespace engine {
namespace {
constexpr std::uint32_t kFirstSeed = 0x2545F491u;
std::uint32_t g_seed = kFirstSeed;

std::uint32_t NextSeed() {
  g_seed = g_seed * 1664525u + 1013904223u;
  // The low bit is forced on because a xorshift generator that starts at zero stays at zero.
  return g_seed | 1u;
}

// Any unit vector perpendicular to d.
Vec3 Perpendicular(Vec3 d) {
  // Crossing d with a nearly parallel axis would give a vector close to zero, so x replaces y once
  // d leans steeply along y.
  Vec3 a = std::fabs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  return Cross(d, a).Normalized();
}
}  // namespace

ParticleEffect::ParticleEffect() : rng_(NextSeed()) {}

void ParticleEffect::ResetSeeds() { g_seed = kFirstSeed; }

float ParticleEffect::Random01() {
  // xorshift32
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Enabled() {
  Display::Enabled();
  if (settings_.autoPlay) Play();
}

void ParticleEffect::Update() {
  // After Stop without clear, playing_ is false but the remaining particles still have to age and
  // vanish.
  if (!playing_ && particles_.empty()) return;
  Advance(settings_.unscaledTime ? Time::realDelta() : Time::delta());
}

void ParticleEffect::Play() {
  playing_ = emitting_ = true;
  // The clock starts below zero for the delay. Advance counts emission from 0 up, so a delay of 2
  // gives two seconds without rate emission.
  time_ = -settings_.delay;
  carry_ = 0;
  burstsDone_.assign(settings_.bursts.size(), 0);
}

void ParticleEffect::Stop(bool clear) {
  // Dropping playing_ as well means that the whenDone action in Advance does not run after a
  // manual stop.
  playing_ = emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleEffect::EmitBurst(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEffect::Spawn() {
  // At capacity the request is dropped before a random number is drawn; a negative capacity counts
  // as 0.
  if (static_cast<int>(particles_.size()) >= std::max(settings_.capacity, 0)) return;
  const ParticleSettings& s = settings_;
  Particle p;
  // Start point in the node's space.
  Vec3 offset;
  if (s.shape == ParticleShape::Circle) {
    // The square root spreads points evenly over the area: a draw of 0.25 gives half the radius,
    // and that inner circle holds a quarter of the area.
    float a = 2 * kPi * Random01(), r = s.radius * std::sqrt(Random01());
    offset = {r * std::cos(a), r * std::sin(a), 0};
  } else if (s.shape == ParticleShape::Sphere) {
    Vec3 v;
    // Points of the cube outside the unit ball are redrawn, which keeps the density even
    // throughout the ball.
    do v = {Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
    while (Dot(v, v) > 1);
    offset = v * s.radius;
  }
  // Direction inside the cone.
  Vec3 dir = s.direction.Length() > 1e-6f ? s.direction.Normalized() : Vec3{0, 1, 0};
  float spread = std::clamp(s.spread, 0.0f, 180.0f) * kRadPerDeg;
  if (screenSpace_) {
    // UI effects spread in the screen's plane.
    float base = std::atan2(dir.y, dir.x);
    float a = base + (Random01() * 2 - 1) * spread;
    dir = {std::cos(a), std::sin(a), 0};
  } else if (spread > 0) {
    // Picking the cosine evenly, not the angle, spreads directions evenly over the cone's cap.
    // With spread at 180 degrees cosT runs from 1 down to -1, which covers the whole sphere.
    float cosT = 1 - Random01() * (1 - std::cos(spread));
    float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float phi = 2 * kPi * Random01();
    Vec3 u = Perpendicular(dir), w = Cross(dir, u);
    dir = (dir * cosT + u * (sinT * std::cos(phi)) + w * (sinT * std::sin(phi))).Normalized();
  }
  float speed = RandomIn(s.speed);
  // World particles are converted once, at birth, so they do not follow the node later. Local ones
  // stay in node space and are transformed when drawn.
  if (s.space == ParticleSpace::World) {
    p.position = transform().PointToWorld(offset);
    p.velocity = transform().DirectionToWorld(dir) * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  // The lower bound keeps age / lifetime in WriteQuads from dividing by zero.
  p.lifetime = std::max(1e-3f, RandomIn(s.lifetime));
  p.size = RandomIn(s.size);
  p.rotation = RandomIn(s.rotation);
  p.angularVelocity = RandomIn(s.angularVelocity);
  p.color = Lerp(s.firstColor, s.secondColor, Random01());
  particles_.push_back(p);
}

void ParticleEffect::Advance(float dt) {
  if (dt < 0) dt = 0;
  const ParticleSettings& s = settings_;
  // Age and move what is alive.
  const float keep = std::max(0.0f, 1 - s.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += s.gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  // Expired particles leave before emission, which frees their places under the capacity for new
  // ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float prev = time_;
    time_ += dt;
    // A loop may wrap more than once in a long frame; cap the work.
    for (int guard = 0; guard < 8 && emitting_; ++guard) {
      float from = std::max(prev, 0.0f);
      float to = std::min(time_, std::max(s.duration, 1e-3f));
      if (to > from && s.rate > 0) {
        // carry_ keeps the fraction of a particle between frames: at rate 10 and dt 0.05 it gains
        // 0.5, so one particle appears every second frame. A step across the loop end is split:
        // from 0.8 to 1.3 with duration 1, it first covers 0.2 seconds, then 0.3 in the new cycle.
        carry_ += s.rate * (to - from);
        int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        EmitBurst(n);
      }
      for (std::size_t b = 0; b < s.bursts.size() && b < burstsDone_.size(); ++b) {
        const ParticleBurst& burst = s.bursts[b];
        // Repeat k is due at time + k * interval, and those at or past the cycle's end are
        // skipped. With time 0.2, interval 0.1, 3 cycles and duration 0.35, the burst fires at 0.2
        // and 0.3 but not at 0.4.
        while (burstsDone_[b] < std::max(burst.cycles, 1) &&
               time_ >= burst.time + static_cast<float>(burstsDone_[b]) * burst.interval &&
               burst.time + static_cast<float>(burstsDone_[b]) * burst.interval < std::max(s.duration, 1e-3f)) {
          EmitBurst(burst.count);
          ++burstsDone_[b];
        }
      }
      if (time_ < std::max(s.duration, 1e-3f)) break;
      if (s.looping) {
        time_ -= std::max(s.duration, 1e-3f);
        prev = 0;
        burstsDone_.assign(s.bursts.size(), 0);
        // Landing exactly on the end leaves the new cycle, with its bursts at time 0, to the next
        // Advance.
        if (time_ <= 0) break;
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && playing_ && particles_.empty()) {
    // Cleared first, so the end action runs once per Play.
    playing_ = false;
    if (s.whenDone == ParticleEnd::Hide) node()->SetShown(false);
    else if (s.whenDone == ParticleEnd::Destroy) Destroy(node());
  }
}

void ParticleEffect::WriteQuads(const Mat4& toScreen, float pixelScale, DrawVertex* v,
                                std::uint32_t* idx, std::uint32_t base) const {
  const ParticleSettings& s = settings_;
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    Color c = p.color * s.colorByAge.At(t);
    Color32 col = Color32::From(c);
    float hs = 0.5f * p.size * s.sizeByAge.At(t) * pixelScale;
    Vec3 centre = toScreen.ApplyToPoint(p.position);
    float a = p.rotation * kRadPerDeg;
    // cs and sn already include the half size, so each corner needs only sums of them.
    float cs = std::cos(a) * hs, sn = std::sin(a) * hs;
    // Corners: bottom-left, top-left, top-right, bottom-right, turned by the rotation.
    v[0] = {centre.x - cs + sn, centre.y - sn - cs, 0, 1, col};
    v[1] = {centre.x - cs - sn, centre.y - sn + cs, 0, 0, col};
    v[2] = {centre.x + cs - sn, centre.y + sn + cs, 1, 0, col};
    v[3] = {centre.x + cs + sn, centre.y + sn - cs, 1, 1, col};
    const std::uint32_t q[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) idx[i] = base + q[i];
    v += 4;
    idx += 6;
    base += 4;
  }
}

void ParticleEffect::Collect(RenderQueue& queue) {
  if (screenSpace_ || particles_.empty()) return;
  const Mat4 toScreen = settings_.space == ParticleSpace::World
                            ? queue.worldToScreen()
                            : queue.worldToScreen() * transform().localToWorld();
  float scale = settings_.space == ParticleSpace::Local ? transform().worldScale().x : 1.0f;
  // The node's own position sets one depth for the whole effect; particles are not sorted among
  // themselves.
  float depth = queue.worldToScreen().ApplyToPoint(transform().position()).z;
  if (!queue.InDepthRange(depth)) return;
  const int n = count();
  const Texture* tex = texture_ ? texture_.get() : ArtRegistry::GlowTexture().get();
  auto span = queue.Add(*this, depth, 4 * n, 6 * n, tex, settings_.blend);
  // Indices count from 0 within this span, whereas DrawScreen passes the span's base.
  WriteQuads(toScreen, queue.pixelsPerUnit() * scale, span.vertices, span.indices, 0);
}

void ParticleEffect::DrawScreen(DrawList& list) const {
  if (particles_.empty()) return;
  const Mat4 toScreen = settings_.space == ParticleSpace::World ? Mat4{} : transform().localToWorld();
  float scale = settings_.space == ParticleSpace::Local ? transform().worldScale().x : 1.0f;
  const int n = count();
  const Texture* tex = texture_ ? texture_.get() : ArtRegistry::GlowTexture().get();
  auto span = list.Allocate(4 * n, 6 * n, tex, settings_.blend);
  WriteQuads(toScreen, scale, span.vertices, span.indices, span.base);
}

}  // namespace engine
