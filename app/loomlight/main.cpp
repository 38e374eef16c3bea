#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "game/scenes/GameBoot.h"

int main(int argc, char** argv) {
  auto options = engine::AppOptions::Parse(argc, argv);
  if (options.help) {
    std::fputs(engine::AppOptions::Usage(), stdout);
    return 0;
  }
  engine::App::Configure(argc, argv, options);
  return engine::App::Run(options, [&] { loom::GameBoot::Boot(options); });
}
