/*
 * Builds the node trees for the bodies of the daily reward, hourly reward and missions panels and
 * wires them to the components that run them. Each builder climbs from the given body to a node
 * above its card, adds the feature's component there, and hands it the buttons, texts and sprites
 * it built. Taps travel the other way, through lambdas that hold a Ref to a component and test it
 * before calling. BuildFeatureLock covers a card with a lock, which the hourly panel does as its
 * last step.
 */
#include "game/scenes/HomeFeaturePanels.h"

#include <functional>
#include <string>

#include "engine/ui/ClipArea.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "engine/render/ParticleEffect.h"
#include "game/home/DailyReward.h"
#include "game/home/FeaturePanel.h"
#include "game/home/HourlyReward.h"
#include "game/home/MissionButton.h"
#include "game/home/MissionsManager.h"
#include "game/home/MissionsScrollerController.h"
#include "game/scenes/PanelContents.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/PanelChrome.h"

namespace loom {

using namespace engine;

namespace {

using chrome::ButtonOf;
using chrome::Decor;
using chrome::Tile;

// A green disc with a tick: "done" on a day, a rung or a mission.
Node* DoneBadge(Node* parent, Vec2 pos, float size) {
  Node* badge = ui::Rect("Claimed", parent, {0.5f, 0.5f}, pos, {size, size});
  ShapeStyle disc = ShapeStyle::Gradient(Color::Hex(0x7BD957), Color::Hex(0x3FA83C));
  disc.outline = 5;
  disc.outlineColor = Color::White();
  Image* image = badge->Add<Image>();
  image->SetSprite(UiShapes::Circle(static_cast<int>(size), disc));
  // The badge also sits on rungs that are themselves buttons, so its disc must let taps through to
  // the face behind it.
  image->SetTakesTaps(false);
  // The tick scales with the disc: a badge of 80 gets a tick of 64, one of 70 a tick of 56.
  Decor(ui::Rect("Tick", badge, {0.5f, 0.5f}, {0, 0}, {size * 0.8f, size * 0.8f}),
        GameIcons::Get(GameIcons::Icon::Check));
  // The badge is returned shown. A caller that wants it hidden at first does that itself, as the
  // day cells do, or puts it inside a node whose visibility decides for it.
  return badge;
}

}  // namespace

// Lays out seven day cells, a countdown and a claim button, and gives them to a DailyReward added
// to the panel's root. The body must already hang two levels below that root, because the parents
// are followed without a null check.
void BuildDailyRewardPanelContent(Node* body) {
  Node* panelRoot = body->parent()->parent();
  auto* daily = panelRoot->Add<DailyReward>();
  // The claim lambda outlives this function, so it captures this Ref rather than the raw pointer,
  // and a tap does nothing once the Ref is empty.
  Ref<DailyReward> self = daily;
  // A week that grows, with the chest of day 7 worth a good week's end.
  daily->_rewardCoins = {20, 30, 40, 50, 60, 80, 200};
  // Set before the loop below, which draws every cell with entry 2 and reads its amount from
  // _rewardCoins.
  daily->_baseSprites = {Tile(0xE4DCF5, 0xCFC4EA, 0xB3A0F0, 0.9f), Tile(0xFFE27A, 0xFFB43C, 0xFFFFFF),
                         Tile(0xFFFFFF, 0xF3ECFF, 0xD9CCFF)};
  // Day 7 shares the first two looks with the other days and differs only in the third, so a
  // change to _baseSprites[0] or [1] must stay above this line to reach it.
  daily->_day7Sprite = {daily->_baseSprites[0], daily->_baseSprites[1],
                        Tile(0xB58CFF, 0x7E4AD9, 0xFFD45A)};

  Node* days = ui::Rect("Days", body, {0.5f, 0.5f}, {0, 0}, {880, 1220});
  // The component gets only the parent's transform, so the cells' order as children is the order
  // of the days: child 0 is day 1, child 6 is day 7.
  daily->rewardButtons = &days->transform();
  for (int i = 0; i < 7; ++i) {
    const bool last = i == 6;
    // Days 1 to 6 fill two rows of three, and day 7 has a wide cell below. For i = 4 the column is
    // 4 % 3 = 1, so x = -285 + 285 = 0 and y = 110. A row spans 2 × 285 + 260 = 830 units, the
    // width of the last cell.
    const Vec2 pos = last ? Vec2{0, -190} : Vec2{-285.f + (i % 3) * 285.f, i < 3 ? 410.f : 110.f};
    const Vec2 size = last ? Vec2{830, 250} : Vec2{260, 280};
    Node* cell = ui::Rect("Day" + std::to_string(i + 1), days, {0.5f, 0.5f}, pos, size);
    ui::NineSliced(cell, daily->_baseSprites[2])->SetTakesTaps(false);
    const std::string key = "Day " + std::to_string(i + 1);
    // Tall enough for the descent of Arabic letters.
    Text* label = chrome::Localized(cell, "Label", key, 44, Color::Hex(0x4A2E7A),
                                    last ? Vec2{-230, 70} : Vec2{0, 102}, {240, 76}, FontWeight::Black);
    label->SetShrinkToFit(true, 44 * 0.7f);
    if (last) {
      Decor(ui::Rect("Chest", cell, {0.5f, 0.5f}, {170, 0}, {230, 230}),
            GameIcons::Get(GameIcons::Icon::Chest));
      Decor(ui::Rect("Coin", cell, {0.5f, 0.5f}, {-300, -40}, {90, 90}),
            GameIcons::Get(GameIcons::Icon::Coin));
    } else {
      Decor(ui::Rect("Coin", cell, {0.5f, 0.5f}, {0, 10}, {110, 110}),
            GameIcons::Get(GameIcons::Icon::Coin));
    }
    // Read from the component's own table so that the label and the stored reward cannot differ: i
    // = 6 shows 200.
    Text* amount = ui::Label(cell, "Amount", std::to_string(daily->_rewardCoins[static_cast<std::size_t>(i)]),
                             52, Color::White(), last ? Vec2{-170, -40} : Vec2{0, -90}, {200, 70},
                             FontWeight::Black);
    ui::Outlined(amount, Color::Hex(0x9A4E08), 6);
    // Every day starts without its tick; the badge is the last child added to the cell.
    DoneBadge(cell, last ? Vec2{370, 80} : Vec2{95, 105}, 80)->SetShown(false);
  }

  Text* next = chrome::Localized(body, "NextRewardIn", "Next reward in", 44, Color::Hex(0x4A2E7A),
                                 {0, -370}, {800, 60}, FontWeight::Bold);
  next->SetShrinkToFit(true, 30);
  Text* time = ui::Label(body, "DailyCountdown", "0:0:0", 56, Color::Hex(0x6A4BD0), {0, -430},
                         {500, 70}, FontWeight::Black);
  // The "0:0:0" above is only a starting text; the component holds the label so it can write to
  // it.
  daily->Timee = time;
  daily->_claimButton = ButtonOf(chrome::BuildPill(body, "DailyClaimButton", "Claim", {0.5f, 0.5f},
                                                  {0, -535}, {420, 140}, chrome::PillLook::Green,
                                                  [self] { if (self) self->ClaimDailyReward(); }));
}

}  // namespace loom

