/*
 * Builds the wallet's UI in code: the coin picture, the wallet with its burst, a coin label and a
 * coin flight. CoinSprite() feeds the burst, the label and the flying coins, so they share one
 * picture. The builders wire the components together by pointer and child order, which Coin relies
 * on when it lands and resets.
 */
#include "game/ui/gameplay/CoinWalletTemplate.h"

#include <string>

#include "engine/render/ArtRegistry.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/scenes/SortOrders.h"
#include "game/ui/gameplay/Coin.h"
#include "game/ui/gameplay/CoinAnimation.h"
#include "game/ui/gameplay/CoinsManager.h"

namespace loom {

using namespace engine;

SpritePtr CoinSprite() {
  // A gold disc with a raised rim, an inner groove and a glint, baked once.
  static SpritePtr sprite = [] {
    ShapeStyle disc = ShapeStyle::Gradient(Color::Hex(0xFFE27A), Color::Hex(0xF2A22C));
    disc.outline = 9;
    disc.outlineColor = Color::Hex(0xB8670F);
    disc.gloss = 0.45f;
    disc.bevel = 0.8f;
    disc.bevelWidth = 10;
    // The offsets below centre the smaller layers on this 128 picture: (128 - 84) / 2 = 22 for the
    // ring and (128 - 40) / 2 = 44 for the face. The sparkle sits off centre on purpose of its own
    // offsets, 26 and 18.
    RgbaImage image = ProceduralTextures::Circle(128, disc);
    ShapeStyle groove = ShapeStyle::Gradient(Color::Hex(0xC9771A), Color::Hex(0xFFE9A0));
    ProceduralTextures::DrawOver(image, ProceduralTextures::Ring(84, 6, groove), 22, 22);
    ShapeStyle face = ShapeStyle::Gradient(Color::Hex(0xFFF1A8), Color::Hex(0xF7B53C));
    ProceduralTextures::DrawOver(image, ProceduralTextures::Circle(40, face), 44, 44);
    ProceduralTextures::DrawOver(image, ProceduralTextures::Sparkle(30, Color::White()), 26, 18);
    return Sprite::Create(Texture::FromImage(std::move(image), "coin"));
  }();
  return sprite;
}

namespace {

// With no looping, no autoplay and a rate of 0, this effect emits nothing by itself; whoever holds
// it has to ask for the coins.
ParticleSettings CoinBurst() {
  ParticleSettings s;
  s.looping = false;
  s.autoPlay = false;
  s.rate = 0;
  s.capacity = 240;
  s.lifetime = {0.55f, 1.0f};
  s.speed = {380, 1100};
  s.size = {26, 46};
  s.rotation = {0, 360};
  s.angularVelocity = {-360, 360};
  s.spread = 180;
  s.direction = {0, 1, 0};
  s.radius = 30;
  s.shape = ParticleShape::Circle;
  // Leaving drag aside, a coin thrown straight up at 1100 turns after 1100 / 2400, about 0.46
  // seconds, so it is already falling within its life of 0.55 to 1.
  s.gravity = {0, -2400, 0};
  s.drag = 0.6f;
  s.firstColor = Color::White();
  s.secondColor = Color::Hex(0xFFF0B0);
  // Coins keep nearly full size for 70% of their life, then shrink to nothing while the last
  // quarter also fades them out, so none vanishes abruptly.
  s.sizeByAge = Curve{{0, 1}, {0.7f, 0.9f}, {1, 0}};
  s.colorByAge = Gradient{{0, Color::White()}, {0.75f, Color::White()},
                             {1, Color::White().WithAlpha(0)}};
  return s;
}

ParticleSettings StartSparkles() {
  ParticleSettings s;
  s.looping = true;
  s.autoPlay = false;
  // At 40 a second and lives of at most 0.6 seconds, no more than about 24 sparkles are alive
  // together.
  s.rate = 40;
  s.lifetime = {0.3f, 0.6f};
  s.speed = {60, 220};
  s.size = {40, 90};
  s.angularVelocity = {-180, 180};
  s.spread = 180;
  s.shape = ParticleShape::Circle;
  s.radius = 60;
  s.firstColor = Color::Hex(0xFFF6C8);
  s.secondColor = Color::Hex(0xFFD45A);
  s.sizeByAge = Curve{{0, 0.4f}, {0.3f, 1}, {1, 0}};
  s.blend = BlendMode::Additive;
  return s;
}

}  // namespace

Node* BuildCoinsManager(Node* parent) {
  Node* root = Node::CreateWith<BoxTransform>("CoinsManager", parent);
  root->Add<Canvas>()->SetDrawOrder(SortOrders::kNavigator + 10);
  Node* burst = ui::Rect("CoinsParticles", root, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* fx = burst->Add<ParticleEffect>();
  fx->SetSettings(CoinBurst());
  fx->SetScreenSpace(true);
  fx->SetTexture(CoinSprite()->texture());
  auto* wallet = root->Add<CoinsManager>();
  // The wallet gets its burst by pointer, so the effect has to exist before this assignment.
  wallet->_coinsParticles = fx;
  return root;
}

CoinLabelParts BuildCoinLabel(Node* parent, Vec2 anchor, Vec2 pos) {
  CoinLabelParts parts;
  parts.root = ui::Rect("CoinLabel", parent, anchor, pos, {300, 96});
  ShapeStyle pill = ShapeStyle::Gradient(Color::Hex(0x4A3A78), Color::Hex(0x2C2150));
  pill.outline = 4;
  pill.outlineColor = Color::Hex(0xA48CEB);
  pill.gloss = 0.3f;
  ui::NineSliced(ui::Fill("Pill", parts.root), UiShapes::RoundedRect(48, pill));
  // At 112 units the icon is taller than the 96-unit pill and stands out above and below it.
  Node* icon = ui::Rect("CoinIcon", parts.root, {0, 0.5f}, {30, 0}, {112, 112});
  icon->Add<Image>()->SetSprite(CoinSprite());
  parts.icon = icon->Get<BoxTransform>();
  parts.text = ui::Label(parts.root, "CoinText", "0", 56, Color::White(), {40, 0}, {200, 90});
  ui::Outlined(parts.text, Color::Hex(0x1E1438), 4);
  return parts;
}

CoinAnimation* BuildCoinFlight(Node* canvasRoot, BoxTransform* target, Vec2 from, int count) {
  Node* flightNode = ui::Rect("CoinFlight", canvasRoot, {0.5f, 0.5f}, from, {10, 10});
  auto* flight = flightNode->Add<CoinAnimation>();
  auto* sparkles = flightNode->Add<ParticleEffect>();
  sparkles->SetSettings(StartSparkles());
  sparkles->SetScreenSpace(true);
  sparkles->SetTexture(ArtRegistry::SparkleTexture());
  flight->startParticles = sparkles;

  // A lifted middle way-point gives the path its arc.
  Node* mid = ui::Rect("WayPoint", canvasRoot, {0.5f, 0.5f}, {from.x - 120, from.y + 380}, {10, 10});
  Canvas* canvas = canvasRoot->GetAbove<Canvas>(true);
  // Offsets repeat every nine coins: k = 0 rests at (-70, -60) from `from`, k = 4 at (0, 0), k = 8
  // at (70, 60), and k = 9 lands on the place of k = 0 again.
  for (int k = 0; k < count; ++k) {
    // Spread the resting coins a little so the gather reads as a pile.
    Vec2 rest{from.x + static_cast<float>((k % 3) - 1) * 70.f,
              from.y + static_cast<float>((k / 3) % 3 - 1) * 60.f};
    // The 800-unit rect is drawn at the rest scale of 0.12, so it shows as 96 units, and at the
    // landing scale of 0.055 as 44.
    Node* c = ui::Rect("Coin" + std::to_string(k), canvasRoot, {0.5f, 0.5f}, rest, {800, 800});
    c->Add<Image>()->SetSprite(CoinSprite());
    c->transform().SetLocalScale(Vec3{Coin::kRestScale, Coin::kRestScale, Coin::kRestScale});
    // The landing flash: the coin's first child.
    Node* flash = ui::Fill("Landing", c);
    // Coin::Landed() shows child 0, so nothing may be added to the coin before this node.
    flash->Add<Image>()->SetSprite(UiShapes::Glow(Color::Hex(0xFFF2B0)));
    flash->SetShown(false);
    auto* coin = c->Add<Coin>();
    coin->points = {mid->Get<BoxTransform>(), target};
    coin->duration = 0.32f;
    coin->canvas = canvas;
    flight->coins.push_back(coin);
    // Coins wait hidden, the same state Coin's reset leaves them in after a flight.
    c->SetShown(false);
  }
  return flight;
}

}  // namespace loom
