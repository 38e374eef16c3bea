#include "game/scenes/GameBoot.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/board/DeckGame.h"
#include "game/level/GameController.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/i18n/Localization.h"
#include "game/scenes/Managers.h"
#include "game/home/GenericUI.h"
#include "game/home/GoLoading.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HomeScreen.h"
#include "game/ui/gameplay/CoinsManager.h"
#include "game/ui/gameplay/Toast.h"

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
    case 9: return "Rate";
    case 10: return "Exit";
    default: return std::to_string(GenericUI::CurrentIndex());
  }
}

// The screen point of board cell (x, y) of the stage being played, through the main camera.
std::optional<engine::Vec2> CellScreenPoint(int x, int y, std::string& error) {
  GameController* c = GameController::instance;
  if (!c || !c->levelAssets || c->CurStage() < 0 || !c->LevelStages) return error = "no level running", std::nullopt;
  const StageData& st = c->levelAssets->Stages[static_cast<std::size_t>(c->CurStage())];
  if (x < 0 || y < 0 || x >= st.Width || y >= st.Height) return error = "cell outside the board", std::nullopt;
  engine::Node* stages = c->LevelStages.get();
  if (stages->childCount() == 0) return error = "no stage board", std::nullopt;
  engine::Node* board = stages->child(stages->childCount() - 1);
  int index = x + y * st.Width;
  if (index >= board->childCount()) return error = "cell not built", std::nullopt;
  engine::Camera* cam = engine::Camera::primary();
  if (!cam) return error = "no main camera", std::nullopt;
  // The top of the cell's collider: lower points would hit the nearer row's box first.
  engine::Vec3 top = board->child(index)->transform().position() + engine::Vec3{0, 0.7f, 0};
  engine::Vec3 p = cam->ToScreen(top);
  return engine::Vec2{p.x, p.y};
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
  // A real tap on board cell (x, y): injected at the cell's screen point under the main camera.
  ScriptRunner::AddCommand("tapcell", [](const ScriptRunner::Args& args) -> std::string {
    if (args.size() != 2) return "usage: tapcell X Y";
    std::string error;
    auto p = CellScreenPoint(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), error);
    if (!p) return error;
    engine::Input::InjectTap(*p);
    return "";
  });
  // Where a finger would tap each cell of the stage being played, in drawable pixels, row by
  // row from the far row: {"width": W, "points": [[x, y], ...]} (drivers outside the process,
  // like the page's test, tap there).
  ScriptRunner::AddField("cellPoints", [] {
    nlohmann::json j = {{"width", 0}, {"points", nlohmann::json::array()}};
    GameController* c = GameController::instance;
    if (!c || !c->levelAssets || c->CurStage() < 0) return j;
    const StageData& st = c->levelAssets->Stages[static_cast<std::size_t>(c->CurStage())];
    j["width"] = st.Width;
    std::string error;
    for (int y = 0; y < st.Height; ++y)
      for (int x = 0; x < st.Width; ++x) {
        auto p = CellScreenPoint(x, y, error);
        j["points"].push_back(p ? nlohmann::json{p->x, p->y} : nlohmann::json(nullptr));
      }
    return j;
  });
  ScriptRunner::AddCommand("toast", [](const ScriptRunner::Args& args) -> std::string {
    if (!Toast::instance) return "no toast";
    std::string text;
    for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
    Toast::instance->Show(text, 1.5f);
    return "";
  });
}

void GameBoot::Boot(const engine::AppOptions&) {
  RegisterScenes();
  RegisterScriptHooks();
  engine::Scenes::LoadNow("Loading");
}

}  // namespace loom
