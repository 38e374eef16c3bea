#pragma once
// Runs Quick Weave on the gameplay scene: the clock on the top bar, the score, the move from
// board to board (a board woven whole, or ended by a full deck with its penalty), and the
// result panel when the clock or the boards run out. One per gameplay scene while a run is on.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace loom {

class QuickWeavePlay : public engine::Component {
 public:
  static inline QuickWeavePlay* instance = nullptr;

  engine::Ref<engine::Text> clockText;   // "1:23"
  engine::Ref<engine::Text> scoreText;   // the pixels woven so far
  engine::Ref<engine::BoxTransform> resultPanel;
  engine::Ref<engine::Text> resultScore, resultBestToday, resultBestEver, resultStreak, resultReward;
  engine::Ref<engine::Node> newBestMark;

  // The seconds between a board's end and the next board.
  static constexpr float kBoardPause = 1.0f;

  void Home();
  void PlayAgain();
  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Update() override;
  void Destroyed() override;

 private:
  void ShowClock();
  void OnBoardWoven();
  void OnBoardFilled();
  void NextBoard();
  void ShowResult();

  bool boardOver_ = false;  // the board has ended; the next loads in a moment
  engine::Event<>::Id woven_ = 0, filled_ = 0;
};

}  // namespace loom
