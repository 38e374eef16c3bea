/*
 * Builds the canvas that carries the coin label, the panels and the overlays, and hands the
 * finished parts to the components that run them. A panel starts as a hidden shell from the chrome
 * builders, a content builder then fills its body, and its box transform goes into the GenericUI
 * slot that matches its PanelType. Slide panels also get a holder node, from which FeaturesHandler
 * later takes the feature's component, so they must be built before that wiring. Build order is
 * draw order here: safe-area controls, panels, loading overlay, then the save notice on top.
 */
#include "game/scenes/NavigatorTemplate.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/home/ChallengesHandler.h"
#include "game/home/FeaturesHandler.h"
#include "game/shell/GenericUI.h"
#include "game/home/HourlyReward.h"
#include "game/home/ShopHandler.h"
#include "game/home/SkinsHandler.h"
#include "game/home/Spinwheel.h"
#include "game/home/Loading.h"
#include "game/scenes/GalleryPanelContent.h"
#include "game/scenes/PanelChrome.h"
#include "game/scenes/PanelContents.h"
#include "game/scenes/HomeFeaturePanels.h"
#include "game/shell/SortOrders.h"
#include "game/scenes/SplashScreen.h"
#include "game/settings/SettingToggles.h"
#include "game/shell/CoinWalletTemplate.h"
#include "game/shell/SaveNotice.h"
#include "game/ui/fx/SafeAreaDetection.h"
#include "game/ui/fx/SafeAreaPanel.h"

