// The engine's gallery: one screen of what it draws.
//   showcase              opens a window
//   showcase --headless [PATH.png]   draws offscreen and writes the picture (showcase.png)
//   showcase --frames N [PATH.png]   (window) closes after N frames, writing the last if asked
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "ShowcaseOverlay.h"
#include "ShowcaseScene.h"
#include "engine/app/AppLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "game/core/GameIdentity.h"

using namespace engine;

int main(int argc, char** argv) {
  loom::GameIdentity::Install();  // every program of the game runs under its names
  bool headless = false;
  long frames = -1;
  std::string out = "showcase.png";
  bool outGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--headless") headless = true;
    else if (a == "--frames" && i + 1 < argc) frames = std::atol(argv[++i]);
    else if (a == "--help" || a == "-h") {
      std::printf("usage: showcase [--headless] [PATH.png] [--frames N]\n");
      return 0;
    } else {
      out = argv[i];
      outGiven = true;
    }
  }

  if (headless) {
    if (!Graphics::OpenOffscreen({1080, 1920, 2})) return 1;
  } else if (!Graphics::OpenWindow({"Loomlight engine showcase"})) {
    Log::Error("showcase: no window could be opened; try --headless");
    return 1;
  }
  Input::Install();
  Graphics::Install();

  showcase::SceneHandles scene = showcase::BuildScene();
  showcase::ShowcaseOverlay overlay(scene.uiCoins);
  Graphics::AddScreenLayer(&overlay);

  int status = 0;
  if (headless) {
    // A moment in: the bursts are spreading and the coins are on their way (20 fixed steps).
    AppLoop::Run({}, 20);
    overlay.SetTime(1.25f);
    if (!Graphics::CaptureToPng(out)) status = 1;
    else std::printf("%s\n", out.c_str());
  } else {
    AppLoop::Run([&] {
      overlay.SetTime(static_cast<float>(Time::realTime()));
      if (Input::backPressed()) AppLoop::Stop();
      if (scene.sparkles && !scene.sparkles->busy()) scene.sparkles->Play();
      if (scene.uiCoins && !scene.uiCoins->busy()) scene.uiCoins->Play();
    }, frames);
    if (outGiven && !Graphics::CaptureToPng(out)) status = 1;
  }
  if (int missing = overlay.MissingGlyphs()) {
    Log::Warning("showcase: " + std::to_string(missing) + " characters had no glyph");
  }
  Graphics::RemoveScreenLayer(&overlay);
  Loop::Shutdown();
  Graphics::Close();
  return status;
}
