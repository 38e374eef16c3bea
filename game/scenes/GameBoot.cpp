#include "game/scenes/GameBoot.h"

#include <cstdlib>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Scene.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/i18n/Localization.h"
#include "game/scenes/Managers.h"
#include "game/home/GenericUI.h"
#include "game/home/GoLoading.h"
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

}  // namespace

void GameBoot::RegisterScenes() {
  // "Loading" is only the managers: the loading overlay on the navigator's canvas covers it
  // and opens the first screen.
  engine::Scenes::Register("Loading", [] {
    BuildManagers();
    // Every scene has the start guard; this one clears it, so later scenes never redirect.
    engine::Node::Create("GoLoading")->AddComponent<GoLoading>();
  });
  engine::Scenes::Register("Home", [] { BuildHomeScreen(); });
  engine::Scenes::Register("GamePlay", [] { BuildGamePlayPlaceholder(); });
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
