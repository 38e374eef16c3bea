#include <cstdio>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "game/core/GameIdentity.h"
#include "game/home/captureScreenShots.h"
#include "game/scenes/GameBoot.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/GameOptions.h"
#include "game/tools/AuthoringScene.h"

int main(int argc, char** argv) {
  loom::GameIdentity::Install();  // before anything reads the environment or shows a name
  // The game's options (its own, the authoring scene's, the capture's) come out first; the
  // engine reads the rest.
  std::vector<char*> args(argv, argv + argc);
  std::vector<std::string> problems;
  auto authoring = loom::AuthoringScene::TakeOptions(args, problems);
  auto capture = loom::captureScreenShots::TakeOptions(args, problems);
  auto game = loom::GameOptions::Take(args, problems);
  if (authoring && capture) problems.push_back("--capture-levels does not go with --authoring");
  auto options = engine::AppOptions::Parse(static_cast<int>(args.size()), args.data());
  options.problems.insert(options.problems.end(), problems.begin(), problems.end());
  if (options.help) {
    std::fputs((engine::AppOptions::Usage() + loom::GameOptions::Usage() + loom::AuthoringScene::Usage() + loom::captureScreenShots::Usage()).c_str(),
               stdout);
    return 0;
  }
  engine::App::Configure(static_cast<int>(args.size()), args.data(), options);
#ifndef __EMSCRIPTEN__
  // Painted meanwhile on a worker: the window's renderer and the boot take a while. The browser
  // build runs without threads (a worker there never finishes), so it paints on first use.
  if (!authoring) loom::GameIcons::PaintAhead();
#endif
  return engine::App::Run(options, [&] {
    if (authoring) {
      loom::AuthoringScene::Boot(*authoring);
      return;
    }
    if (capture) loom::captureScreenShots::Arm(*capture);
    loom::GameBoot::Boot(game);
  });
}
