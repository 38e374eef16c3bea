/*
 * Lays out a window of the level path around the current level and plays the advance to a newly
 * reached one. Started reads the level and runs setScrollerValues, which finds the content and
 * grid, dresses each cell and parks the overlay images on the cells the advance will need.
 * animateScroller depends on that parking: it finds the old and new badges through the overlays'
 * parents. A stored level number tells whether the advance is still due.
 */
#include "game/home/LevelScroller.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/store/Store.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GlobalValues.h"

namespace loom {

using namespace engine;

namespace {

Image* BadgeOf(Node* cell) { return cell->childCount() ? cell->child(0)->Get<Image>() : nullptr; }

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// Puts `element` under `parent` at its centre.
void CentreUnder(BoxTransform* element, Node* parent) {
  element->SetParent(&parent->transform(), false);
  element->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  element->SetAnchoredPosition({0, 0});
}

}  // namespace

// A store without the key reads as 1, so a player still on level 1 has no advance due.
int LevelScroller::lastAnimationLevel() { return Store::Get().ReadInt(kLastAnimationLevelKey, 1); }
void LevelScroller::SetLastAnimationLevel(int level) {
  Store::Get().WriteInt(kLastAnimationLevelKey, level);
}

void LevelScroller::Started() {
  currLevel = GlobalValues::Level();
  StartRoutine(setScrollerValues());
}

bool LevelScroller::animAvailiable() const { return lastAnimationLevel() < currLevel; }

float LevelScroller::Pitch() const {
  return gridLayout ? gridLayout->cellSize().y + gridLayout->spacing().y : 0;
}

// Bottom padding doubles as the mark that the path begins at level 1; setScrollerValues adds it
// for levels 1 to 4.
bool LevelScroller::Inset() const { return gridLayout && gridLayout->padding().bottom > 0; }

void LevelScroller::MoveToIndex(int index) {
  if (!content || index < 0 || index >= content->childCount()) return;
  const float rows = Inset() ? static_cast<float>(index) : index - kLeadCells;
  content->SetAnchoredPosition({content->anchoredPosition().x, -Pitch() * rows});
  if (scrollView) scrollView->SetEnabled(true);
}

Routine LevelScroller::setScrollerValues() {
  if (scrollView) content = scrollView->content();
  if (content) gridLayout = content->node()->Get<GridLayout>();
  if (!content || !gridLayout) co_return;
  // L is the level drawn as current. While an advance is due the path still shows the level
  // before, so reaching 10 draws 9 as current until animateScroller runs.
  const int L = lastAnimationLevel() < currLevel ? currLevel - 1 : currLevel;
  // The first cell's level: at level 10 the cells start at 6, which puts 10 in the fifth cell. Up
  // to level 4 this would be zero or less, so the path starts at 1 with the inset instead.
  int n = currLevel - 4;
  if (n <= 0) {
    gridLayout->SetPaddingBottom(kStartInset);
    n = 1;
  }
  // Comes after the padding change and before MoveToIndex places the content.
  UiLayout::RebuildUnder(content->node());
  Node* contentNode = content->node();
  for (int c = 0; c < contentNode->childCount(); ++c, ++n) {
    Node* cell = contentNode->child(c);
    Image* line = cell->Get<Image>();
    Image* badge = BadgeOf(cell);
    if (!badge) continue;
    if (Text* number = badge->node()->GetBelow<Text>(true)) number->SetText(TwoDigits(n));
    if (n < L) {
      badge->SetSprite(played);
      if (line) line->SetSprite(lineOn);
    } else if (n == L) {
      MoveToIndex(std::max(c - 1, 0));
      badge->SetSprite(curr);
      if (line) line->SetSprite(lineOff);
      if (PS) CentreUnder(PS.get(), badge->node());
      if (playedBGImg) playedBGImg->node()->transform().SetParent(&badge->node()->transform(), false);
      if (fillLineImg) fillLineImg->node()->transform().SetParent(&cell->transform(), false);
      co_await NextFrame();
      if (PS) {
        // From here the glow is the cell's first child, the place where BadgeOf looks for the
        // badge, so the badge has to be fetched before this.
        PS->SetParent(&cell->transform(), true);
        PS->MoveToFirst();
      }
    } else {
      // With an advance due, L + 1 is the newly reached level; animateScroller later finds its
      // cell through this overlay.
      if (n == L + 1 && currBGImg)
        currBGImg->node()->transform().SetParent(&badge->node()->transform(), false);
      badge->SetSprite(locked);
      if (line) line->SetSprite(lineOff);
    }
  }
}

void LevelScroller::animateScroller() {
  if (lastAnimationLevel() >= currLevel) return;
  // Recorded before anything moves, so a second call for the same level returns at the check
  // above.
  SetLastAnimationLevel(currLevel);
  if (!fillLineImg || !playedBGImg || !currBGImg || !content) return;
  fillLineImg->node()->transform().MoveToFirst();
  fillLineImg->SetFillAmount(0);
  fillLineImg->node()->SetShown(true);
  playedBGImg->node()->transform().MoveToFirst();
  playedBGImg->SetSprite(curr);
  playedBGImg->SetAlpha(1);
  playedBGImg->node()->SetShown(true);
  // The badge takes the played look beneath an overlay that still shows the current look; fading
  // the overlay out then blends one into the other.
  if (Image* badge = playedBGImg->node()->parent()->Get<Image>()) badge->SetSprite(played);
  currBGImg->node()->transform().MoveToFirst();
  // The new current cell: the parent of the badge that holds the overlay.
  Node* cell = currBGImg->node()->parent() ? currBGImg->node()->parent()->parent() : nullptr;
  const int s = cell ? cell->transform().indexInParent() : 0;
  // Same resting place as MoveToIndex(s - 1). At level 10 the path rested on index 2 (-0.1 rows);
  // the new cell has s = 4 and goes to 0.9 rows, exactly one row on.
  const float t = Pitch() * (Inset() ? s - 1 : s - 1 - kLeadCells);

  TweenFade(playedBGImg.get(), 0, 1.5f);
  if (!PS) return;
  Ref<LevelScroller> self = this;
  // The steps are chained: the glow shrinks for 1.5 s, then the path scrolls while the segment
  // fills, and only after the fill does the glow move to the new badge. Each callback checks self
  // again, since the scroller may be gone by then.
  TweenScale(PS.get(), 0.5f, 1.5f).WhenDone([self, t] {
    if (!self || !self->content) return;
    BoxTransform* rect = self->content.get();
    TweenAnchorPos(rect, {rect->anchoredPosition().x, -t}, 1);
    TweenFill(self->fillLineImg.get(), 1, 1.1f).WhenDone([self] {
      if (!self || !self->PS || !self->currBGImg) return;
      Node* badge = self->currBGImg->node()->parent();
      CentreUnder(self->PS.get(), badge);
      self->StartRoutine(self->changeParticleParent());
      self->currBGImg->node()->transform().MoveToFirst();
      self->currBGImg->node()->SetShown(true);
      self->currBGImg->SetAlpha(0);
      TweenFade(self->currBGImg.get(), 1, 1.5f);
    });
  });
}

// Expects the glow centred under the new badge; it lifts it to the cell, puts it first among the
// children and, a frame later, grows it back to full size.
Routine LevelScroller::changeParticleParent() {
  if (!PS) co_return;
  Node* badge = PS->node()->parent();
  if (badge && badge->parent()) {
    PS->SetParent(&badge->parent()->transform(), true);
    PS->MoveToFirst();
  }
  co_await NextFrame();
  if (PS) TweenScale(PS.get(), 1.f, 1.5f);
}

bool LevelScroller::CallOperation(std::string_view name) {
  static constexpr Operation<LevelScroller> ops[] = {
      {"animateScroller", &LevelScroller::animateScroller},
  };
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