namespace loom {

using namespace engine;

// Covers the whole card with a hidden panel holding a lock icon and a text, then adds a
// FeaturePanel to the card's parent and links it to the feature and the text. The card must
// already have a parent. The returned node is the cover itself, for the caller to keep.
Node* BuildFeatureLock(Node* card, const std::string& name, FeatureSystem* feature, const std::string& message) {
  Node* lock = ui::Fill(name, card);
  // Unlike the decorative boxes in these panels, this image is not told to ignore taps, so while
  // it is shown it stands between the player and the controls beneath.
  ui::NineSliced(lock, UiShapes::RoundedRect(56, ShapeStyle::Solid(Color::Hex(0xFFF3E2).WithAlpha(0.96f))));
  Node* badge = chrome::BuildIconButton(lock, "LockIcon", GameIcons::Get(GameIcons::Icon::Lock),
                                        {0.5f, 0.5f}, {0, 140}, 260, 0xA98BF5, 0x6A4BD0, nullptr);
  // The icon is built as a button but has no action, so its image gives up taps and they land on
  // the cover instead.
  badge->Get<Image>()->SetTakesTaps(false);
  // The label starts empty: the message goes to the FeaturePanel below, with its {0} still
  // unfilled.
  Text* text = ui::Label(lock, "UnlockText", "", 64, Color::Hex(0x4A2E7A), {0, -120}, {760, 220},
                         FontWeight::Black);
  text->SetWrap(true);
  text->SetShrinkToFit(true, 44);
  lock->SetShown(false);
  // The title and the cross stay on top of the lock (and of all else the card shows).
  if (Transform* ribbon = card->transform().FindChild("Ribbon")) ribbon->MoveToLast();
  // Moved after the ribbon so that the cross ends up as the very last child, above both the ribbon
  // and the lock. A card without either child is simply left as it is.
  if (Transform* close = card->transform().FindChild("CloseButton")) close->MoveToLast();
  auto* featurePanel = card->parent()->Add<FeaturePanel>();
  featurePanel->feature = feature;
  featurePanel->unlockTxt = text;
  featurePanel->localizationKey = message;
  featurePanel->unlockMessage = message;
  return lock;
}

namespace {

// Long titles ("Stündliche Belohnung") stay on the ribbon: one line that shrinks.
// A button whose face is an image the feature swaps (the hourly button, the rungs).
Node* FaceButton(Node* parent, const std::string& name, Vec2 pos, Vec2 size, const SpritePtr& face,
                 std::function<void()> action) {
  Node* n = ui::Rect(name, parent, {0.5f, 0.5f}, pos, size);
  // The image keeps taking taps because it is the button's face. Callers fetch both the Image and
  // the Button from this one node, so the two must stay together.
  ui::NineSliced(n, face);
  chrome::OnTap(n, std::move(action));
  return n;
}

}  // namespace

// Builds the hourly box, five ad rungs, a particle burst and the lock. The HourlyReward goes on
// the node two levels above the card, one higher than where BuildFeatureLock puts its
// FeaturePanel, so the body needs three ancestors.
void BuildHourlyRewardPanelContent(Node* body) {
  Node* card = body->parent();
  Node* holder = card->parent()->parent();
  auto* hourly = holder->Add<HourlyReward>();
  Ref<HourlyReward> self = hourly;
  // The order matters, since faces are picked by index: the rungs start with the grey entry 0 and
  // the hourly button with the green entry 2.
  hourly->ButtonSprites = {Tile(0xD8D2E6, 0xB4AACB, 0x8E84A8), Tile(0xFFB86B, 0xF2803A, 0xFFFFFF),
                           Tile(0x9BF06A, 0x3FB83C, 0xFFFFFF)};
  hourly->_coin = GameIcons::Get(GameIcons::Icon::Coin);
  hourly->_und0 = GameIcons::Get(GameIcons::Icon::Undo);
  hourly->_addSpace = GameIcons::Get(GameIcons::Icon::ExtraSpace);
  hourly->_swap = GameIcons::Get(GameIcons::Icon::Shuffle);

  // The hourly reward: a gift, its 20 coins and the button with "Collect" or the countdown.
  Node* box = ui::Rect("HourlyBox", body, {0.5f, 0.5f}, {0, 470}, {840, 290});
  ui::NineSliced(box, Tile(0xFFFFFF, 0xF3ECFF, 0xD9CCFF))->SetTakesTaps(false);
  Decor(ui::Rect("Gift", box, {0.5f, 0.5f}, {-300, 10}, {200, 200}),
        GameIcons::Get(GameIcons::Icon::Gift));
  Decor(ui::Rect("Coin", box, {0.5f, 0.5f}, {-120, 40}, {100, 100}),
        GameIcons::Get(GameIcons::Icon::Coin));
  Text* coins = ui::Label(box, "Amount", std::to_string(HourlyReward::kHourlyCoins), 64, Color::White(),
                          {-120, -60}, {160, 80}, FontWeight::Black);
  ui::Outlined(coins, Color::Hex(0x9A4E08), 6);
  Node* button = FaceButton(box, "HourlyCollectButton", {180, 0}, {380, 150}, hourly->ButtonSprites[2],
                            [self] { if (self) self->collectHourlyReward(); });
  hourly->hourlyRewardBtn = button->Get<Button>();
  hourly->hourlyBtnImg = button->Get<Image>();
  Text* label = ui::Label(button, "Label", "Collect", 56, Color::White(), {0, 4}, {340, 120},
                          FontWeight::Black);
  label->SetShrinkToFit(true, 36);
  // Must come before the Get<Outline>() below, which picks up the outline added here so the
  // component can reach it.
  ui::Outlined(label, Color::Hex(0x98102C), 5, false);
  hourly->hourlyRewrdText = label;
  hourly->btnTextOutline = label->node()->Get<Outline>();
  hourly->exclaimationSign = chrome::BuildSign(button, "HourlyReadySign", {-10, -10});

  // Room for two lines under the hourly box, and for the marks above and below Thai letters.
  Text* heading = chrome::Localized(body, "LadderTitle", "Watch ads for more rewards", 48,
                                    Color::Hex(0x4A2E7A), {0, 280}, {840, 92}, FontWeight::Black);
  heading->SetKeepWords(true);
  heading->SetLineSpacing(0.85f);
  // The text may shrink to 48 × 0.7 = 33.6 and no further.
  heading->SetShrinkToFit(true, 48 * 0.7f);
  Text* resets = chrome::Localized(body, "LadderResets", "Resets at midnight", 38,
                                   Color::Hex(0x7A5AA8), {0, 205}, {840, 56});
  resets->SetShrinkToFit(true, 28);

  struct Prize { GameIcons::Icon icon; std::string amount; };
  // One entry per rung, so the list must be as long as the loop below. These icons and amounts are
  // only drawn: the tap handler receives just the rung number, and a change here does not alter
  // what a rung gives.
  const Prize prizes[] = {{GameIcons::Icon::Coin, "50"}, {GameIcons::Icon::Coin, "80"},
                          {GameIcons::Icon::Undo, "×1"}, {GameIcons::Icon::ExtraSpace, "×1"},
                          {GameIcons::Icon::Shuffle, "×1"}};
  for (int i = 0; i < 5; ++i) {
    // Rungs count from 1 in node names and in the tap handler, but from 0 in prizes and
    // rewardAdBtns. The third pass has i = 2: it builds "Rung3" at y = 100 - 300 = -200, shows the
    // undo prize and fills rewardAdBtns[2].
    const int rung = i + 1;
    Node* r = FaceButton(body, "Rung" + std::to_string(rung), {0, 100.f - i * 150.f}, {800, 134},
                         hourly->ButtonSprites[0], [self, rung] { if (self) self->watchAdToGetReward(rung); });
    // Children 0 to 2: the looks of locked, available and collected, on the right.
    Node* locked = ui::Rect("LockedLook", r, {0.5f, 0.5f}, {250, 0}, {260, 110});
    Decor(ui::Rect("Lock", locked, {0.5f, 0.5f}, {0, 0}, {90, 90}),
          GameIcons::Get(GameIcons::Icon::Lock));
    Node* open = ui::Rect("AvailableLook", r, {0.5f, 0.5f}, {190, 0}, {380, 110});
    Decor(ui::Rect("Video", open, {0.5f, 0.5f}, {-130, 0}, {80, 80}),
          GameIcons::Get(GameIcons::Icon::Video));
    Text* watch = chrome::Localized(open, "Label", "Watch Ad", 44, Color::White(), {50, 2}, {250, 90},
                                    FontWeight::Black);
    watch->SetShrinkToFit(true, 28);
    ui::Outlined(watch, Color::Hex(0x9A4E08), 4, false);
    Node* done = ui::Rect("CollectedLook", r, {0.5f, 0.5f}, {190, 0}, {380, 110});
    // This badge is left shown because it appears and disappears with the CollectedLook node
    // around it.
    DoneBadge(done, {-130, 0}, 80);
    Text* collected = chrome::Localized(done, "Label", "Collected", 42, Color::White(), {50, 2},
                                        {250, 90}, FontWeight::Black);
    collected->SetShrinkToFit(true, 28);
    ui::Outlined(collected, Color::Hex(0x1E6A1E), 4, false);
    // The prize, always shown on the left.
    Node* disc = ui::Rect("Prize", r, {0.5f, 0.5f}, {-300, 0}, {110, 110});
    ShapeStyle d = ShapeStyle::Gradient(Color::Hex(0x8C6BE8), Color::Hex(0x5A3CC0));
    d.outline = 5;
    d.outlineColor = Color::White();
    Image* discImage = disc->Add<Image>();
    discImage->SetSprite(UiShapes::Circle(110, d));
    discImage->SetTakesTaps(false);
    Decor(ui::Rect("Icon", disc, {0.5f, 0.5f}, {0, 0}, {80, 80}), GameIcons::Get(prizes[i].icon));
    Text* amount = ui::Label(r, "Amount", prizes[i].amount, 56, Color::White(), {-160, 2}, {160, 90},
                             FontWeight::Black);
    ui::Outlined(amount, Color::Hex(0x3B2170), 5, false);
    // Stored by the zero-based index, so the button of rung 1 is entry 0.
    hourly->rewardAdBtns[static_cast<std::size_t>(i)] = r->Get<Button>();
  }

  Node* burst = ui::Rect("RewardParticles", body, {0.5f, 0.5f}, {0, 300}, {10, 10});
  auto* fx = burst->Add<ParticleEffect>();
  fx->SetSettings(RewardBurstSettings());
  fx->SetScreenSpace(true);
  hourly->rewardParticle = fx;

  // Comes last so that the lock lies over everything built above. The HourlyReward is passed as
  // the FeatureSystem the lock belongs to.
  hourly->panelLockObj =
      BuildFeatureLock(card, "HourlyLock", hourly, "Free Reward unlocks at Level {0}");
}

}  // namespace loom

