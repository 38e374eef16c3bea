#include "game/scenes/PanelContents.h"

#include <tuple>

#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/home/GenericUI.h"
#include "game/scenes/PanelChrome.h"

namespace loom {

using namespace engine;

namespace {

// A soft emblem in the feature's colour with the "Coming Soon" line under it.
void Placeholder(Node* body, uint32_t tint) {
  Node* glow = ui::Rect("Glow", body, {0.5f, 0.5f}, {0, 90}, {520, 520});
  glow->Add<Image>()->SetSprite(UiShapes::Glow(Color::Hex(tint).WithAlpha(0.55f)));
  glow->Get<Image>()->SetTakesTaps(false);
  const Color top = Color::Hex(tint);
  const Color bottom{top.r * 0.65f, top.g * 0.65f, top.b * 0.65f, 1};
  ShapeStyle disc = ShapeStyle::Gradient(top, bottom);
  disc.outline = 10;
  disc.outlineColor = Color::White();
  disc.gloss = 0.5f;
  disc.bevel = 0.7f;
  Node* emblem = ui::Rect("Emblem", body, {0.5f, 0.5f}, {0, 90}, {280, 280});
  emblem->Add<Image>()->SetSprite(UiShapes::Circle(280, disc));
  emblem->Get<Image>()->SetTakesTaps(false);
  Node* ring = ui::Rect("Ring", emblem, {0.5f, 0.5f}, {0, 0}, {190, 190});
  ring->Add<Image>()->SetSprite(
      UiShapes::Ring(190, 14, ShapeStyle::Solid(Color::White().WithAlpha(0.85f))));
  ring->Get<Image>()->SetTakesTaps(false);
  chrome::Localized(body, "ComingSoon", "Coming Soon", 64, Color::Hex(0x5A3A8C), {0, -200},
                    {700, 100}, FontWeight::Black);
}

}  // namespace

void BuildExitPanelContent(Node* body) {
  Text* question = chrome::Localized(body, "Question", "Do you really want to quit?", 60,
                                     Color::Hex(0x4A2E7A), {0, 80}, {720, 220});
  question->SetWrap(true);
  chrome::BuildPill(body, "YesButton", "Yes", {0.5f, 0}, {-190, 90}, {320, 140},
                    chrome::PillLook::Red, [] { GenericUI::ONExitYes(); });
  chrome::BuildPill(body, "NoButton", "No", {0.5f, 0}, {190, 90}, {320, 140},
                    chrome::PillLook::Green, [] { GenericUI::hidePanel(PanelType::Exit); });
}

void BuildSettingsPanelContent(Node* body) {
  Placeholder(body, 0x7C8CF0);
  chrome::BuildPill(body, "PrivacyPolicyButton", "Privacy Policy", {0.5f, 0}, {-200, 40},
                    {360, 110}, chrome::PillLook::Violet, [] { GenericUI::openPrivacyPolicy(); });
  chrome::BuildPill(body, "TermsButton", "Terms of Use", {0.5f, 0}, {200, 40}, {360, 110},
                    chrome::PillLook::Violet, [] { GenericUI::openTermsOfUse(); });
}

void BuildRatePanelContent(Node* body) { Placeholder(body, 0xFFB43C); }
void BuildHourlyRewardPanelContent(Node* body) { Placeholder(body, 0x4CC3A8); }
void BuildSpinPanelContent(Node* body) { Placeholder(body, 0xF2677E); }
void BuildChallengePanelContent(Node* body) { Placeholder(body, 0x9A5CE0); }
void BuildShopPanelContent(Node* body) { Placeholder(body, 0x3FA8F0); }

void BuildConsentContent(Node* body) {
  chrome::BuildPill(body, "PrivacyPolicyButton", "Privacy Policy", {0.5f, 0.5f}, {0, 120},
                    {520, 120}, chrome::PillLook::Violet, [] { GenericUI::openPrivacyPolicy(); });
  chrome::BuildPill(body, "TermsButton", "Terms of Use", {0.5f, 0.5f}, {0, -40}, {520, 120},
                    chrome::PillLook::Violet, [] { GenericUI::openTermsOfUse(); });
}

}  // namespace loom
