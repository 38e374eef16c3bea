#pragma once
// Particles: emitted at a rate and/or in bursts over a cycle of `duration` seconds (looping or
// once), each living a random lifetime with a random start speed inside a cone, pulled by
// gravity, slowed by drag, sized and coloured over its life. Drawn as textured quads facing
// the camera, or, with screenSpace on, among UI elements: the UI calls DrawScreen at the
// element's place (node coordinates are then drawable pixels, so speeds and sizes are pixels).
//
// Cosmetic randomness comes from the effect's own generator (seedable), so particles never
// disturb the game's seeded random sequence.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Curve.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/Gradient.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ParticleShape { Point, Circle, Sphere };
enum class ParticleSpace { World, Local };
enum class ParticleEnd { Keep, Hide, Destroy };

struct ParticleBurst {
  float time = 0;   // seconds into the cycle
  int count = 10;
  int cycles = 1;   // repeats of the burst
  float interval = 0.1f;
};

// A value drawn uniformly between min and max.
struct RandomRange {
  float min = 0, max = 0;
  RandomRange() = default;
  RandomRange(float v) : min(v), max(v) {}
  RandomRange(float a, float b) : min(a), max(b) {}
};

struct ParticleSettings {
  float duration = 1;
  bool looping = true;
  bool autoPlay = true;
  float delay = 0;
  int capacity = 500;
  float rate = 10;  // per second
  std::vector<ParticleBurst> bursts;

  RandomRange lifetime{1};
  RandomRange speed{2};
  RandomRange size{0.25f};
  RandomRange rotation{0};         // degrees
  RandomRange angularVelocity{0};  // degrees per second
  Color firstColor = Color::White();
  Color secondColor = Color::White();  // each particle takes a random blend of the two

  Vec3 direction{0, 1, 0};  // in the node's space
  float spread = 25;        // half-angle of the cone, degrees (180: every way)
  ParticleShape shape = ParticleShape::Point;
  float radius = 0;         // of the circle (x–y plane) or sphere particles start in
  Vec3 gravity{0, 0, 0};    // acceleration in the world (screen pixels for UI effects)
  float drag = 0;           // fraction of speed lost per second

  Curve sizeByAge{1};
  Gradient colorByAge{Color::White()};
  ParticleSpace space = ParticleSpace::World;
  bool unscaledTime = false;  // runs on real time (UI effects while the game is paused)
  BlendMode blend = BlendMode::Alpha;
  ParticleEnd whenDone = ParticleEnd::Keep;
};

class ParticleEffect : public Display {
 public:
  ParticleEffect();
  // Effects made after this draw the same streams as in a fresh process (tests).
  static void ResetSeeds();

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }
  void SetSettings(const ParticleSettings& s) { settings_ = s; }
  // Null: the built-in soft dot. May change at any time.
  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr t) { texture_ = std::move(t); }
  bool screenSpace() const { return screenSpace_; }
  void SetScreenSpace(bool on) { screenSpace_ = on; }
  void SetSeed(std::uint32_t seed) { rng_ = seed ? seed : 0x9E3779B9u; }

  // Starts a cycle from its beginning (particles alive stay).
  void Play();
  // Stops emitting; with `clear` the live particles go too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles now, playing or not.
  void EmitBurst(int count);
  // Emitting, or still showing particles.
  bool playing() const { return playing_; }
  bool emitting() const { return emitting_; }
  bool busy() const { return emitting_ || !particles_.empty(); }
  int count() const { return static_cast<int>(particles_.size()); }

  // Advances by `dt` seconds (Update does this every frame).
  void Advance(float dt);

  void Collect(RenderQueue& queue) override;
  // For UI: appends the particles as screen quads (node coordinates are drawable pixels).
  void DrawScreen(DrawList& list) const;

  struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0, angularVelocity = 0;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void Enabled() override;
  void Update() override;

 private:
  float Random01();
  float RandomIn(const RandomRange& r) { return r.min + (r.max - r.min) * Random01(); }
  void Spawn();
  // Writes 4 vertices and 6 indices (from `base`) per particle: positions through `toScreen`,
  // sizes times `pixelScale`.
  void WriteQuads(const Mat4& toScreen, float pixelScale, DrawVertex* v, std::uint32_t* idx,
                  std::uint32_t base) const;

  ParticleSettings settings_;
  TexturePtr texture_;
  bool screenSpace_ = false;
  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false;
  float time_ = 0, carry_ = 0;
  std::vector<int> burstsDone_;
  std::uint32_t rng_;
};

}  // namespace engine
