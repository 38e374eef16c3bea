#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/ui/BoxTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GlobalValues.h"
#include "game/ui/gameplay/CoinAnimation.h"
#include "game/ui/gameplay/CoinWalletTemplate.h"
#include "game/ui/gameplay/CoinsManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Pixels.h"

using namespace loom;

namespace {

class CoinFlightTest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Scenes::Register("A", [this] {
      BuildCoinsManager(nullptr);
      screen = engine::Node::CreateWith<engine::BoxTransform>("Screen");
      screen->Add<engine::Canvas>();
      parts = BuildCoinLabel(screen, {0.5f, 1}, {-200, -140});
      flight = BuildCoinFlight(screen, parts.icon, {0, -300}, 5);
    });
    engine::Scenes::LoadNow("A");
    CoinsManager::instance->SetCoinText(parts.text);
    engine::Loop::Step();
  }
  // The coins are built hidden, so their own fields fill in at their first showing.
  static engine::Vec2 Anchored(Coin* c) {
    return c->Get<engine::BoxTransform>()->anchoredPosition();
  }

  engine::Node* screen = nullptr;
  CoinLabelParts parts;
  CoinAnimation* flight = nullptr;
};

TEST_F(CoinFlightTest, CoinsLeaveInTurnLandOnTheTargetAndReturnToRest) {
  std::vector<engine::Vec2> rest;
  for (auto& c : flight->coins) rest.push_back(Anchored(c.get()));
  const engine::Vec3 targetRest = parts.icon->transform().localPosition();
  const engine::Vec3 target = parts.icon->transform().position();

  flight->animateCoins();
  EXPECT_TRUE(flight->animInProgress);
  EXPECT_TRUE(flight->startParticles->playing());
  for (auto& c : flight->coins) EXPECT_TRUE(c->node()->shown());
  flight->animateCoins();  // ignored while one runs

  // Coin k leaves 0.6 + 0.08 × (k + 1) s after the start.
  engine::Loop::StepSeconds(0.6f + 0.08f * 2 + 0.01f);
  EXPECT_NE(Anchored(flight->coins[0].get()).x, rest[0].x);
  EXPECT_NE(Anchored(flight->coins[1].get()).y, rest[1].y);
  EXPECT_EQ(Anchored(flight->coins[2].get()).x, rest[2].x);
  EXPECT_TRUE(flight->startParticles->emitting());

  engine::Loop::StepSeconds(0.08f * 3);  // the last coin has left
  EXPECT_FALSE(flight->animInProgress);
  EXPECT_FALSE(flight->startParticles->emitting());

  // Coin 0 lands after its two legs (2 × duration): on the target, picture off, flash on.
  Coin* first = flight->coins[0].get();
  const float landed = 0.6f + 0.08f + 2 * first->duration;
  engine::Loop::StepSeconds(landed - (0.6f + 0.08f * 5 + 0.01f) + 0.03f);
  EXPECT_FALSE(first->_coinIconImage->enabled());
  EXPECT_TRUE(first->node()->child(0)->shown());
  const engine::Vec3 at = first->transform().position();
  EXPECT_NEAR(at.x, target.x, 1.0f);
  EXPECT_NEAR(at.y, target.y, 1.0f);
  EXPECT_TRUE(engine::IsTweening(&parts.icon->transform()));  // the target shakes

  engine::Loop::StepSeconds(2.0f);
  for (std::size_t k = 0; k < flight->coins.size(); ++k) {
    Coin* c = flight->coins[k].get();
    EXPECT_FALSE(c->node()->shown());
    EXPECT_NEAR(Anchored(c).x, rest[k].x, 1e-3f);
    EXPECT_NEAR(Anchored(c).y, rest[k].y, 1e-3f);
    EXPECT_FLOAT_EQ(c->transform().localScale().x, Coin::kRestScale);
    EXPECT_TRUE(c->_coinIconImage->enabled());
    EXPECT_FALSE(c->node()->child(0)->shown());
  }
  const engine::Vec3 targetNow = parts.icon->transform().localPosition();
  EXPECT_NEAR(targetNow.y, targetRest.y, 1e-3f);  // the shake ends where it began

  flight->animateCoins();  // and a new flight may start
  EXPECT_TRUE(flight->animInProgress);
}

TEST_F(CoinFlightTest, HidingAFlightMidwayDoesNotLockOutTheNextOne) {
  flight->animateCoins();
  engine::Loop::StepSeconds(0.3f);
  flight->node()->SetShown(false);
  engine::Loop::Step();
  flight->node()->SetShown(true);
  flight->animateCoins();
  engine::Loop::StepSeconds(0.6f + 0.08f + 0.02f);
  EXPECT_TRUE(engine::IsTweening(flight->coins[0].get()));
}

// A headless frame of the label counting with coins in the air and the burst out, checked by
// its pixels; written to $LOOM_SCREENSHOT_DIR for a look.
TEST_F(CoinFlightTest, ScreenshotMidCountWithCoinsFlying) {
  ASSERT_TRUE(engine::Graphics::OpenOffscreen());
  engine::Graphics::Install();
  engine::Node* bg = engine::ui::Fill("Backdrop", screen);
  bg->Add<engine::Image>()->SetColor(engine::Color::Hex(0x3B2A6E));
  bg->transform().MoveToIndex(0);
  engine::Loop::Step();

  CoinsManager::instance->AddCoins(250);
  engine::Loop::StepSeconds(0.85f);
  flight->animateCoins();
  engine::Loop::StepSeconds(1.0f);  // the count is half-way; the coins trail along the path
  const int shown = std::stoi(parts.text->text());
  EXPECT_GT(shown, 150);
  EXPECT_LT(shown, 400);

  auto img = engine::Graphics::Capture();
  ASSERT_TRUE(img);
  if (const char* dir = std::getenv("LOOM_SCREENSHOT_DIR"))
    engine::Png::Save(*img, std::filesystem::path(dir) / "coins-midcount.png");

  // The backdrop around; the label's coin icon and every coin in the air drawn in gold at
  // their centres.
  EXPECT_TRUE(loomtest::Near(loomtest::PixelAt(*img, 540, 300), engine::Color::Hex(0x3B2A6E)));
  const engine::Color gold = engine::Color::Hex(0xFFC83A);
  auto centre = [&](engine::Node* n) {
    auto c = n->transformAs<engine::BoxTransform>()->worldCorners();
    return loomtest::PixelAt(*img, static_cast<int>((c[0].x + c[2].x) / 2), static_cast<int>((c[0].y + c[2].y) / 2));
  };
  EXPECT_TRUE(loomtest::SameHue(centre(parts.icon->node()), gold, 0.25f));
  int flying = 0;
  for (auto& coin : flight->coins)
    if (coin && coin->node()->shownInTree()) {
      EXPECT_TRUE(loomtest::SameHue(centre(coin->node()), gold, 0.25f)) << "coin " << flying;
      ++flying;
    }
  EXPECT_GT(flying, 0);
}

}  // namespace
