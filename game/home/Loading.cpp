#include "game/home/Loading.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/BoxTransform.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "game/home/HomeUI.h"
#include "game/i18n/Localization.h"

namespace loom {

using namespace engine;

void Loading::Enabled() {
  // The overlay can start before the translations exist; it then types the English word.
  fullText = Localization::Translate("Loading");
  currentText.clear();
  if (loadingText) loadingText->SetText("");
  if (loadingDots) loadingDots->SetText("");
  PlaceDots();
  if (LoadingPanel) LoadingPanel->SetShown(true);
  StartRoutine(ShowText());
}

void Loading::Disabled() { CancelCalls("AnimateText"); }

Routine Loading::ShowText() {
  // Whole characters only: a prefix never ends inside a multi-byte letter.
  std::vector<std::size_t> cuts{0};
  for (std::size_t i = 0; i < fullText.size(); ++i) {
    if ((static_cast<unsigned char>(fullText[i]) & 0xC0) != 0x80 && i > 0) cuts.push_back(i);
  }
  if (!fullText.empty()) cuts.push_back(fullText.size());
  for (std::size_t cut : cuts) {
    currentText = fullText.substr(0, cut);
    if (loadingText) loadingText->SetText(currentText);
    co_await WaitSeconds(delay);
  }
  co_await WaitSeconds(delay);
  CallRepeating("AnimateText", 0.1f, 0.2f);
  co_await WaitSeconds(Random::Range(kMinWait, kMaxWait));
  if (Scenes::Active().name() == "Loading")
    Scenes::Load(GlobalValues::Level() < RC_Handler::winPanelStartLevel ? 2 : 1);
  co_await WaitSeconds(kHandOverDelay);
  if (HomeUI* home = HomeUI::instance.get()) home->loadingCompleteThings();
  node()->SetShown(false);
}

void Loading::AnimateText() {
  if (!loadingDots) return;
  const std::string& dots = loadingDots->text();
  // Pieces between the "." characters: "..." gives four.
  std::size_t pieces = 1;
  for (char c : dots) pieces += c == '.';
  loadingDots->SetText(pieces > 3 ? std::string() : dots + ".");
}

// The word is typed from a fixed left edge and the dots follow the whole word, so nothing
// moves while it is typed; word and dots are centred together.
void Loading::PlaceDots() {
  if (!loadingText || !loadingDots) return;
  loadingText->SetText(fullText);
  const float width = loadingText->PreferredSize().x + 4;
  loadingText->SetText(currentText);
  auto* textRect = loadingText->node()->transformAs<BoxTransform>();
  auto* dotsRect = loadingDots->node()->transformAs<BoxTransform>();
  if (!textRect || !dotsRect) return;
  const float dotsWidth = dotsRect->sizeOffset().x;
  const float y = textRect->anchoredPosition().y;
  textRect->SetSizeOffset({width, textRect->sizeOffset().y});
  textRect->SetAnchoredPosition({-dotsWidth * 0.5f, y});
  dotsRect->SetAnchoredPosition({width * 0.5f, y});
}

bool Loading::CallOperation(std::string_view name) {
  static constexpr Operation<Loading> ops[] = {{"AnimateText", &Loading::AnimateText}};
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
