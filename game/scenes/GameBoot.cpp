#include "game/scenes/GameBoot.h"

#include <cstdlib>

#include "engine/app/ScriptRunner.h"
#include "engine/core/Scene.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/i18n/Localization.h"
#include "game/scenes/Managers.h"
#include "game/scenes/SplashScreen.h"
#include "game/ui/gameplay/CoinsManager.h"
#include "game/ui/gameplay/Toast.h"

namespace loom {

void GameBoot::RegisterScenes() {
  engine::Scenes::Register("Loading", [] {
    BuildManagers();
    BuildSplashScreen(nullptr);
  });
  // The home and gameplay screens are built on top of these names.
  engine::Scenes::Register("Home", [] { BuildSplashScreen(nullptr); });
  engine::Scenes::Register("GamePlay", [] { BuildSplashScreen(nullptr); });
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
