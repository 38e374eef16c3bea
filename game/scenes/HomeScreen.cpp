#include "game/scenes/HomeScreen.h"

#include <string>
#include <tuple>

#include "engine/ui/Canvas.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/core/GlobalValues.h"
#include "game/home/GenericUI.h"
#include "game/home/GoLoading.h"
#include "game/home/HomeUI.h"
#include "game/home/LevelScroller.h"
#include "game/scenes/LevelPathTemplate.h"
#include "game/scenes/PanelChrome.h"
#include "game/scenes/SortOrders.h"

namespace loom {

using namespace engine;

namespace {

Node* Screen(const std::string& name, uint32_t top, uint32_t bottom) {
  Node* root = Node::CreateWith<RectTransform>(name);
  root->Add<Canvas>()->SetDrawOrder(SortOrders::kScene);
  root->Add<GoLoading>();
  Node* bg = ui::Fill("Backdrop", root);
  bg->Add<Image>()->SetTakesTaps(false);
  bg->Add<GradientEffect>()->SetColors(Color::Hex(top), Color::Hex(bottom));
  for (auto [x, y, s, c] : {std::tuple{-380.f, 700.f, 900.f, 0xFFFFFF},
                            std::tuple{420.f, -200.f, 1000.f, 0xFFC7E8},
                            std::tuple{-300.f, -700.f, 800.f, 0x9FE8FF}}) {
    Node* g = ui::Rect("Glow", bg, {0.5f, 0.5f}, {x, y}, {s, s});
    Image* glow = g->Add<Image>();
    glow->SetSprite(UiShapes::Glow(Color::Hex(c).WithAlpha(0.35f)));
    glow->SetTakesTaps(false);
  }
  return root;
}

Image* Decor(Node* node, const SpritePtr& sprite) {
  Image* image = node->Add<Image>();
  image->SetSprite(sprite);
  image->SetTakesTaps(false);
  return image;
}

// A round feature button with its name under it; returns the button node.
Node* FeatureButton(Node* parent, const std::string& name, const std::string& labelKey,
                    Vec2 anchor, Vec2 pos, uint32_t top, uint32_t bottom,
                    std::function<void()> action) {
  Node* button = ui::Rect(name, parent, anchor, pos, {190, 190});
  ShapeStyle face = ShapeStyle::Gradient(Color::Hex(top), Color::Hex(bottom));
  face.outline = 8;
  face.outlineColor = Color::White();
  face.gloss = 0.5f;
  face.bevel = 0.7f;
  button->Add<Image>()->SetSprite(UiShapes::Circle(190, face));
  Node* ring = ui::Rect("Ring", button, {0.5f, 0.5f}, {0, 0}, {110, 110});
  Decor(ring, UiShapes::Ring(110, 12, ShapeStyle::Solid(Color::White().WithAlpha(0.9f))));
  Node* dot = ui::Rect("Dot", button, {0.5f, 0.5f}, {0, 0}, {40, 40});
  Decor(dot, UiShapes::Circle(40, ShapeStyle::Solid(Color::White())));
  Text* label = chrome::Localized(button, "Label", labelKey, 38, Color::White(), {0, -130},
                                  {260, 60}, FontWeight::Black);
  label->SetShrinkToFit(true, 24);
  ui::Outlined(label, Color::Hex(0x3B2170), 5);
  chrome::OnTap(button, std::move(action));
  return button;
}

}  // namespace

Node* BuildHomeScreen() {
  Node* root = Screen("HomeScreen", 0x8FD8FF, 0xB79CF2);
  auto* home = root->Add<HomeUI>();

  Text* title = ui::Label(root, "Title", "Loomlight", 110, Color::White(), {0, 700}, {900, 160},
                          FontWeight::Black);
  ui::Outlined(title, Color::Hex(0x5A2E8C), 8);

  home->levelScroller = BuildLevelPath(root);

  Node* settings = ui::Rect("SettingsButton", root, {0, 1}, {110, -110}, {120, 120});
  ShapeStyle gear = ShapeStyle::Gradient(Color::Hex(0xA98BF5), Color::Hex(0x6A4BD0));
  gear.outline = 6;
  gear.outlineColor = Color::White();
  gear.gloss = 0.4f;
  settings->Add<Image>()->SetSprite(UiShapes::Circle(120, gear));
  Node* cog = ui::Rect("Cog", settings, {0.5f, 0.5f}, {0, 0}, {70, 70});
  Decor(cog, UiShapes::Ring(70, 18, ShapeStyle::Solid(Color::White())));
  chrome::OnTap(settings, [] { if (HomeUI::instance) HomeUI::instance->openSettingsPanel(); });

  Node* spin = FeatureButton(root, "SpinButton", "Spin Wheel", {0, 0.5f}, {150, 330}, 0xFF8FA3,
                             0xE0456A, [] { if (HomeUI::instance) HomeUI::instance->openSpinPanel(); });
  Node* spinPill = ui::Rect("SpinProgress", spin, {0.5f, 0}, {0, 10}, {150, 54});
  ShapeStyle pill = ShapeStyle::Gradient(Color::Hex(0x4A3A78), Color::Hex(0x2C2150));
  pill.outline = 3;
  pill.outlineColor = Color::White();
  ui::NineSliced(spinPill, UiShapes::RoundedRect(27, pill))->SetTakesTaps(false);
  home->spinIconTxt = ui::Label(spinPill, "SpinIconText", "0 / 5", 34, Color::White(), {0, 2},
                                {140, 50});
  home->spinWheelSign = chrome::BuildSign(spin, "SpinWheelSign", {-20, -20});

  Node* challenge = FeatureButton(root, "ChallengeButton", "Challenges", {0, 0.5f}, {150, 30},
                                  0xC59BFF, 0x7E4AD9,
                                  [] { if (HomeUI::instance) HomeUI::instance->openChallengePanel(); });
  home->challengeSign = chrome::BuildSign(challenge, "ChallengeSign", {-20, -20});

  Node* hourly = FeatureButton(root, "HourlyRewardButton", "Free Reward", {1, 0.5f}, {-150, 330},
                               0x7EE8C8, 0x25A88A,
                               [] { if (HomeUI::instance) HomeUI::instance->openHourlyRewardPanel(); });
  home->hourlyRewardSign = chrome::BuildSign(hourly, "HourlyRewardSign", {-20, -20});

  FeatureButton(root, "ShopButton", "Shop", {1, 0.5f}, {-150, 30}, 0x8FD0FF, 0x3A86E0,
                [] { if (HomeUI::instance) HomeUI::instance->openShopPanel(); });

  // The bottom bar grows by the banner's height when a banner shows.
  Node* buttonsBG = ui::Rect("HomeButtonsBG", root, {0.5f, 0}, {0, 0}, {1080, 300});
  buttonsBG->Get<RectTransform>()->SetAnchors({0, 0}, {1, 0});
  buttonsBG->Get<RectTransform>()->SetPivot({0.5f, 0});
  buttonsBG->Get<RectTransform>()->SetSizeOffset({0, 300});
  buttonsBG->Get<RectTransform>()->SetAnchoredPosition({0, 0});
  ShapeStyle rim = ShapeStyle::Gradient(Color::Hex(0xD9CCFF), Color::Hex(0xB3A0F0));
  ui::NineSliced(buttonsBG, UiShapes::RoundedRect(60, rim))->SetTakesTaps(false);
  Node* bottom = ui::Rect("BottomBG", root, {0.5f, 0}, {0, 0}, {1080, 250});
  bottom->Get<RectTransform>()->SetAnchors({0, 0}, {1, 0});
  bottom->Get<RectTransform>()->SetPivot({0.5f, 0});
  bottom->Get<RectTransform>()->SetSizeOffset({0, 250});
  bottom->Get<RectTransform>()->SetAnchoredPosition({0, 0});
  ShapeStyle bar = ShapeStyle::Gradient(Color::Hex(0x6A4BD0), Color::Hex(0x3E2A8C));
  bar.gloss = 0.2f;
  ui::NineSliced(bottom, UiShapes::RoundedRect(60, bar));
  home->homeBtnBG = buttonsBG->Get<RectTransform>();
  home->bottomBG = bottom->Get<RectTransform>();

  chrome::BuildPill(bottom, "PlayButton", "Play", {0.5f, 1}, {0, -20}, {480, 170},
                    chrome::PillLook::Green,
                    [] { if (HomeUI::instance) HomeUI::instance->OnPlayButtonClicked(); });
  Node* skins = chrome::BuildPill(bottom, "SkinsButton", "Skins", {0, 1}, {140, -40}, {220, 110},
                                  chrome::PillLook::Orange,
                                  [] { if (HomeUI::instance) HomeUI::instance->openSkinsPanel(); });
  home->skinsSign = chrome::BuildSign(skins, "SkinsSign", {-10, -10});
  chrome::BuildPill(bottom, "MiniGameButton", "Mini Game", {1, 1}, {-140, -40}, {220, 110},
                    chrome::PillLook::Orange,
                    [] { if (HomeUI::instance) HomeUI::instance->playMiniGame(); });
  return root;
}

Node* BuildGamePlayPlaceholder() {
  Node* root = Screen("GamePlayScreen", 0xFFD9B0, 0xF29EA8);
  Text* level = ui::Label(root, "LevelNumber", std::to_string(GlobalValues::Level()), 260,
                          Color::White(), {0, 200}, {800, 320}, FontWeight::Black);
  ui::Outlined(level, Color::Hex(0xB0506A), 12);
  chrome::Localized(root, "ComingSoon", "Coming Soon", 72, Color::White(), {0, -60}, {900, 110},
                    FontWeight::Black);
  chrome::BuildPill(root, "HomeButton", "Home", {0.5f, 0}, {0, 260}, {420, 160},
                    chrome::PillLook::Violet, [] { GenericUI::loadHome(); });
  return root;
}

}  // namespace loom
