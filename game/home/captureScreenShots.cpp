/*
 * Walks the game through its levels one scene load at a time and saves a picture of each. Arm
 * stores the run in a static, Install's listener sends the Home scene on to GamePlay, and the tool
 * component that starts there runs Walk for a single level. Walk stores the next level number and
 * reloads the scene, so progress lives in the stored level and in statics that outlast the
 * component. Finish reports the count, disarms the run and quits or goes home.
 */
#include "game/home/captureScreenShots.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TextNumber.h"
#include "engine/render/Graphics.h"
#include "engine/services/Services.h"
#include "game/core/GlobalValues.h"
#include "game/shell/ChallengeRun.h"
#include "game/shell/GenericUI.h"

namespace loom {

using namespace engine;

void captureScreenShots::Arm(Run run) {
  if (run.lastLevel <= 0) run.lastLevel = GlobalValues::totalLevels;
  // The pictures' folder is made once, so a missing one is not a failed capture per level.
  const std::filesystem::path folder = std::filesystem::path(run.prePath).parent_path();
  std::error_code ec;
  // A prefix "shots/level" makes the folder "shots"; a bare "level" has no parent path, so nothing
  // is made.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  ChallengeRun::End();  // the walk plays the stored levels
  // Set again for each run, so a second one in the same process also starts from level 1.
  isFirstTime = true;
  saved_ = 0;
  run_ = std::move(run);
}

void captureScreenShots::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Scenes::Loaded().Subscribe([](Scene& scene) {
    if (run_ && scene.name() == "Home") Scenes::Load("GamePlay");
  });
}

std::string captureScreenShots::PictureFile(int level) const { return prePath + std::to_string(level) + ".png"; }

void captureScreenShots::Started() {
  if (!run_) return;
  prePath = run_->prePath;
  waitTimeBeforeCapture = run_->waitBeforeCapture;
  StartRoutine(Walk());
}

Routine captureScreenShots::Walk() {
  if (isFirstTime) {
    isFirstTime = false;
    // The scene was loaded with another level stored, so store 1 and load it again; the flag is
    // already cleared, so the next component goes on to the capture.
    if (GlobalValues::Level() != 1) {
      GlobalValues::SetLevel(1);
      Scenes::Load(Scenes::Active().index());
      co_return;
    }
  }
  // The first level comes up under the loading overlay; the picture is of the level.
  auto overlayGone = [] {
    GenericUI* nav = GenericUI::instance;
    return !nav || !nav->loadingPanl || !nav->loadingPanl->shown();
  };
  co_await WaitUntil(overlayGone);
  co_await WaitSeconds(waitTimeBeforeCapture);
  const int level = GlobalValues::Level();
  const std::string file = PictureFile(level);
  // Empty until the callback answers, then true or false. Shared ownership keeps it alive for the
  // callback even if the routine is gone by then.
  auto result = std::make_shared<std::optional<bool>>();
  Graphics::CaptureNextFrame(file, [result](bool ok) { *result = ok; });
  auto captured = [result] { return result->has_value(); };
  co_await WaitUntil(captured);
  if (!**result) {
    Finish("level " + std::to_string(level) + " could not be saved to " + file);
    co_return;
  }
  ++saved_;
  GlobalValues::SetLevel(level + 1);
  co_await WaitSeconds(waitTimeAfterCapture);
  // A Disarm during the wait also ends the walk. With lastLevel 3, level 2 reloads the scene and
  // level 3 finishes.
  if (!run_ || level >= run_->lastLevel) {
    Finish("");
    co_return;
  }
  Scenes::Load(Scenes::Active().index());
}

void captureScreenShots::Finish(const std::string& why) {
  // Read before Disarm, which clears run_.
  const bool quit = run_ && run_->quitWhenDone;
  const std::string summary = "captureScreenShots: " + std::to_string(saved_) + " level picture" +
                              (saved_ == 1 ? "" : "s") + " saved as " + prePath + "N.png";
  if (why.empty()) Log::Info(summary);
  else Log::Error(summary + "; stopped: " + why);
  // Must come before the load of Home, or the listener from Install would send it on to GamePlay
  // again.
  Disarm();
  if (quit) Services::Application().Quit();
  else Scenes::Load("Home");
}

std::optional<captureScreenShots::Run> captureScreenShots::TakeOptions(std::vector<char*>& args,
                                                                       std::vector<std::string>& problems) {
  auto prefix = AppOptions::TakeValue(args, "--capture-levels", problems);
  auto last = AppOptions::TakeValue(args, "--capture-last", problems);
  auto wait = AppOptions::TakeValue(args, "--capture-wait", problems);
  if (!prefix) {
    if (last || wait) problems.push_back("--capture-last and --capture-wait go with --capture-levels");
    return std::nullopt;
  }
  Run run;
  run.prePath = *prefix;
  run.quitWhenDone = true;
  if (last) {
    auto n = NumberFromText<int>(*last);
    if (!n || *n < 1) problems.push_back("--capture-last: expected a level number from 1: " + *last);
    else run.lastLevel = *n;
  }
  if (wait) {
    auto s = NumberFromText<float>(*wait);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!s || !(*s >= 0 && *s <= 60)) problems.push_back("--capture-wait: expected seconds from 0 to 60: " + *wait);
    else run.waitBeforeCapture = *s;
  }
  return run;
}

std::string captureScreenShots::Usage() {
  return "  --capture-levels PREFIX  save a picture of each level as PREFIXN.png, then quit\n"
         "                         (rewrites the stored level; --capture-last N stops after\n"
         "                         level N, --capture-wait S waits S seconds before each, 1)\n";
}

}  // namespace loom
