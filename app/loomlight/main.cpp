#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "game/core/GameIdentity.h"
#include "game/scenes/GameBoot.h"

int main(int argc, char** argv) {
  loom::GameIdentity::Install();  // before anything reads the environment or shows a name
  auto options = engine::AppOptions::Parse(argc, argv);
  if (options.help) {
    std::fputs(engine::AppOptions::Usage().c_str(), stdout);
    return 0;
  }
  engine::App::Configure(argc, argv, options);
  return engine::App::Run(options, [&] { loom::GameBoot::Boot(options); });
}
