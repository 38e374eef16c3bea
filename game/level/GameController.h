#pragma once
// Runs one level in the gameplay scene: picks the level, loads it with its colour scheme,
// builds the per-colour tables and the lists of picture pixels still to weave, then steps
// through the stages (board move, stage build, weave count) and completes the level.
// One per gameplay scene; a restart reloads the scene, so every level starts fresh.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/routine/Routine.h"
#include "game/board/BoardTables.h"
#include "game/board/DeckController.h"
#include "game/leveldata/ColorSchemeAsset.h"
#include "game/level/GeneratingColorGrid.h"
#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"

namespace loom {

class DeckGame;
class LevelController;

class GameController : public engine::Component,
                       public BoardTables,
                       public ColorGridHost,
                       public DeckController {
 public:
  static inline GameController* instance = nullptr;
  // Level starts in this run: tells one attempt from the next.
  static inline int levelStarts = 0;

  // What a level's run tells the rest of the game (the screen, analytics, missions, the
  // challenge run and the spin counter listen; the controller calls none of them).
  // The level is loaded with this many stages; raised before stage 0 starts.
  static inline engine::Event<int> levelBegun;
  // A stage starts (0 first); raised after the board has begun to move to it.
  static inline engine::Event<int> stageStarted;
  // The level is complete (base reward in coins); raised as the win panel is asked for.
  static inline engine::Event<int> levelWon;
  // The level failed: raised as the fail panel opens (one second after "Level Failed!").
  static inline engine::Event<> levelFailed;
  // A Quick Weave board is woven whole: raised in place of the win, which a board never has.
  static inline engine::Event<> boardWoven;
  // The scheme's art: the background surface, the picture's frame and the deck's base.
  engine::Ref<engine::SpriteDisplay> BackgroundMesh;
  engine::Ref<engine::SpriteDisplay> PrinterSprite;
  engine::Ref<engine::SpriteDisplay> Deck_Sprite;

  std::unique_ptr<LevelAssets> levelAssets;
  std::unique_ptr<ColorSchemeAsset> colorScheme;
  const PaletteAsset* paletteAsset = nullptr;  // set up in the scene
  std::vector<engine::Color> textureColor_;
  engine::Ref<engine::Node> BaseParent_;
  engine::Ref<engine::Node> Board;
  engine::Ref<engine::Node> LevelStages;
  LevelController* levelController = nullptr;
  DeckGame* deck = nullptr;
  // Called once the level, scheme and tables are ready and before stage 0 starts: the scene
  // builds the picture's pixel objects here (BaseParent_, Board).
  std::function<void(GameController&)> levelLoaded;

  std::vector<std::vector<int>> PixelsIndex_;
  std::vector<int> ColorPairCount_;
  int totalStages = 0;
  int stagePixelCount = 0;
  int TotalStagePixels = 0;
  int TotalPixels = 0;
  int pixelCount = 0;
  int gridWidth = 32;
  int CurStage_ = -1;
  int curLevel = 0;
  bool completed = false;

  // Scheme index for a level number; stores a new one at every multiple of 10.
  static int GetCurColorScheme(int level);
  // The scheme a level brings in: a new one at every multiple of ten, (level div 10) mod 3.
  static int SchemeFor(int level) { return (level / 10) % 3; }
  // The level to play for a stored level: itself up to totalLevels, else a random 2..totalLevels-1.
  static int ChooseLevel(int storedLevel);

  static constexpr const char* kVictoryClip = "Sewing Victory";

  void onInitializing();
  // The scheme's background, printer and deck base onto their displays.
  void ApplyScheme();
  void InitLevlsMaterials();
  void Listinilizing();
  void moveBoard(int pixel);
  void ShowWin();
  void FailPanel();
  // Shuffle: deals the coils on the current stage board out to each other's tiles.
  void SwapsCoils();
  // The stage board being played (the newest child of LevelStages), or null.
  engine::Node* CurrentStageBoard() const;
  // Where a finger taps cell `index` of the current board: the top of its collider on screen
  // (lower points would hit the nearer row's box first). Null without a board or camera.
  std::optional<engine::Vec2> CellTapPoint(int index) const;
  // A level the game cannot play (data missing, or breaking the level data rules) is never
  // started: the player is told, and goes back home with the stored progress untouched.
  bool PassesLevelRules() const;
  void LeaveUnplayableLevel();
  static constexpr float kUnplayableLeaveDelay = 2.0f;

  // BoardHost
  void CoilCount(int value) override;
  int CurStage() const override { return CurStage_; }
  // ColorGridHost
  std::vector<std::vector<int>>& PixelsIndex() override { return PixelsIndex_; }
  std::vector<int>& ColorPairCount() override { return ColorPairCount_; }
  const std::vector<engine::Color>& TextureColors() const override { return textureColor_; }
  engine::Node* BaseParent() const override { return BaseParent_.get(); }
  int GetPixels() const override { return stagePixelCount; }
  void SetPixels(int value) override;
  void SetCoilSpeed(float speed) override;
  // DeckController
  const std::vector<engine::Color>& textureColor() const override { return textureColor_; }
  engine::Routine GeneratingColorGrid(int colorindex, engine::Node* coil,
                                      std::function<void()> onComplete) override;
  void ShowFailPanel() override;

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Enabled() override;
  void Destroyed() override;

 private:
  bool initialized_ = false;
};

}  // namespace loom
