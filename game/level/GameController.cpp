/*
 * Runs one level from loading to its win or failure. Enabling the component starts onInitializing,
 * which picks the level, loads and checks its data, fills the board tables and opens the first
 * stage through Listinilizing. SetPixels then follows the weaving and, when the stage's last pixel
 * is reached, schedules Listinilizing again, which opens the next stage or completes the level.
 * TotalPixels, the running count of rows, links the stages: it sets both the board's height and
 * the pixel range of each stage. Delayed steps are scheduled by name and come back through
 * CallOperation.
 */
#include "game/level/GameController.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/app/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/shell/Sample_Missions.h"
#include "game/audio/SFXManager.h"
#include "game/board/Coil.h"
#include "game/board/DeckGame.h"
#include "game/core/GlobalValues.h"
#include "game/shell/ChallengeRun.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "game/shell/GenericUI.h"
#include "game/i18n/Localization.h"
#include "game/leveldata/LevelRules.h"
#include "game/level/LevelController.h"
#include "game/level/PictureWindow.h"
#include "game/board/SewingCoilFX.h"
#include "game/services/AnalyticsEvents.h"
#include "game/shell/Toast.h"

namespace loom {

// onInitializing passes the chosen skin straight to ColorSchemeAsset::Load, so the two ranges have
// to match.
static_assert(ColorSchemeAsset::kCount == GlobalValues::kSkinSchemeCount,
              "every shipped scheme can be chosen as a theme");

namespace {
constexpr float kRowPitch = 0.3125f;
constexpr float kBoardBase = -5;
}  // namespace

// The scheme changes only on multiples of ten and is stored: level 20 picks a new one, and levels
// 21 to 29 read it back.
int GameController::GetCurColorScheme(int level) {
  if (level % 10 == 0) GlobalValues::SetCurColorScheme(SchemeFor(level));
  return GlobalValues::CurColorScheme();
}

// With 50 levels, a stored level of 50 is played as it is, while 51 gives a random one from 2 to
// 49. The pick is not written back, so the stored progress keeps counting.
int GameController::ChooseLevel(int storedLevel) {
  int total = GlobalValues::totalLevels;
  if (storedLevel > total) return engine::Random::Range(2, total);  // 2 .. total - 1
  return storedLevel;
}

void GameController::Created() { instance = this; }

void GameController::Enabled() {
  // Enabling can happen again after a disable; without this guard the level would be set up a
  // second time over the running one.
  if (initialized_) return;
  initialized_ = true;
  onInitializing();
}

void GameController::Destroyed() {
  // Each shared pointer is cleared only while it still points here, so a controller that has
  // already taken over is not cut off by the old one's end.
  if (instance == this) instance = nullptr;
  if (BoardHost::instance == this) BoardHost::instance = nullptr;
  if (SewingCoilFX::activeMaterials == &CoilActiveMaterials) SewingCoilFX::activeMaterials = nullptr;
}

void GameController::onInitializing() {
  // A challenge plays its own level in the current scheme; the stored progress stays as it is.
  const bool challenge = ChallengeRun::Active();
  curLevel = challenge ? ChallengeRun::Level() : ChooseLevel(GlobalValues::Level());
  ++levelStarts;
  // The level's first event comes before the gameplay screen starts the service.
  AnalyticsEvents::StartService();
  if (QuickWeaveRun::Active()) {
    // A Quick Weave board in place of the level: no level starts, the stored one stays.
    levelAssets = paletteAsset ? QuickWeaveRun::CurrentBoard(*paletteAsset, GlobalValues::totalLevels) : nullptr;
  } else {
    AnalyticsEvents::Send(AnalyticsEvents::LevelStart(curLevel));
    levelAssets = LevelAssets::Load(curLevel);
  }
  // Uses the stored level, not curLevel: past the last level curLevel is random, and the schemes
  // would change at random with it.
  int scheme = challenge ? GlobalValues::CurColorScheme() : GetCurColorScheme(GlobalValues::Level());
  // A chosen theme dresses every level; the level's scheme still rolls on underneath it.
  if (const int skin = GlobalValues::SkinInUse(); skin != GlobalValues::kSkinFollowsLevel) scheme = skin;
  colorScheme = ColorSchemeAsset::Load(scheme);
  if (!levelAssets || !colorScheme || !paletteAsset || levelAssets->StageCount() == 0) {
    // Without its data the level cannot start; the scene stays up with its Home route.
    engine::Log::Error("GameController: cannot start level " + std::to_string(curLevel) +
                       (levelAssets ? "" : " (level data missing)") +
                       (colorScheme ? "" : " (scheme " + std::to_string(scheme) + " missing)") +
                       (paletteAsset ? "" : " (no palette)"));
    LeaveUnplayableLevel();
    return;
  }
  // Comes after the null checks because the rules dereference levelAssets. Leaving here also means
  // that no host, deck or builder has been attached yet.
  if (!PassesLevelRules()) {
    LeaveUnplayableLevel();
    return;
  }
  BoardHost::instance = this;
  if (deck) {
    deck->gameController = this;
    deck->SetDeckPointIcon(engine::ArtRegistry::GetSprite(colorScheme->DeckPointSprite));
  }
  if (levelController) levelController->gameController = this;
  ApplyScheme();
  // The tables must be filled before the stage opens, since the builder and the coils draw on
  // them.
  InitLevlsMaterials();
  Rules().StartLevel();
  ColorPairCount_.assign(static_cast<std::size_t>(levelAssets->ColorCount()), 0);
  textureColor_ = levelAssets->texture_Colors;
  PixelsIndex_.assign(static_cast<std::size_t>(levelAssets->ColorCount()), {});
  // Holds the index of the last stage, not the count: three stages give 2, which Listinilizing
  // compares with CurStage_.
  totalStages = levelAssets->StageCount() - 1;
  levelBegun.Raise(levelAssets->StageCount());
  if (levelLoaded) levelLoaded(*this);
  Listinilizing();
  GlobalValues::isGamePause = false;
}

// Logs every error before answering, so one run shows all that is wrong with a level. Warnings
// neither block the level nor get logged here.
bool GameController::PassesLevelRules() const {
  bool passes = true;
  for (const RuleViolation& v : LevelRules::Check(*levelAssets, paletteAsset)) {
    if (v.warning) continue;
    engine::Log::Error(v.Line("Levels/" + std::to_string(curLevel)));
    passes = false;
  }
  return passes;
}

// Pauses the game and schedules the way home. The delay gives the toast time to be read; the
// return home happens even when there is no toast.
void GameController::LeaveUnplayableLevel() {
  GlobalValues::isGamePause = true;
  if (Toast::instance) {
    Toast::instance->Show(Localization::Translate("This level could not be loaded"), kUnplayableLeaveDelay);
  }
  CallLater("LeaveUnplayableLevel", kUnplayableLeaveDelay);
}

void GameController::ApplyScheme() {
  if (BackgroundMesh) BackgroundMesh->SetSprite(engine::ArtRegistry::GetSprite(colorScheme->BackgroundMaterial));
  if (PrinterSprite) PrinterSprite->SetSprite(engine::ArtRegistry::GetSprite(colorScheme->PrinterSprite));
  if (Deck_Sprite) Deck_Sprite->SetSprite(engine::ArtRegistry::GetSprite(colorScheme->DeckBase));
}

void GameController::InitLevlsMaterials() {
  // BoardTables resolves the palette items and scheme walls through the art registry.
  static_cast<BoardTables&>(*this) = BoardTables(*levelAssets, *paletteAsset, *colorScheme);
  // The shared pointer refers to a member of this controller, which is why Destroyed has to clear
  // it.
  SewingCoilFX::activeMaterials = &CoilActiveMaterials;
}

// Opens the next stage, or completes the level when the last one is done. `completed` makes later
// calls return at once, so the victory steps run a single time.
void GameController::Listinilizing() {
  if (!levelAssets || completed) return;
  if (CurStage_ == totalStages) {
    completed = true;
    // A Quick Weave board ends with its own signal and skips the victory clip, the win event and
    // the hiding of the board.
    if (QuickWeaveRun::Active()) {
      boardWoven.Raise();
      return;
    }
    if (Board && Board->parent()) {
      if (auto* clips = Board->parent()->Get<engine::AnimationPlayer>()) clips->Play(kVictoryClip);
      // The reward: the frame draws back from the last band to the whole picture.
      if (auto* window = Board->parent()->Get<PictureWindow>()) window->ShowWhole();
    }
    if (LevelController::instance) LevelController::instance->OnComplete();
    CallLater("ShowWin", 1.2f);
    engine::Log::Info("GameController: level " + std::to_string(curLevel) + " complete");
    levelWon.Raise(10);
    return;
  }
  ++CurStage_;
  engine::FrameTimes::Note("stage change");
  // Read before moveBoard adds this stage's rows, so it is the first pixel of the stage. With
  // gridWidth 32, 8 rows done and a slice of 8, pixelCount is 256 and TotalStagePixels below
  // becomes 512.
  pixelCount = TotalPixels * gridWidth;
  moveBoard(levelAssets->Slices[static_cast<std::size_t>(CurStage_)]);
  stageStarted.Raise(CurStage_);
  const StageData& stage = levelAssets->Stages[static_cast<std::size_t>(CurStage_)];
  if (levelController) levelController->initializingTiles(stage, levelAssets->DisableRandom);
  std::vector<int> coils = stage.ColorList();
  TotalStagePixels = TotalPixels * gridWidth;
  for (int c = 0; c < levelAssets->ColorCount(); ++c) {
    int n = 0;
    for (int id : coils) n += id == c;
    // Counts in groups of three: nine coils of a colour give 3. A colour that this stage does not
    // use keeps its earlier value.
    if (n > 0) ColorPairCount_[static_cast<std::size_t>(c)] = n / 3;
  }
  // Clamped to the picture's data, so slices that add up to more rows than the texture has do not
  // read past its end.
  int end = std::min<int>(TotalStagePixels, static_cast<int>(levelAssets->texture_Data.size()));
  for (int p = pixelCount; p < end; ++p) {
    int c = levelAssets->texture_Data[static_cast<std::size_t>(p)];
    // Pixels are appended, so each colour's list stays in ascending order and continues from the
    // earlier stages. A colour index beyond the level's colours is skipped.
    if (c < static_cast<int>(PixelsIndex_.size())) PixelsIndex_[static_cast<std::size_t>(c)].push_back(p);
  }
}

// `pixel` is a number of rows. The sum is kept even without a Board, because the stage's pixel
// range depends on it. Height example: 8 rows give 8 * 0.3125 - 5 = -2.5, and 16 rows give 0.
void GameController::moveBoard(int pixel) {
  TotalPixels += pixel;
  if (!Board) return;
  engine::TweenLocalMoveY(&Board->transform(), TotalPixels * kRowPitch + kBoardBase, 1)
      .Eased(engine::Ease::OutBack);
}

// `value` counts from the start of the level, not of the stage, since TotalStagePixels is
// cumulative. Only the exact total schedules the next stage.
void GameController::SetPixels(int value) {
  stagePixelCount = value;
  if (stagePixelCount == TotalStagePixels) {
    Sample_Missions::UseOnLaneComplete();
    CallLater("Listinilizing", 1);
  }
}

void GameController::SetCoilSpeed(float speed) { DeckGame::CoilSpeed = speed; }

engine::Routine GameController::GeneratingColorGrid(int colorindex, engine::Node* coil,
                                                    std::function<void()> onComplete) {
  // The loom:: prefix picks the free function; without it the name would find this method itself.
  return loom::GeneratingColorGrid(*this, colorindex, coil, std::move(onComplete));
}

void GameController::CoilCount(int value) {
  // The base class takes the new count first, so the usability asked for below already reflects
  // it.
  BoardTables::CoilCount(value);
  // The shuffle (slot 2) is usable only while coils are on the board.
  const BoardHost* host = BoardHost::instance ? BoardHost::instance : this;
  DeckGame::updateStates.Raise(2, host->Rules().Usable(BoosterId::Shuffle));
}

void GameController::ShowFailPanel() {
  if (Toast::instance) Toast::instance->Show("Level Failed!", 1.5f);
  CallLater("FailPanel", 1);
}

void GameController::FailPanel() {
  engine::Log::Info("GameController: level " + std::to_string(curLevel) + " failed");
  levelFailed.Raise();
}

// Gives null when there is no stage container or it has no board yet; callers have to check.
engine::Node* GameController::CurrentStageBoard() const {
  engine::Node* stages = LevelStages.get();
  // While a stage slides in, the previous board is still the first child: take the newest.
  return stages && stages->childCount() ? stages->child(stages->childCount() - 1) : nullptr;
}

// `index` is the cell's child index on the newest board. The point is taken 0.7 above the cell's
// origin, the top of a tile's HitBox, and then projected to the screen. Without a board, a camera
// or a valid index there is no point.
std::optional<engine::Vec2> GameController::CellTapPoint(int index) const {
  engine::Node* board = CurrentStageBoard();
  engine::Camera* cam = engine::Camera::primary();
  if (!board || !cam || index < 0 || index >= board->childCount()) return std::nullopt;
  engine::Vec3 p = cam->ToScreen(board->child(index)->transform().position() + engine::Vec3{0, 0.7f, 0});
  return engine::Vec2{p.x, p.y};
}

void GameController::SwapsCoils() {
  BoardHost* host = BoardHost::instance ? BoardHost::instance : this;
  engine::Node* board = CurrentStageBoard();
  // The moves are cell indices of the board the rules were set up for. While another board is the
  // newest, they would address the wrong tiles, so nothing is shuffled.
  if (!board || board != host->rulesBoard.get()) return;
  // The rules deal the colours; each coil flies from its tile to the one it was dealt.
  const std::vector<BoardModel::ShuffleMove> moves =
      host->Rules().Shuffle([](int a, int b) { return engine::Random::Range(a, b); });
  std::vector<Coil*> coils;
  for (const BoardModel::ShuffleMove& m : moves) {
    engine::Node* from = board->child(m.from);
    // Child 0 of a tile is its Visual, so a coil sits at index 1; a tile with fewer children
    // yields null and is passed over.
    Coil* coil = from->childCount() > 1 ? from->child(1)->Get<Coil>() : nullptr;
    if (coil) coil->SetParentRef(board->child(m.to));
    coils.push_back(coil);
  }
  // A second pass, so that no coil starts flying before all of them have been given their new
  // tile.
  for (Coil* coil : coils)
    if (coil) coil->CoilMoveAnim();
}

// Runs a moment after completion, so the victory clip and the whole picture are seen before the
// board's parent is hidden.
void GameController::ShowWin() {
  if (Board && Board->parent()) Board->parent()->SetShown(false);
}

// Turns the names given to CallLater into calls, so the strings here and there must match exactly.
// "LeaveUnplayableLevel" goes to the home screen and not to the method of that name, which would
// only schedule itself again. Unknown names go to the base class, whose answer is returned.
bool GameController::CallOperation(std::string_view name) {
  if (name == "Listinilizing") Listinilizing();
  else if (name == "ShowWin") ShowWin();
  else if (name == "FailPanel") FailPanel();
  else if (name == "SwapsCoils") SwapsCoils();
  else if (name == "LeaveUnplayableLevel") GenericUI::loadHome();
  else return engine::Component::CallOperation(name);
  return true;
}

}  // namespace loom
