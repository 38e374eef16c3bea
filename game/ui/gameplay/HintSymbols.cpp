/*
 * Puts a row of colour badges at the left of a stage's hint and moves the text aside for them.
 * AfterUpdate works out the current key, from the stage being played or else the last one given,
 * and calls Mark when it differs; a change of the colour-symbol setting calls Mark too. Mark turns
 * the key into palette items through ColoursNamed, reuses or adds badge nodes, then places the
 * text from its remembered layout.
 */
#include "game/ui/gameplay/HintSymbols.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/board/ColourSymbols.h"
#include "game/core/GlobalValues.h"
#include "game/level/GameController.h"
#include "game/leveldata/PaletteAsset.h"

namespace loom {

namespace {

// A hint badge: the colour's token ringed in the colour itself, built once per item.
engine::SpritePtr Badge(int item) {
  static std::map<int, engine::SpritePtr> cache;
  engine::SpritePtr& slot = cache[item];
  if (!slot) {
    static const std::unique_ptr<PaletteAsset> palette = PaletteAsset::LoadResource();
    // White remains when there is no palette or it has no entry for the item. Only the upper bound
    // is tested, so the item must not be negative; ColoursNamed lets none through.
    engine::Color ring = engine::Color::White();
    if (palette && item < static_cast<int>(palette->Items.size())) ring = palette->Items[static_cast<std::size_t>(item)].Color;
    const std::string name = "hint.symbol." + std::to_string(item);
    slot = engine::Sprite::Create(engine::Texture::FromImage(ColourSymbols::Draw(ColourSymbols::ShapeOf(item), 128, ring), name),
                                  100, {0.5f, 0.5f}, {}, name);
  }
  return slot;
}

}  // namespace

std::vector<int> HintSymbols::ColoursNamed(std::string_view key) {
  std::vector<int> items;
  std::string word;
  // Ends the current word: a negative item or a repeat is dropped, and the word is emptied either
  // way.
  auto flush = [&] {
    const int item = word.empty() ? -1 : ColourSymbols::ItemNamed(word);
    if (item >= 0 && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    word.clear();
  };
  for (char ch : key) {
    if (std::isalpha(static_cast<unsigned char>(ch))) word += ch;
    else flush();
  }
  // A key that ends in a letter has no separator after it, so its last word is looked up here.
  flush();
  return items;
}

void HintSymbols::Mark(const std::string& key) {
  key_ = key;
  symbolsOn_ = GlobalValues::ColourSymbols();
  const std::vector<int> items = symbolsOn_ ? ColoursNamed(key) : std::vector<int>{};
  // Badges are this node's children named "ColourBadge", made as needed and kept.
  std::vector<engine::Node*> badges;
  for (int i = 0; i < node()->childCount(); ++i)
    if (node()->child(i)->name() == "ColourBadge") badges.push_back(node()->child(i));
  while (badges.size() < items.size()) {
    engine::Node* b = engine::ui::Rect("ColourBadge", node(), {0, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize});
    b->Add<engine::Image>()->SetTakesTaps(false);
    badges.push_back(b);
  }
  const float step = kBadgeSize + kBadgeGap;
  for (std::size_t i = 0; i < badges.size(); ++i) {
    const bool shown = i < items.size();
    badges[i]->SetShown(shown);
    if (!shown) continue;
    badges[i]->Get<engine::Image>()->SetSprite(Badge(items[i]));
    // With a step of 94 the badges stand at x = 82, 176, 270 and so on.
    badges[i]->Get<engine::BoxTransform>()->SetAnchoredPosition({40 + kBadgeSize / 2 + static_cast<float>(i) * step, 0});
  }
  shownBadges_ = static_cast<int>(items.size());
  // The text gives up the badges' room on its left.
  if (engine::Text* t = text.get()) {
    auto* rect = t->node()->Get<engine::BoxTransform>();
    // The layout is remembered once, before the first shift, so repeated calls do not push the
    // text further each time.
    if (rect && !textPlaced_) {
      textPlaced_ = true;
      textX_ = rect->anchoredPosition().x;
      textWidth_ = rect->sizeOffset().x;
    }
    if (rect) {
      // Two badges take 2 * 94 + 10 = 198: the text moves right by 99 and narrows by 198, which
      // keeps the right edge still if the pivot is centred.
      const float room = items.empty() ? 0 : static_cast<float>(items.size()) * step + 10;
      rect->SetAnchoredPosition({textX_ + room / 2, rect->anchoredPosition().y});
      rect->SetSizeAlong(engine::BoxTransform::Axis::Horizontal, textWidth_ - room);
    }
  }
}

void HintSymbols::AfterUpdate() {
  // Without a level being played the hint keeps the key it was given.
  std::string key = key_;
  if (GameController* c = GameController::instance; c && c->levelAssets) {
    const int s = c->CurStage();
    // A stage index out of range leaves the key empty, which hides the badges.
    key.clear();
    if (s >= 0 && s < static_cast<int>(c->levelAssets->Stages.size()))
      key = c->levelAssets->Stages[static_cast<std::size_t>(s)].Tutorial;
  }
  if (!subscription_) {
    subscription_ = GlobalValues::ColourSymbolsChanged.Subscribe([this](bool) { Mark(key_); });
    Mark(key);
  } else if (key != key_) {
    Mark(key);
  }
}

HintSymbols::~HintSymbols() {
  // The handler captures this object, so it must not outlive it.
  if (subscription_) GlobalValues::ColourSymbolsChanged.Unsubscribe(subscription_);
}

}  // namespace loom