namespace loom {

using namespace engine;

namespace {

using ContentBuilder = void (*)(Node* body);

// The room the largest card needs with its cross, its ribbon (65 units over the card's top)
// and a margin (reference units): a tablet's short canvas shrinks the tallest cards a little
// rather than let their ribbons touch the screen's top.
constexpr Vec2 kPanelRoom{1050, 1720};

// The cross captures `type` by value, so it still works long after this call returns. The result
// is the transform of the full-screen panel, dim included, not of the card inside it.
BoxTransform* PopPanel(Node* parent, const std::string& name, const std::string& title,
                        PanelType type, Vec2 card, ContentBuilder content) {
  chrome::PanelShell shell =
      chrome::BuildPanelShell(parent, name, title, card, [type] { GenericUI::hidePanel(type); });
  content(shell.body);
  return shell.panel->Get<BoxTransform>();
}

// A feature node whose first child is its slide panel.
BoxTransform* FeaturePanel(Node* parent, const std::string& feature, const std::string& title,
                            PanelType type, ContentBuilder content, Node** featureNode) {
  // The holder stays shown while the panel inside it is hidden, so a component on it is not
  // switched off with the panel. BuildGenericUI reads the feature's component from this node and
  // nothing here adds it, so `content` must have put it there before returning.
  Node* holder = ui::Fill(feature, parent);
  *featureNode = holder;
  chrome::PanelShell shell = chrome::BuildPanelShell(holder, feature + "Panel", title,
                                                     {960, 1500},
                                                     [type] { GenericUI::hidePanel(type); });
  content(shell.body);
  return shell.panel->Get<BoxTransform>();
}

// An empty, never shown slot: the list holds an entry at every index.
BoxTransform* EmptySlot(Node* parent, int index) {
  // Built hidden with a dim and a "Content" child like a real panel, so code that walks the list
  // meets a transform here and not a null.
  Node* slot = ui::Fill("UnusedPanel" + std::to_string(index), parent);
  slot->Add<Image>()->SetColor({0, 0, 0, 0.9f});
  ui::Fill("Content", slot);
  slot->SetShown(false);
  return slot->Get<BoxTransform>();
}

}  // namespace

Node* BuildLoadingOverlay(Node* parent) {
  Node* overlay = ui::Fill("LoadingOverlay", parent);
  Node* panel = ui::Fill("LoadingPanel", overlay);
  // The splash art goes in first, so the two labels added after it draw on top.
  BuildSplashScreen(panel);
  Text* text = ui::Label(panel, "LoadingText", "Loading", 56, Color::White().WithAlpha(0.92f),
                         {0, -700}, {700, 90});
  Text* dots = ui::Label(panel, "LoadingDots", "", 56, Color::White().WithAlpha(0.92f),
                         {0, -700}, {90, 90});
  text->SetAlignment(TextAlign::Left);
  dots->SetAlignment(TextAlign::Left);
  // Loading sits on the overlay, outside the panel it is given, so hiding that panel does not hide
  // the node the component lives on.
  auto* loading = overlay->Add<Loading>();
  loading->LoadingPanel = panel;
  loading->loadingText = text;
  loading->loadingDots = dots;
  return overlay;
}

Node* BuildGenericUI(Node* parent) {
  Node* root = Node::CreateWith<BoxTransform>("GenericUI", parent);
  auto* canvas = root->Add<Canvas>();
  canvas->SetDrawOrder(SortOrders::kNavigator);
  auto* nav = root->Add<GenericUI>();
  nav->genericCanvas = canvas;

  // Every panel and control keeps inside the safe area and follows it when it changes.
  root->Add<SafeAreaDetection>();
  Node* safe = ui::Fill("SafeArea", root);
  safe->Add<SafeAreaPanel>();
  CoinLabelParts coins = BuildCoinLabel(safe, {1, 1}, {-190, -110});
  nav->genericCoinTxt = coins.text;

  // The privacy control sits under the home screen's settings button.
  Node* privacy = ui::Rect("PrivacySettingsButton", safe, {0, 1}, {110, -250}, {110, 110});
  ShapeStyle shield = ShapeStyle::Gradient(Color::Hex(0x7FD6C2), Color::Hex(0x2E9C8A));
  shield.outline = 6;
  shield.outlineColor = Color::White();
  shield.gloss = 0.4f;
  privacy->Add<Image>()->SetSprite(UiShapes::Circle(110, shield));
  // The lock's body spans -25 to 13 vertically and the ring -2 to 38, so they overlap by 15 units
  // and, both being white, read as one padlock. Neither takes taps, which leaves the whole circle
  // to the button.
  Node* lock = ui::Rect("Lock", privacy, {0.5f, 0.5f}, {0, -6}, {44, 38});
  Image* lockImage = ui::NineSliced(lock, UiShapes::RoundedRect(8, ShapeStyle::Solid(Color::White())));
  lockImage->SetTakesTaps(false);
  Node* shackle = ui::Rect("Shackle", privacy, {0.5f, 0.5f}, {0, 18}, {40, 40});
  shackle->Add<Image>()->SetSprite(UiShapes::Ring(40, 7, ShapeStyle::Solid(Color::White())));
  shackle->Get<Image>()->SetTakesTaps(false);
  chrome::OnTap(privacy, [] { GenericUI::openConsent(); });
  privacy->SetShown(false);
  nav->privacySetting = privacy;

  // The panels' dims cover the whole screen; their cards centre on the safe area and shrink
  // when it is narrower or shorter than the largest card with its cross.
  Node* panels = ui::Fill("Panels", root);
  // The room comes from the chrome's numbers, doubled because cards are centred. A 1500 card with
  // its ribbon reaches 750 + 65 = 815 above the centre, so 1630 in all, and 1720 leaves 45 at each
  // end. A 960 card's cross reaches 480 + 30 = 510 sideways, so 1020 of the 1050. A larger card
  // needs a larger kPanelRoom.
  panels->Add<SafeAreaPanel>()->Fit(kPanelRoom, true);
  Node* spin = nullptr;
  Node* challenges = nullptr;
  Node* hourly = nullptr;
  Node* shop = nullptr;
  // Sized first because the slots are then filled by index. Each index must agree with the
  // PanelType passed beside it: the index decides what opens, the type what the cross hides.
  nav->panelsList.resize(kPanelSlots);
  nav->panelsList[0] = EmptySlot(panels, 0);
  Node* skins = nullptr;
  nav->panelsList[1] = FeaturePanel(panels, "Skins", "Skins", PanelType::Skins,
                                    &BuildSkinsPanelContent, &skins);
  nav->panelsList[2] = FeaturePanel(panels, "Spinwheel", "Spin Wheel", PanelType::Spin,
                                    &BuildSpinPanelContent, &spin);
  nav->panelsList[3] = FeaturePanel(panels, "Challenges", "Challenges", PanelType::Challenge,
                                    &BuildChallengePanelContent, &challenges);
  nav->panelsList[4] = FeaturePanel(panels, "HourlyReward", "Hourly Reward",
                                    PanelType::hourlyReward, &BuildHourlyRewardPanelContent,
                                    &hourly);
  // The shop slides in and out by its own edge slide.
  Node* shopHolder = ui::Fill("Shop", panels);
  shop = shopHolder;
  // This cross goes through ShopHandler instead of hidePanel, and the instance is looked up at the
  // tap, so a tap with no handler alive does nothing. The panel still takes slot 5 like the
  // others.
  chrome::PanelShell shopShell = chrome::BuildPanelShell(
      shopHolder, "ShopPanel", "Shop", {960, 1500},
      [] { if (ShopHandler::instance) ShopHandler::instance->CloseShopPanel(); });
  BuildShopPanelContent(shopShell.body);
  nav->panelsList[5] = shopShell.panel->Get<BoxTransform>();
  // The card is 140 units taller where notifications are supported, to make room for the extra
  // setting.
  nav->panelsList[6] = PopPanel(panels, "SettingsPanel", "Settings", PanelType::Settings,
                                {900, SettingToggles::NotificationsSupported() ? 1386.f : 1246.f},
                                &BuildSettingsPanelContent);
  nav->panelsList[7] = PopPanel(panels, "DailyRewardPanel", "Daily Reward", PanelType::DailyReward,
                                {960, 1460}, &BuildDailyRewardPanelContent);
  nav->panelsList[8] = PopPanel(panels, "MissionsPanel", "Missions", PanelType::Missions,
                                {960, 1500}, &BuildMissionsPanelContent);
  nav->panelsList[9] = PopPanel(panels, "RatePanel", "Rate Us", PanelType::Rate, {900, 1000},
                                &BuildRatePanelContent);
  nav->panelsList[10] = PopPanel(panels, "ExitPanel", "Quit Game", PanelType::Exit, {880, 760},
                                 &BuildExitPanelContent);
  nav->panelsList[11] = PopPanel(panels, "GalleryPanel", "Gallery", PanelType::Gallery, {960, 1500},
                                 &BuildGalleryPanelContent);
  nav->handlerSpin = spin;
  // Unlock levels: between the boosters' (5, 10, 15, 20), so no two presentations meet.
  auto* features = root->Add<FeaturesHandler>();
  // These reads need the holders filled in by the FeaturePanel calls above; moved before them,
  // they would go through null pointers.
  features->featureSpin = spin->Get<Spinwheel>();
  features->featureHourlyReward = hourly->Get<HourlyReward>();
  features->featureChallenge = challenges->Get<ChallengesHandler>();
  // 7 and 9 fall between the boosters' 5 and 10, 12 between 10 and 15, and 17 between 15 and 20. A
  // changed level has to avoid both the boosters' and the other features' levels.
  features->spinWheelUnlock = 7;
  features->hourlyRewardUnlock = 12;
  features->challengeUnlock = 17;
  features->featureSkins = skins->Get<SkinsHandler>();
  features->skinUnlock = 9;
  nav->handlerChallenges = challenges;
  nav->handlerHourlyReward = hourly;
  nav->handlerShop = shop;

  // The consent dialog has no slot in panelsList, so its cross hides it directly. As the last
  // child of the panels' node it draws over any panel already open.
  chrome::PanelShell consent = chrome::BuildPanelShell(
      panels, "ConsentPopUp", "Privacy Settings", {880, 760}, [] {
        if (GenericUI::instance && GenericUI::instance->consentPopUp)
          GenericUI::instance->consentPopUp->SetShown(false);
      });
  BuildConsentContent(consent.body);
  nav->consentPopUp = consent.panel;

  nav->loadingPanl = BuildLoadingOverlay(root);

  // While progress cannot be kept, a strip says so over every screen, loading included.
  Node* noticeArea = ui::Fill("SaveNoticeArea", root);
  noticeArea->Add<SafeAreaPanel>();
  // The two lines share the strip without touching: the lead spans 3 to 53 above the centre and
  // the reason 0 to 56 below it, inside the strip's 68 each way.
  Node* strip = ui::Rect("SaveNotice", noticeArea, {0.5f, 1}, {0, -410}, {980, 136});
  ui::NineSliced(strip, UiShapes::RoundedRect(32, ShapeStyle::Solid(Color::Hex(0x8E2A3A).WithAlpha(0.93f))))
      ->SetTakesTaps(false);
  Text* lead = ui::Label(strip, "Lead", "", 36, Color::White(), {0, 28}, {920, 50}, FontWeight::Black);
  lead->SetShrinkToFit(true, 18);
  Text* why = ui::Label(strip, "Reason", "", 26, Color::Hex(0xFFE3E8), {0, -28}, {920, 56});
  why->SetWrap(true);
  why->SetShrinkToFit(true, 14);
  strip->SetShown(false);
  // SaveNotice goes on the root because the strip it shows starts hidden.
  auto* saveNotice = root->Add<SaveNotice>();
  saveNotice->notice = strip;
  saveNotice->label = lead;
  saveNotice->reason = why;
  return root;
}

}  // namespace loom
