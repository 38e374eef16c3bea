/*
 * Carries one board of a run: the time, score and board count are kept in the static
 * QuickWeaveRun, so they outlast the scene reload that brings the next board. Update feeds it the
 * clock and the woven count, while two board events end the board early. Both endings lead through
 * a delayed NextBoard, which either reloads the scene or shows the result. ShowResult closes the
 * run with Finish, and the Finished checks then keep late ticks, events and delayed calls from
 * acting on it.
 */
#include "game/ui/gameplay/QuickWeavePlay.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/audio/SFXManager.h"
#include "game/board/DeckGame.h"
#include "game/core/GlobalValues.h"
#include "game/i18n/Localization.h"
#include "game/level/GameController.h"
#include "game/quickweave/QuickWeave.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "game/shell/CoinsManager.h"
#include "game/shell/GenericUI.h"
#include "game/shell/Toast.h"
#include "game/ui/gameplay/GamePlayUI.h"

namespace loom {

namespace {

int Woven() {
  const GameController* gc = GameController::instance;
  return gc ? gc->stagePixelCount : 0;
}

}  // namespace

void QuickWeavePlay::Created() {
  instance = this;
  // The flag is static and would outlive this component, so Destroyed sets it back to false.
  DeckGame::fullEndsBoard = true;
  woven_ = GameController::boardWoven.Subscribe([this] { OnBoardWoven(); });
  filled_ = DeckGame::boardFilled.Subscribe([this] { OnBoardFilled(); });
}

void QuickWeavePlay::Destroyed() {
  GameController::boardWoven.Unsubscribe(woven_);
  DeckGame::boardFilled.Unsubscribe(filled_);
  DeckGame::fullEndsBoard = false;
  if (instance == this) instance = nullptr;
}

void QuickWeavePlay::Update() {
  if (!QuickWeaveRun::Active() || QuickWeaveRun::Finished()) return;
  // The clock runs while the board is in play: not under a panel, not between boards.
  if (!GlobalValues::isGamePause && !boardOver_) {
    // The count goes in before the tick, so a run that ends on this tick is scored with this
    // frame's pixels.
    QuickWeaveRun::SetWoven(Woven());
    QuickWeaveRun::Tick(engine::Time::delta());
    if (QuickWeaveRun::TimeUp()) ShowResult();
  }
  ShowClock();
}

void QuickWeavePlay::ShowClock() {
  // Rounding up keeps "0:00" for when no time is left: 82.3 s becomes 83 and reads "1:23", 0.2 s
  // reads "0:01".
  const int seconds = static_cast<int>(std::ceil(QuickWeaveRun::SecondsLeft()));
  const std::string ss = std::to_string(seconds % 60);
  if (clockText) clockText->SetText(std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss);
  if (scoreText) scoreText->SetText(std::to_string(QuickWeaveRun::Score()));
}

void QuickWeavePlay::OnBoardWoven() {
  // Whichever board event comes first wins; a second one in the pause before the next board is
  // ignored.
  if (boardOver_ || QuickWeaveRun::Finished()) return;
  boardOver_ = true;
  // Update stops passing the count on once boardOver_ is set, so the board's final count must be
  // taken here, before the board is closed.
  QuickWeaveRun::SetWoven(Woven());
  QuickWeaveRun::BoardWoven();
  SFXManager::PlayCue(SoundType::Completion);
  if (Toast::instance) Toast::instance->Show(Localization::Translate("Board woven!"), kBoardPause);
  CallLater("NextBoard", kBoardPause);
}

void QuickWeavePlay::OnBoardFilled() {
  if (boardOver_ || QuickWeaveRun::Finished()) return;
  boardOver_ = true;
  QuickWeaveRun::SetWoven(Woven());
  QuickWeaveRun::BoardFilled();
  if (Toast::instance)
    Toast::instance->Show(Localization::Translate("Full deck: -{0}", {QuickWeave::kPenalty}), kBoardPause);
  CallLater("NextBoard", kBoardPause);
}

void QuickWeavePlay::NextBoard() {
  if (QuickWeaveRun::Finished()) return;
  if (QuickWeaveRun::TimeUp() || !QuickWeaveRun::BoardsLeft()) return ShowResult();
  engine::Scenes::Load("GamePlay");
}

void QuickWeavePlay::ShowResult() {
  // Both Update and NextBoard can get here; this check keeps the reward from being paid twice.
  if (QuickWeaveRun::Finished()) return;
  const QuickWeaveRecords::Outcome& out = QuickWeaveRun::Finish();
  GlobalValues::isGamePause = true;
  // When NextBoard leads here, Update returns early from now on, so the final clock and score are
  // written now.
  ShowClock();
  if (resultScore) resultScore->SetText(std::to_string(out.score));
  if (resultBestToday) resultBestToday->SetText(Localization::Translate("Best today: {0}", {out.bestToday}));
  if (resultBestEver) resultBestEver->SetText(Localization::Translate("Best ever: {0}", {out.bestEver}));
  if (resultStreak) resultStreak->SetText(Localization::Translate("Streak: {0} days", {out.streak}));
  // 30 coins paid reads "+30"; none paid with the reward still waiting reads "+0"; otherwise the
  // text asks to come back tomorrow.
  if (resultReward) {
    // Paid, or still waiting for a run that earns a coin, or taken already today.
    const bool waiting = QuickWeaveRecords::RewardWaiting(QuickWeaveRun::Day());
    resultReward->SetText(out.coins > 0 || waiting ? "+" + std::to_string(out.coins)
                                                   : Localization::Translate("Come Again Tomorrow"));
  }
  if (newBestMark) newBestMark->SetShown(out.newBestEver);
  if (out.coins > 0 && CoinsManager::instance) CoinsManager::instance->AddCoins(out.coins);
  SFXManager::PlayCue(SoundType::Win);
  if (GamePlayUI::instance && resultPanel) GamePlayUI::instance->openPanel(resultPanel.get());
}

void QuickWeavePlay::Home() {
  QuickWeaveRun::End();
  // ShowResult set this global pause, and it would otherwise carry over to the home screen.
  GlobalValues::isGamePause = false;
  GenericUI::loadHome();
}

void QuickWeavePlay::PlayAgain() {
  SFXManager::PlayCue(SoundType::Click);
  QuickWeaveRun::Start(QuickWeaveRun::Day());
  engine::Scenes::Load("GamePlay");
}

bool QuickWeavePlay::CallOperation(std::string_view name) {
  static constexpr engine::Operation<QuickWeavePlay> ops[] = {
      {"NextBoard", &QuickWeavePlay::NextBoard},
      {"Home", &QuickWeavePlay::Home},
      {"PlayAgain", &QuickWeavePlay::PlayAgain},
  };
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
