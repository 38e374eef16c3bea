/*
 * Drives a particle effect by hand through Advance, so each test decides the exact time steps and
 * can predict the particle count. Emission ends with the cycle, but the effect stays busy until
 * the last particle has outlived its lifetime. The last test draws in screen space and reads the
 * resulting draw list.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"

using namespace engine;

namespace {
class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { fx = Node::Create("FX")->Add<ParticleEffect>(); }
  ParticleEffect* fx = nullptr;
};
}  // namespace

TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenStops) {
  ParticleSettings s;
  s.looping = false;
  s.duration = 0.5f;
  s.rate = 0;
  // 12 particles at time 0, then 5 at 0.2 and 5 more 0.1 later: 22 in all.
  s.bursts = {{0, 12, 1, 0}, {0.2f, 5, 2, 0.1f}};
  s.lifetime = {1.0f};
  fx->SetSettings(s);
  fx->Play();
  fx->Advance(0.01f);
  EXPECT_EQ(fx->count(), 12);
  fx->Advance(0.3f);  // t = 0.31: the second burst's two cycles (0.2 and 0.3)
  EXPECT_EQ(fx->count(), 22);
  EXPECT_TRUE(fx->playing());
  fx->Advance(0.3f);  // the cycle ended: no more emission
  EXPECT_FALSE(fx->emitting());
  EXPECT_EQ(fx->count(), 22);
  // At t = 1.06 the 12 from the start are older than 1, while the 10 born around 0.2 and 0.3
  // remain.
  fx->Advance(0.45f);  // the first burst is past its lifetime, the later ones are not
  EXPECT_EQ(fx->count(), 10);
  EXPECT_TRUE(fx->busy());
  fx->Advance(0.3f);
  EXPECT_FALSE(fx->busy());
  EXPECT_FALSE(fx->playing());
}

TEST_F(ParticleTest, RateGravityAndTheEndOfACycle) {
  ParticleSettings s;
  s.looping = false;
  s.duration = 1;
  s.rate = 20;
  s.lifetime = {0.25f};
  s.speed = {0};
  s.gravity = {0, -10, 0};
  fx->SetSettings(s);
  fx->Play();
  // Ten steps of 0.1 use up the one-second cycle.
  for (int i = 0; i < 10; ++i) fx->Advance(0.1f);
  EXPECT_FALSE(fx->emitting());
  fx->Advance(0.0f);
  // Particles fall under gravity from the emitter.
  for (const auto& p : fx->particles()) EXPECT_LT(p.position.y, 0.0f + 1e-6f);
  // Longer than the 0.25 lifetime, so even the last particle emitted is gone.
  fx->Advance(0.3f);
  EXPECT_EQ(fx->count(), 0);
  EXPECT_FALSE(fx->busy());
  EXPECT_FALSE(fx->playing());
}

TEST_F(ParticleTest, LoopingRestartsBurstsAndStopClears) {
  ParticleSettings s;
  s.duration = 0.5f;
  s.rate = 0;
  s.bursts = {{0, 4, 1, 0}};
  s.lifetime = {10};
  // Bursts of 4 give 4, 8, then 10 instead of 12; the lifetime of 10 keeps any from expiring
  // meanwhile.
  s.capacity = 10;
  fx->SetSettings(s);
  fx->Play();
  fx->Advance(0.01f);
  fx->Advance(0.5f);  // wraps: a second burst
  EXPECT_EQ(fx->count(), 8);
  fx->Advance(0.5f);  // a third, capped by capacity
  EXPECT_EQ(fx->count(), 10);
  fx->Stop(true);
  EXPECT_EQ(fx->count(), 0);
  EXPECT_FALSE(fx->playing());
}

TEST_F(ParticleTest, ScreenSpaceDrawUsesTheCurrentTexture) {
  fx->SetScreenSpace(true);
  fx->node()->transform().SetPosition({100, 200, 0});
  ParticleSettings s;
  s.size = {20};
  s.speed = {0};
  fx->SetSettings(s);
  fx->EmitBurst(3);
  auto a = Texture::Create(4, 4), b = Texture::Create(4, 4);
  fx->SetTexture(a);
  DrawList list;
  fx->DrawScreen(list);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].texture, a.get());
  EXPECT_EQ(list.triangleCount(), 6u);
  // Quads are centred on the emitter, in pixels.
  EXPECT_NEAR(list.vertices()[0].x, 90, 1e-3f);
  // Half the size of 20 is taken off the emitter position: 100 - 10 and 200 - 10.
  EXPECT_NEAR(list.vertices()[0].y, 190, 1e-3f);
  fx->SetTexture(b);
  // Without this, command 0 would still be the one drawn with the first texture.
  list.Clear();
  fx->DrawScreen(list);
  EXPECT_EQ(list.commands()[0].texture, b.get());
}
