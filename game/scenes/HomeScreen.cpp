#include "game/scenes/HomeScreen.h"

#include <string>
#include <tuple>

#include "engine/ui/Canvas.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/SharedTextSize.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/core/GlobalValues.h"
#include "game/shell/GenericUI.h"
#include "game/home/GoLoading.h"
#include "game/home/FeatureUnlock.h"
#include "game/home/HomeUI.h"
#include "game/home/LevelScroller.h"
#include "game/scenes/GalleryPanelContent.h"
#include "game/scenes/LevelPathTemplate.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/PanelChrome.h"
#include "game/shell/SortOrders.h"
#include "game/ui/fx/SafeAreaPanel.h"
#include "game/ui/fx/RotateSelf.h"
#include "game/ui/fx/giftRocker.h"
#include "game/ui/fx/scaleAnimation.h"
#include "game/ui/fx/spiningWheelAni.h"

namespace loom {

using namespace engine;

namespace {

constexpr float kLabelSize = 38;
constexpr float kLabelFloor = 0.7f;
// Feature buttons stand this far in from the screen's sides; their names (kLabelWidth wide)
// keep a margin of (2 × inset − width) / 2 from the edge even when a long word fills the box.
constexpr float kSideInset = 165;
constexpr float kLabelWidth = 300;
// A name's box hangs under its button, clear of the spin count on the button's lower edge.
constexpr float kLabelY = -150;
// The room the screen needs (reference units): a safe area smaller than this shrinks it.
constexpr Vec2 kHomeRoom{900, 1600};
constexpr uint32_t kBarBottom = 0x3E2A8C;
// The fill under the bottom bar: from 100 units inside the safe area down past any strip.
constexpr float kBottomFillTop = 100, kBottomFillHeight = 600;

Node* Screen(const std::string& name, uint32_t top, uint32_t bottom) {
  Node* root = Node::CreateWith<BoxTransform>(name);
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

using chrome::Decor;

// A round feature button with its own icon and its name under it, on up to two lines between
// words (a word stays whole) and never below 70 % of its size; the names share one size.
Node* FeatureButton(Node* parent, const std::string& name, const std::string& labelKey,
                    GameIcons::Icon icon, Vec2 anchor, Vec2 pos, uint32_t top, uint32_t bottom,
                    SharedTextSize* names, std::function<void()> action) {
  Node* button = chrome::BuildIconButton(parent, name, GameIcons::Get(icon), anchor, pos, 190, top,
                                         bottom, std::move(action));
  Text* label = chrome::Localized(button, "Label", labelKey, kLabelSize, Color::White(),
                                  {0, kLabelY}, {kLabelWidth, 100}, FontWeight::Black);
  label->SetWrap(true);
  label->SetKeepWords(true);
  label->SetLineSpacing(0.9f);
  label->SetShrinkToFit(true, kLabelSize * kLabelFloor);
  ui::Outlined(label, Color::Hex(0x3B2170), 5);
  names->Add(label);
  return button;
}

// Relies on the button having a child named "Icon" that carries an Image. Neither lookup is
// checked, so renaming that child in the chrome builders would break this.
Image* IconOf(Node* button) { return button->transform().FindChild("Icon")->node()->Get<Image>(); }

}  // namespace

Node* BuildHomeScreen() {
  Node* screen = Screen("HomeScreen", 0x8FD8FF, 0xB79CF2);
  auto* home = screen->Add<HomeUI>();
  // The backdrop fills the screen; every control stands inside the safe area.
  Node* root = ui::Fill("SafeArea", screen);
  root->Add<SafeAreaPanel>()->Fit(kHomeRoom);
  // Below the safe area the bottom bar's colour runs on to the screen's edge instead of a strip
  // of backdrop under the buttons; it lies under the bar, whose rounded corners stay.
  Node* barFill = ui::Rect("BottomFill", root, {0.5f, 0}, {0, kBottomFillTop}, {1080, kBottomFillHeight});
  barFill->Get<BoxTransform>()->SetAnchors({0, 0}, {1, 0});
  barFill->Get<BoxTransform>()->SetPivot({0.5f, 1});
  barFill->Get<BoxTransform>()->SetSizeOffset({0, kBottomFillHeight});
  barFill->Get<BoxTransform>()->SetAnchoredPosition({0, kBottomFillTop});
  Image* fillImage = barFill->Add<Image>();
  fillImage->SetColor(Color::Hex(kBarBottom));
  fillImage->SetTakesTaps(false);

  // The path first, so the title (held at the top edge on every screen) stands over it.
  home->levelScroller = BuildLevelPath(root);
  Text* title = ui::Label(root, "Title", "Loomlight", 110, Color::White(), {0, -260}, {900, 160},
                          FontWeight::Black);
  title->node()->Get<BoxTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  title->node()->Get<BoxTransform>()->SetAnchoredPosition({0, -260});
  ui::Outlined(title, Color::Hex(0x5A2E8C), 8);

  chrome::BuildIconButton(root, "SettingsButton", GameIcons::Get(GameIcons::Icon::Gear), {0, 1},
                          {110, -110}, 120, 0xA98BF5, 0x6A4BD0,
                          [] { if (HomeUI::instance) HomeUI::instance->openSettingsPanel(); });
  BuildGalleryButton(root);

  // The unlock effect stands behind the feature buttons, moved to the icon it celebrates.
  Node* unlock = ui::Rect("FeatureUnlock", root, {0.5f, 0.5f}, {0, 0}, {10, 10});
  Node* unlockRays = ui::Rect("Rays", unlock, {0.5f, 0.5f}, {0, 0}, {420, 420});
  Decor(unlockRays, GameIcons::Rays(256, Color::Hex(0xFFF2B0).WithAlpha(0.7f)));
  unlockRays->Add<RotateSelf>()->timePerCircle = 8;
  Node* unlockGlow = ui::Rect("Glow", unlock, {0.5f, 0.5f}, {0, 0}, {340, 340});
  Decor(unlockGlow, UiShapes::Glow(Color::Hex(0xFFF2B0).WithAlpha(0.9f)));
  unlock->SetShown(false);
  auto* unlockEffect = unlock->Add<FeatureUnlock>();
  home->featureUnlockScript = unlockEffect;

  auto* names = root->Add<SharedTextSize>();
  Node* spin = FeatureButton(root, "SpinButton", "Spin Wheel", GameIcons::Icon::Wheel, {0, 0.5f},
                             {kSideInset, 330}, 0xFF8FA3, 0xE0456A, names,
                             [] { if (HomeUI::instance) HomeUI::instance->openSpinPanel(); });
  IconOf(spin)->node()->Add<spiningWheelAni>();
  // On the ring's lower edge, clear of the name below.
  Node* spinPill = ui::Rect("SpinProgress", spin, {0.5f, 0}, {0, 20}, {150, 54});
  ShapeStyle pill = ShapeStyle::Gradient(Color::Hex(0x4A3A78), Color::Hex(0x2C2150));
  pill.outline = 3;
  pill.outlineColor = Color::White();
  ui::NineSliced(spinPill, UiShapes::RoundedRect(27, pill))->SetTakesTaps(false);
  home->spinIconTxt = ui::Label(spinPill, "SpinIconText", "0 / 5", 34, Color::White(), {0, 2},
                                {140, 50});
  home->spinWheelSign = chrome::BuildSign(spin, "SpinWheelSign", {-20, -20});
  unlockEffect->spinImg = IconOf(spin);

  Node* challenge = FeatureButton(root, "ChallengeButton", "Challenges", GameIcons::Icon::Trophy,
                                  {0, 0.5f}, {kSideInset, 10}, 0xC59BFF, 0x7E4AD9, names,
                                  [] { if (HomeUI::instance) HomeUI::instance->openChallengePanel(); });
  home->challengeSign = chrome::BuildSign(challenge, "ChallengeSign", {-20, -20});
  unlockEffect->challengeImg = IconOf(challenge);

  Node* hourly = FeatureButton(root, "HourlyRewardButton", "Free Reward", GameIcons::Icon::Gift,
                               {1, 0.5f}, {-kSideInset, 330}, 0x7EE8C8, 0x25A88A, names,
                               [] { if (HomeUI::instance) HomeUI::instance->openHourlyRewardPanel(); });
  IconOf(hourly)->node()->Add<giftRocker>();
  home->hourlyRewardSign = chrome::BuildSign(hourly, "HourlyRewardSign", {-20, -20});
  unlockEffect->freeRewardImg = IconOf(hourly);

  FeatureButton(root, "ShopButton", "Shop", GameIcons::Icon::ShopBag, {1, 0.5f}, {-kSideInset, 10},
                0x8FD0FF, 0x3A86E0, names, [] { if (HomeUI::instance) HomeUI::instance->openShopPanel(); });
  // Home features II: the daily reward and the missions, a row below.
  Node* daily = FeatureButton(root, "DailyRewardButton", "Daily Reward", GameIcons::Icon::Calendar,
                              {0, 0.5f}, {kSideInset, -310}, 0xFFB86B, 0xF2803A, names,
                              [] { if (HomeUI::instance) HomeUI::instance->openDailyRewardPanel(); });
  home->dailyRewardSign = chrome::BuildSign(daily, "DailyRewardSign", {-20, -20});
  Node* missions = FeatureButton(root, "MissionsButton", "Missions", GameIcons::Icon::Checklist,
                                 {1, 0.5f}, {-kSideInset, -310}, 0xFF8FB3, 0xE0457A, names,
                                 [] { if (HomeUI::instance) HomeUI::instance->openMissionsPanel(); });
  home->missionsSign = chrome::BuildSign(missions, "MissionsSign", {-20, -20});
  for (Node* sign : {home->spinWheelSign.get(), home->challengeSign.get(), home->hourlyRewardSign.get(),
                     home->dailyRewardSign.get(), home->missionsSign.get()})
    sign->Add<scaleAnimation>()->unitScale = 1.15f;

  // The bottom bar grows by the banner's height when a banner shows.
  Node* buttonsBG = ui::Rect("HomeButtonsBG", root, {0.5f, 0}, {0, 0}, {1080, 300});
  buttonsBG->Get<BoxTransform>()->SetAnchors({0, 0}, {1, 0});
  buttonsBG->Get<BoxTransform>()->SetPivot({0.5f, 0});
  buttonsBG->Get<BoxTransform>()->SetSizeOffset({0, 300});
  buttonsBG->Get<BoxTransform>()->SetAnchoredPosition({0, 0});
  ShapeStyle rim = ShapeStyle::Gradient(Color::Hex(0xD9CCFF), Color::Hex(0xB3A0F0));
  ui::NineSliced(buttonsBG, UiShapes::RoundedRect(60, rim))->SetTakesTaps(false);
  Node* bottom = ui::Rect("BottomBG", root, {0.5f, 0}, {0, 0}, {1080, 250});
  bottom->Get<BoxTransform>()->SetAnchors({0, 0}, {1, 0});
  bottom->Get<BoxTransform>()->SetPivot({0.5f, 0});
  bottom->Get<BoxTransform>()->SetSizeOffset({0, 250});
  bottom->Get<BoxTransform>()->SetAnchoredPosition({0, 0});
  ShapeStyle bar = ShapeStyle::Gradient(Color::Hex(0x6A4BD0), Color::Hex(kBarBottom));
  bar.gloss = 0.2f;
  ui::NineSliced(bottom, UiShapes::RoundedRect(60, bar));
  home->homeBtnBG = buttonsBG->Get<BoxTransform>();
  home->bottomBG = bottom->Get<BoxTransform>();

  Node* play = chrome::BuildPill(bottom, "PlayButton", "Play", {0.5f, 1}, {0, -20}, {290, 170},
                                 chrome::PillLook::Green,
                                 [] { if (HomeUI::instance) HomeUI::instance->OnPlayButtonClicked(); });
  play->Add<scaleAnimation>();
  // The side pills leave 24 units to Play on the narrowest canvas (978 wide, a notched phone).
  Node* skins = chrome::BuildIconPill(bottom, "SkinsButton", "Skins", {0, 1}, {170, -40}, {300, 110},
                                      chrome::PillLook::Orange, GameIcons::Get(GameIcons::Icon::Palette),
                                      [] { if (HomeUI::instance) HomeUI::instance->openSkinsPanel(); });
  home->skinsSign = chrome::BuildSign(skins, "SkinsSign", {-10, -10});
  Node* mini = chrome::BuildIconPill(bottom, "MiniGameButton", "Mini Game", {1, 1}, {-170, -40}, {300, 110},
                                     chrome::PillLook::Orange, GameIcons::Get(GameIcons::Icon::Gamepad),
                                     [] { if (HomeUI::instance) HomeUI::instance->playMiniGame(); });
  // A long single word ("Apparences") needs all the room beside the icon.
  for (Node* pill : {skins, mini}) chrome::LabelBeside(pill, 92, 18);
  chrome::ShareLabelSize({skins, mini});
  return screen;
}

}  // namespace loom