namespace loom {

using namespace engine;

namespace {

// One mission's cell: text and progress bar on the left, the reward and the claim on the right.
MissionButton* BuildMissionCell(Node* container) {
  // The size repeats the {820, 210} passed to BuildScrollList below, so change the two together.
  // The position stays at zero because the cell is built for a list's container.
  Node* cell = ui::Rect("Mission", container, {0, 1}, {0, 0}, {820, 210});
  ui::NineSliced(cell, Tile(0xFFFFFF, 0xF3ECFF, 0xD9CCFF))->SetTakesTaps(false);
  auto* button = cell->Add<MissionButton>();
  Ref<MissionButton> self = button;
  Text* text = ui::Label(cell, "Description", "", 44, Color::Hex(0x4A2E7A), {-130, 45}, {500, 100},
                         FontWeight::Black);
  text->SetAlignment(TextAlign::Left);
  text->SetWrap(true);
  text->SetShrinkToFit(true, 30);
  button->_descriptionText = text;
  const ShapeStyle green = ShapeStyle::Gradient(Color::Hex(0x9BF06A), Color::Hex(0x3FB83C));
  // The bar comes back as its parts, and the fill and the label are kept separately so that
  // progress can be shown both as a length and as text.
  chrome::ProgressBar bar =
      chrome::BuildProgressBar(cell, "ProgressBar", {0.5f, 0.5f}, {-130, -50}, {500, 56},
                               chrome::BarTrack(4), green, 6, "ProgressText", "0 / 1", 36);
  button->_fillImage = bar.fill;
  button->_progressText = bar.label;
  Decor(ui::Rect("Coin", cell, {0.5f, 0.5f}, {190, 50}, {70, 70}),
        GameIcons::Get(GameIcons::Icon::Coin));
  Text* reward = ui::Label(cell, "Reward", "0", 48, Color::White(), {290, 50}, {130, 70}, FontWeight::Black);
  ui::Outlined(reward, Color::Hex(0x9A4E08), 5);
  button->_rewardCoinsText = reward;
  Node* claim = chrome::BuildPill(cell, "MissionClaimButton", "Claim", {0.5f, 0.5f}, {250, -45},
                                  {240, 100}, chrome::PillLook::Green,
                                  [self] { if (self) self->ClaimReward(); });
  button->_claimButton = ButtonOf(claim);
  // Centred on the same point as the claim pill, so the two take turns in one place. Neither is
  // hidden here.
  Node* done = ui::Rect("MissionDone", cell, {0.5f, 0.5f}, {250, -45}, {260, 100});
  DoneBadge(done, {-85, 0}, 70);
  Text* doneText = chrome::Localized(done, "Label", "Completed", 36, Color::Hex(0x3FA83C), {40, 2},
                                     {180, 80}, FontWeight::Black);
  doneText->SetShrinkToFit(true, 24);
  button->_doneMark = done;
  return button;
}

}  // namespace

// Adds a MissionsManager and a scroller controller to the panel's root and connects them to an
// empty scroll list; no mission cell is built at this point.
void BuildMissionsPanelContent(Node* body) {
  Node* panelRoot = body->parent()->parent();
  auto* manager = panelRoot->Add<MissionsManager>();
  chrome::ScrollList list = chrome::BuildScrollList(body, "MissionsScroller", {820, 210}, 18, 10);
  auto* scroller = panelRoot->Add<MissionsScrollerController>();
  scroller->_container = list.content;
  scroller->_scroll = list.scroll;
  // A plain function pointer, so BuildMissionCell can capture nothing: all it knows is the
  // container it is given, and it returns the cell's component rather than its node.
  scroller->cellTemplate = &BuildMissionCell;
  manager->_missionsScroller = scroller;
  // Started only once the controller has its container, scroll view and cell template and the
  // manager has the controller, so nothing it reaches through them is still unset.
  manager->BeginInitialization();
}

}  // namespace loom
