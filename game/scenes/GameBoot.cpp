#include "game/scenes/GameBoot.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextNumber.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/quickweave/QuickWeave.h"
#include "game/quickweave/QuickWeaveRecords.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "game/board/TilesController.h"
#include "engine/store/Store.h"
#include "game/board/DeckGame.h"
#include "game/level/GameController.h"
#include "game/audio/SFXManager.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalValues.h"
#include "game/i18n/Localization.h"
#include "game/scenes/GameAdPage.h"
#include "game/scenes/Managers.h"
#include "game/home/ChallengesHandler.h"
#include "game/shell/GenericUI.h"
#include "game/home/GoLoading.h"
#include "game/home/Sharing.h"
#include "game/home/captureScreenShots.h"
#include "game/shell/Sample_Missions.h"
#include "game/home/LevelScroller.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HomeScreen.h"
#include "game/shell/CoinsManager.h"
#include "game/ui/fx/SafeAreaAudit.h"
#include "game/ui/gameplay/GamePlayUI.h"
#include "game/shell/Toast.h"
#include "game/scenes/AutoPlayer.h"

namespace loom {

namespace {

std::string CurrentPanelName() {
  if (!GenericUI::currPanel) return "none";
  switch (GenericUI::CurrentIndex()) {
    case 2: return "Spin";
    case 3: return "Challenge";
    case 4: return "hourlyReward";
    case 5: return "Shop";
    case 6: return "Settings";
    case 7: return "DailyReward";
    case 8: return "Missions";
    case 9: return "Rate";
    case 10: return "Exit";
    case 11: return "Gallery";
    default: return std::to_string(GenericUI::CurrentIndex());
  }
}

engine::Node* CurrentStageBoard() {
  GameController* c = GameController::instance;
  if (!c || !c->levelAssets || c->CurStage() < 0) return nullptr;
  return c->CurrentStageBoard();
}

// Where a finger taps cell `index` (the controller aims through the main camera).
std::optional<engine::Vec2> CellPoint(int index, std::string& error) {
  engine::Node* board = CurrentStageBoard();
  if (!board) return error = "no stage board", std::nullopt;
  if (index >= board->childCount()) return error = "cell not built", std::nullopt;
  auto p = GameController::instance->CellTapPoint(index);
  if (!p) error = "no main camera";
  return p;
}

std::string TapCell(int index) {
  std::string error;
  auto p = CellPoint(index, error);
  if (p) engine::Input::InjectTap(*p);
  return error;
}

}  // namespace

void GameBoot::RegisterScenes() {
  // "Loading" is only the managers: the loading overlay on the navigator's canvas covers it
  // and opens the first screen.
  engine::Scenes::Register("Loading", [] {
    BuildManagers();
    // Every scene has the start guard; this one clears it, so later scenes never redirect.
    engine::Node::Create("GoLoading")->Add<GoLoading>();
  });
  engine::Scenes::Register("Home", [] { BuildHomeScreen(); });
  engine::Scenes::Register("GamePlay", [] { BuildGamePlayScene(); });
}

void GameBoot::RegisterScriptHooks() {
  using engine::ScriptRunner;
  ScriptRunner::AddField("level", [] { return GlobalValues::Level(); });
  ScriptRunner::AddField("coins", [] { return GlobalValues::Coins(); });
  ScriptRunner::AddField("language", [] { return Localization::CurrentLanguage(); });
  ScriptRunner::AddField("sound", [] { return SFXManager::Sound(); });
  ScriptRunner::AddField("music", [] { return SFXManager::Music(); });
  ScriptRunner::AddField("colourSymbols", [] { return GlobalValues::ColourSymbols(); });
  // Quick Weave: the run in play (0 when none) and the day's records.
  ScriptRunner::AddField("quickWeaveScore", [] { return QuickWeaveRun::Active() ? QuickWeaveRun::Score() : 0; });
  ScriptRunner::AddField("quickWeaveBoard", [] { return QuickWeaveRun::Active() ? QuickWeaveRun::BoardIndex() : 0; });
  ScriptRunner::AddField("quickWeaveSeconds", [] {
    return QuickWeaveRun::Active() ? static_cast<int>(QuickWeaveRun::SecondsLeft() + 0.999f) : 0;
  });
  ScriptRunner::AddField("quickWeaveBestToday", [] { return QuickWeaveRecords::BestToday(QuickWeave::Today()); });
  ScriptRunner::AddField("quickWeaveBestEver", [] { return QuickWeaveRecords::BestEver(); });
  ScriptRunner::AddField("quickWeaveStreak", [] { return QuickWeaveRecords::Streak(QuickWeave::Today()); });
  ScriptRunner::AddField("toast", [] {
    Toast* t = Toast::instance;
    nlohmann::json j;
    j["visible"] = t && t->IsVisible();
    j["text"] = t && t->_text ? t->_text->text() : "";
    return j;
  });
  ScriptRunner::AddField("toastVisible", [] {
    return Toast::instance != nullptr && Toast::instance->IsVisible();
  });
  ScriptRunner::AddCommand("language", [](const ScriptRunner::Args& args) -> std::string {
    if (args.empty()) return "language needs a name";
    auto lang = LanguageFromName(args[0]);
    if (!lang) return "unknown language '" + args[0] + "'";
    if (!Localization::Instance()) return "no translations loaded";
    Localization::Instance()->SetLanguage(*lang);
    return "";
  });
  ScriptRunner::AddField("coinLabel", [] {
    CoinsManager* c = CoinsManager::instance;
    return c && c->genericCoinText ? c->genericCoinText->text() : std::string();
  });
  // A debugging aid: coins as a reward or a purchase would move them.
  ScriptRunner::AddCommand("coins", [](const ScriptRunner::Args& args) -> std::string {
    if (args.size() != 2 || (args[0] != "add" && args[0] != "deduct"))
      return "usage: coins add|deduct N";
    if (!CoinsManager::instance) return "no coin wallet";
    int n = std::atoi(args[1].c_str());
    if (args[0] == "add") CoinsManager::instance->AddCoins(n);
    else CoinsManager::instance->DeductCoins(n);
    return "";
  });
  // The navigator: which panel is current ("none" when none; its index when not a named one).
  ScriptRunner::AddField("panel", [] { return CurrentPanelName(); });
  ScriptRunner::AddField("paused", [] { return GlobalValues::isGamePause; });
  ScriptRunner::AddField("sessionLevelCount", [] { return GlobalValues::sessionLevelCount; });
  // A debugging aid: the stored level, as a win would leave it.
  ScriptRunner::AddCommand("level", [](const ScriptRunner::Args& args) -> std::string {
    if (args.size() != 1) return "usage: level N";
    int n = std::atoi(args[0].c_str());
    if (n < 1) return "level must be 1 or more";
    GlobalValues::SetLevel(n);
    return "";
  });
  // The level being played ("GamePlay"): stage index (-1 when no level runs), woven pixels
  // against the total of the stages started so far, spools in the deck, the win.
  ScriptRunner::AddField("stage", [] {
    return GameController::instance ? GameController::instance->CurStage() : -1;
  });
  ScriptRunner::AddField("wovenPixels", [] {
    return GameController::instance ? GameController::instance->GetPixels() : 0;
  });
  ScriptRunner::AddField("stageTotal", [] {
    return GameController::instance ? GameController::instance->TotalStagePixels : 0;
  });
  ScriptRunner::AddField("levelComplete", [] {
    return GameController::instance != nullptr && GameController::instance->completed;
  });
  ScriptRunner::AddField("deckCount", [] {
    return DeckGame::instance ? static_cast<int>(DeckGame::instance->_coilId.size()) : 0;
  });
  // The board as a player sees it, one text per row (row 0 the far row): an open coil shows its
  // colour id, "c" a closed coil, "L" a locked one, "#" a wall or tube, "." a free cell.
  ScriptRunner::AddField("board", [] {
    nlohmann::json rows = nlohmann::json::array();
    engine::Node* board = CurrentStageBoard();
    GameController* c = GameController::instance;
    if (!board) return rows;
    const StageData& st = c->levelAssets->Stages[static_cast<std::size_t>(c->CurStage())];
    for (int y = 0; y < st.Height; ++y) {
      std::string row;
      for (int x = 0; x < st.Width && x + y * st.Width < board->childCount(); ++x) {
        engine::Node* cell = board->child(x + y * st.Width);
        std::string mark = ".";
        if (auto color = TilesController::OpenCoilColour(cell)) mark = std::to_string(*color);
        else if (cell->HasTag("Coil") && cell->childCount() > 1) mark = "c";
        else if (cell->HasTag("CoilLocked")) mark = "L";
        else if (cell->HasTag("Wall") || cell->HasTag("Tube")) mark = "#";
        row += (row.empty() ? "" : " ") + mark;
      }
      rows.push_back(row);
    }
    return rows;
  });
  // Coils on the board's tiles, and how many of them are open.
  ScriptRunner::AddField("boardCoils", [] {
    int n = 0;
    if (engine::Node* board = CurrentStageBoard())
      for (int i = 0; i < board->childCount(); ++i) n += board->child(i)->HasTag("Coil");
    return n;
  });
  ScriptRunner::AddField("openCoils", [] {
    int n = 0;
    if (engine::Node* board = CurrentStageBoard())
      for (int i = 0; i < board->childCount(); ++i) {
        auto* t = board->child(i)->Get<TilesController>();
        n += board->child(i)->HasTag("Coil") && t && t->isActive;
      }
    return n;
  });
  ScriptRunner::AddField("extraCount", [] {
    return DeckGame::instance ? static_cast<int>(DeckGame::instance->Extra_CoilObj.size()) : 0;
  });
  ScriptRunner::AddField("deck", [] {
    return DeckGame::instance ? nlohmann::json(DeckGame::instance->_coilId) : nlohmann::json::array();
  });
  // A real tap on extra-row slot K (a parked spool goes back into the deck).
  ScriptRunner::AddCommand("tapextra", [](const ScriptRunner::Args& args) -> std::string {
    if (args.size() != 1) return "usage: tapextra K";
    DeckGame* deck = DeckGame::instance;
    if (!deck) return "no deck";
    auto p = deck->ExtraTapPoint(std::atoi(args[0].c_str()));
    if (!p) return "no extra slot " + args[0];
    engine::Input::InjectTap(*p);
    return "";
  });
  // A real tap on board cell (x, y): injected at the cell's screen point under the main camera.
  ScriptRunner::AddCommand("tapcell", [](const ScriptRunner::Args& args) -> std::string {
    if (args.size() != 2) return "usage: tapcell X Y";
    GameController* c = GameController::instance;
    if (!c || !c->levelAssets || c->CurStage() < 0 || !c->LevelStages) return "no level running";
    const StageData& st = c->levelAssets->Stages[static_cast<std::size_t>(c->CurStage())];
    int x = std::atoi(args[0].c_str()), y = std::atoi(args[1].c_str());
    if (x < 0 || y < 0 || x >= st.Width || y >= st.Height) return "cell outside the board";
    return TapCell(x + y * st.Width);
  });
  // Where a finger taps each cell of the stage being played, in screenshot pixels (origin top
  // left), row by row from the far row: {"width": W, "points": [[x, y] or null, ...]} (for
  // drivers outside the process, like the page's test).
  ScriptRunner::AddField("cellPoints", [] {
    nlohmann::json j = {{"width", 0}, {"points", nlohmann::json::array()}};
    GameController* c = GameController::instance;
    if (!c || !c->levelAssets || c->CurStage() < 0 || !CurrentStageBoard()) return j;
    const StageData& st = c->levelAssets->Stages[static_cast<std::size_t>(c->CurStage())];
    j["width"] = st.Width;
    std::string error;
    for (int i = 0; i < st.Width * st.Height; ++i) {
      auto p = CellPoint(i, error);
      const float top = static_cast<float>(engine::Screen::height()) - (p ? p->y : 0);
      j["points"].push_back(p ? nlohmann::json{p->x, top} : nlohmann::json(nullptr));
    }
    return j;
  });
  // A real tap on an open coil, the colour the deck holds most of first (a debugging aid that
  // plays a level forward without knowing its cells).
  ScriptRunner::AddCommand("tapopen", [](const ScriptRunner::Args&) -> std::string {
    engine::Node* board = CurrentStageBoard();
    if (!board || !DeckGame::instance) return "no level running";
    std::map<int, int> inDeck;
    for (int id : DeckGame::instance->_coilId) ++inDeck[id];
    int best = -1, bestScore = -1;
    for (int i = 0; i < board->childCount(); ++i) {
      auto id = TilesController::OpenCoilColour(board->child(i));
      if (!id) continue;
      const int score = inDeck.count(*id) ? inDeck[*id] : 0;
      if (score > bestScore) bestScore = score, best = i;
    }
    if (best < 0) return "no open coil";
    return TapCell(best);
  });
  // A safe area in screenshot pixels (origin top left), as a phone with a notch reports it.
  // The shown buttons outside the safe area or the screen ("none").
  ScriptRunner::AddField("outsideSafeArea", [] { return DescribeControlsOutsideSafeArea(); });
  // Screens and panels follow it in the next frame, as they follow a phone's.
  ScriptRunner::AddCommand("safearea", [](const ScriptRunner::Args& args) -> std::string {
    if (args.size() != 4) return "usage: safearea X Y W H";
    float v[4];
    for (int i = 0; i < 4; ++i) {
      auto n = engine::NumberFromText<float>(args[i]);
      if (!n || !std::isfinite(*n)) return "safearea: '" + args[i] + "' is not a number";
      v[i] = *n;
    }
    const float x = v[0], y = v[1], w = v[2], h = v[3];
    const float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > sw || y + h > sh)
      return "safearea: " + args[0] + " " + args[1] + " " + args[2] + " " + args[3] +
             " is not a rectangle inside the " + std::to_string(engine::Screen::width()) + " x " +
             std::to_string(engine::Screen::height()) + " screen";
    engine::Screen::SetSafeArea({x, sh - y - h, w, h});
    return "";
  });
  // The gameplay screen: the win's reward state, the open panel, and the ad break (an
  // operation no flow of the game starts).
  ScriptRunner::AddField("rewardClaimed", [] {
    return GamePlayUI::instance != nullptr && GamePlayUI::instance->rewardClaimed;
  });
  ScriptRunner::AddField("rewardMultiplier", [] {
    return GamePlayUI::instance ? GamePlayUI::instance->rewardMultiplier : 0;
  });
  ScriptRunner::AddField("gamePanel", [] {
    GamePlayUI* ui = GamePlayUI::instance;
    return ui && ui->currPanel() && ui->currPanel()->node()->shown() ? ui->currPanel()->node()->name()
                                                                     : std::string("none");
  });
  ScriptRunner::AddCommand("adbreak", [](const ScriptRunner::Args&) -> std::string {
    if (!GamePlayUI::instance) return "no gameplay screen";
    GamePlayUI::instance->showAdBreakPanel();
    return "";
  });
  // A debugging aid: any stored integer, as the game would leave it ("store lastAnimationLevel 11").
  ScriptRunner::AddCommand("store", [](const ScriptRunner::Args& args) -> std::string {
    if (args.size() != 2) return "usage: store KEY N";
    auto n = engine::NumberFromText<int>(args[1]);
    if (!n) return "store: '" + args[1] + "' is not a whole number";
    engine::Store::Get().WriteInt(args[0], *n);
    return "";
  });
  // The game's clock: "clock 2026-03-01 10:00:00" sets it, "clock +3600" / "clock -60" moves it.
  ScriptRunner::AddField("clock", [] { return engine::Moment::Now().Format(); });
  ScriptRunner::AddCommand("clock", [](const ScriptRunner::Args& args) -> std::string {
    std::string text;
    for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
      char* end = nullptr;
      const double s = std::strtod(text.c_str(), &end);
      if (*end != '\0') return "clock: '" + text + "' is not a number of seconds";
      GameClock::Move(s);
      return "";
    }
    auto at = GameClock::ParseSetting(text);
    if (!at) return "usage: clock yyyy-MM-dd HH:mm:ss, or clock +SECONDS / -SECONDS";
    GameClock::Set(*at);
    return "";
  });
  // The mission hooks the boosters raise, by hand (checks).
  ScriptRunner::AddCommand("mission", [](const ScriptRunner::Args& args) -> std::string {
    const std::string what = args.empty() ? "" : args[0];
    if (what == "undo") Sample_Missions::UseUndo();
    else if (what == "extraspace") Sample_Missions::UseExtraLane();
    else if (what == "skip") Sample_Missions::UseSkip();
    else return "usage: mission undo|extraspace|skip";
    return "";
  });
  // The level path and the spin wheel's stored progress.
  ScriptRunner::AddField("lastAnimationLevel", [] { return LevelScroller::lastAnimationLevel(); });
  // The rate offer as a win's return home asks for it ("rate 4": after four level ends); it
  // still decides whether it is due.
  ScriptRunner::AddCommand("rate", [](const ScriptRunner::Args& args) -> std::string {
    if (args.size() > 1) return "usage: rate [LEVEL_ENDS]";
    if (args.size() == 1) {
      auto n = engine::NumberFromText<int>(args[0]);
      if (!n || *n < 0) return "rate: '" + args[0] + "' is not a count";
      GlobalValues::sessionLevelCount = *n;
    }
    GenericUI::openRatePanel();
    return GenericUI::CurrentIndex() == static_cast<int>(PanelType::Rate) ? "" : "rate: not due";
  });
  ScriptRunner::AddField("challengesExplored", [] { return ChallengesHandler::isChallengeFeatureExplored() ? 1 : 0; });
  ScriptRunner::AddField("isRated", [] { return GlobalValues::isRated() ? 1 : 0; });
  // The level picture tool: "capturelevels shots/level 3" saves shots/level1.png to
  // shots/level3.png, then goes home.
  ScriptRunner::AddField("capturing", [] { return captureScreenShots::Armed() ? 1 : 0; });
  ScriptRunner::AddCommand("capturelevels", [](const ScriptRunner::Args& args) -> std::string {
    if (args.empty() || args.size() > 2) return "usage: capturelevels PREFIX [LAST_LEVEL]";
    captureScreenShots::Run run;
    run.prePath = args[0];
    if (args.size() == 2) {
      auto n = engine::NumberFromText<int>(args[1]);
      if (!n || *n < 1) return "capturelevels: '" + args[1] + "' is not a level";
      run.lastLevel = *n;
    }
    captureScreenShots::Arm(run);
    engine::Scenes::Load("GamePlay");
    return "";
  });
  // The saved screenshots: one of the screen now (time-stamped, shared), and clearing them.
  ScriptRunner::AddCommand("sharescreen", [](const ScriptRunner::Args&) -> std::string {
    Sharing* sharing = Sharing::sharing;
    if (!sharing) sharing = engine::Node::Create("Sharing")->Add<Sharing>();
    sharing->Screenshot();
    return "";
  });
  ScriptRunner::AddCommand("clearscreenshots", [](const ScriptRunner::Args&) -> std::string {
    Sharing::Clear_SavedScreenShots();
    return "";
  });
  ScriptRunner::AddCommand("toast", [](const ScriptRunner::Args& args) -> std::string {
    if (!Toast::instance) return "no toast";
    std::string text;
    for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
    Toast::instance->Show(text, 1.5f);
    return "";
  });
}

void GameBoot::Boot(const GameOptions& options) {
  if (options.clock) {
    if (auto at = GameClock::ParseSetting(*options.clock))
      GameClock::Set(*at);
    else
      engine::Log::Warning("--clock: expected 'yyyy-MM-dd HH:mm:ss', got '" + *options.clock +
                           "'; the system clock is used");
  }
  GameAdPage::Install();  // the house adverts show the game's page
  captureScreenShots::Install();
  RegisterScenes();
  RegisterScriptHooks();
  if (options.autoplay) AutoPlayer::Start(options.autoplayLevels, !options.autoplayNoBoosters);
  engine::Scenes::LoadNow("Loading");
}

}  // namespace loom
