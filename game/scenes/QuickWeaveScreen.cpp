/*
 * Builds a timed run's clock and score pills and its result card, then hands the changeable pieces
 * to one QuickWeavePlay component on the root. That component is added first because the nodes
 * made afterwards are stored in its fields and the card's buttons call back into it. The texts
 * written here are starting values, to be replaced through those fields. The card is put together
 * in full but left hidden, with resultPanel as the handle for showing it.
 */
#include "game/scenes/QuickWeaveScreen.h"

#include <string>

#include "engine/ui/BoxTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/PanelChrome.h"
#include "game/shell/CoinWalletTemplate.h"
#include "game/ui/gameplay/GamePlayUI.h"
#include "game/ui/gameplay/QuickWeavePlay.h"

namespace loom {

using namespace engine;

namespace {

// Starts empty, to be filled through the returned pointer. Box height and smallest letter size
// follow from `size`: 46 gives a box 82.8 tall and lets a long text shrink to 27.6.
Text* Line(Node* card, const std::string& name, float y, float size, Color color) {
  Text* t = ui::Label(card, name, "", size, color, {0, y}, {760, size * 1.8f}, FontWeight::Bold);
  t->SetShrinkToFit(true, size * 0.6f);
  return t;
}

}  // namespace

// `gp` must not be null, as it is read straight away; its StageBar and LevelText may each be
// missing, and that step is then skipped.
void BuildQuickWeave(Node* root, Node* titleArea, Node* cards, GamePlayUI* gp) {
  auto* play = root->Add<QuickWeavePlay>();
  Ref<QuickWeavePlay> self = play;

  // The clock and the score where the stage bar stands: the run has no stages to show. The
  // title takes a little of the room the bar leaves, for letters that reach below the line.
  if (gp->StageBar) gp->StageBar->node()->SetShown(false);
  // Only the height and the vertical position change. The x values are read back and set again, so
  // the title keeps its width and its place from side to side.
  if (BoxTransform* title = gp->LevelText ? gp->LevelText->boxTransform() : nullptr) {
    title->SetSizeOffset({title->sizeOffset().x, 92});
    title->SetAnchoredPosition({title->anchoredPosition().x, 26});
  }
  // Two pills 140 wide, centred at -75 and 75, fill this 300 with a gap of 10 between them and 5
  // at each end.
  Node* hud = ui::Rect("QuickWeaveHud", titleArea, {0.5f, 0.5f}, {0, -44}, {300, 46});
  Node* clock = ui::Rect("Clock", hud, {0.5f, 0.5f}, {-75, 0}, {140, 46});
  // The radius of 23 is half the height of 46, which makes the ends fully round.
  ui::NineSliced(clock, UiShapes::RoundedRect(23, ShapeStyle::Solid(Color::Hex(0x22164A).WithAlpha(0.55f))))
      ->SetTakesTaps(false);
  play->clockText = ui::Label(clock, "ClockText", "1:30", 36, Color::Hex(0xFFE27A), {0, 2}, {130, 46},
                              FontWeight::Black);
  Node* score = ui::Rect("Score", hud, {0.5f, 0.5f}, {75, 0}, {140, 46});
  ui::NineSliced(score, UiShapes::RoundedRect(23, ShapeStyle::Solid(Color::Hex(0x22164A).WithAlpha(0.55f))))
      ->SetTakesTaps(false);
  play->scoreText = ui::Label(score, "ScoreText", "0", 36, Color::White(), {0, 2}, {130, 46}, FontWeight::Black);
  // The score gains digits while its box stays 130 wide, so it may shrink from 36 down to 24.
  play->scoreText->SetShrinkToFit(true, 24);

  // The result: the score large, the bests, the streak, the day's reward, and the ways on.
  const Vec2 size{920, 1140};
  Node* card = chrome::BuildCard(cards, "QuickWeaveResult", {0.5f, 0.5f}, {0, 40}, size);
  chrome::Ribbon ribbon = chrome::BuildRibbon(card, "Ribbon", {0.5f, 1}, {0, -10}, {size.x * 0.74f, 150},
                                              size.x * 0.64f, chrome::Finish::Bevelled, "Time's Up!", 66);
  ribbon.title->SetShrinkToFit(true, 28);
  // The handlers capture a Ref and test it before the call, so a tap does nothing once the Ref is
  // empty. This button and the Home pill lead to the same call.
  chrome::BuildCloseButton(card, {-34, -34}, 110, chrome::Finish::Bevelled, [self] {
    if (self) self->Home();
  });
  Text* label = chrome::Localized(card, "ScoreLabel", "Pixels woven", 44, Color::Hex(0x6A4BD0), {0, 330},
                                  {760, 66});
  label->SetShrinkToFit(true, 26);
  play->resultScore = ui::Label(card, "ResultScore", "0", 150, Color::Hex(0x4A2E7A), {0, 210}, {700, 170},
                                FontWeight::Black);
  Node* best = ui::Rect("NewBest", card, {0.5f, 0.5f}, {270, 290}, {200, 70});
  ui::NineSliced(best, chrome::Tile(0xFFE27A, 0xFFB43C, 0xFFFFFF))->SetTakesTaps(false);
  Text* bestText = chrome::Localized(best, "Text", "New Best!", 34, Color::Hex(0x7A3A0A), {0, 2}, {184, 56},
                                     FontWeight::Black);
  bestText->SetShrinkToFit(true, 20);
  best->transform().SetLocalAngles({0, 0, -12});
  // Hidden from the start, so the badge appears only if it is turned on through newBestMark.
  best->SetShown(false);
  play->newBestMark = best;
  // The three lines sit 65 apart, closer than their 82.8 boxes are tall. The boxes overlap by
  // 17.8, but letters of 46 still stay clear of each other.
  play->resultBestToday = Line(card, "BestToday", 90, 46, Color::Hex(0x4A3A78));
  play->resultBestEver = Line(card, "BestEver", 25, 46, Color::Hex(0x4A3A78));
  play->resultStreak = Line(card, "Streak", -40, 46, Color::Hex(0x4A3A78));
  Node* reward = ui::Rect("Reward", card, {0.5f, 0.5f}, {0, -135}, {600, 90});
  ui::NineSliced(reward, UiShapes::RoundedRect(45, ShapeStyle::Solid(Color::Hex(0xFFE6A8))))->SetTakesTaps(false);
  Node* coin = ui::Rect("Coin", reward, {0, 0.5f}, {60, 0}, {70, 70});
  chrome::Decor(coin, CoinSprite());
  // Moved 40 to the right to make room for the coin: the coin ends 205 left of the pill's centre
  // and this 480 wide box begins 200 left of it.
  play->resultReward = ui::Label(reward, "RewardText", "", 46, Color::Hex(0x7A4A0A), {40, 2}, {480, 80},
                                 FontWeight::Black);
  play->resultReward->SetShrinkToFit(true, 24);
  chrome::BuildPill(card, "PlayAgainButton", "Play Again", {0.5f, 0.5f}, {0, -280}, {600, 130},
                    chrome::PillLook::Green, [self] {
                      if (self) self->PlayAgain();
                    });
  chrome::BuildPill(card, "QuickWeaveHomeButton", "Home", {0.5f, 0.5f}, {0, -430}, {600, 130},
                    chrome::PillLook::Violet, [self] {
                      if (self) self->Home();
                    });
  card->SetShown(false);
  play->resultPanel = card->Get<BoxTransform>();
}

}  // namespace loom
