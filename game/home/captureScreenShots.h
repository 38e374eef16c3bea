#pragma once
// The level picture tool, for preparing level art: it plays each level in the gameplay scene
// and saves a picture of it as prePath + level + ".png". An authoring run, started by
// `--capture-levels PREFIX` or the script command `capturelevels`; never a player's control,
// since it rewrites the stored level (it leaves it one past the last level captured).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace loom {

class captureScreenShots : public engine::Component {
 public:
  float waitTimeBeforeCapture = 0.05f;
  float waitTimeAfterCapture = 0.05f;
  std::string prePath;
  static inline bool isFirstTime = true;

  struct Run {
    std::string prePath;
    int lastLevel = 0;          // 0: every level the game ships
    // Long enough for the board's entrance: at 0.05 s the board is not built yet.
    float waitBeforeCapture = 1.0f;
    bool quitWhenDone = false;  // the flag's run ends the game; a script's goes home
  };
  // While a run is armed, every gameplay scene carries the tool.
  static void Arm(Run run);
  static bool Armed() { return run_.has_value(); }
  static void Disarm() { run_.reset(); }
  // Once at boot: while a run is armed, the home screen hands over to the gameplay scene.
  static void Install();
  // Takes `--capture-levels PREFIX`, `--capture-last N` and `--capture-wait S` out of `args`.
  static std::optional<Run> TakeOptions(std::vector<char*>& args, std::vector<std::string>& problems);
  static std::string Usage();
  // The file of `level`: prePath + level in decimal + ".png".
  std::string PictureFile(int level) const;

 protected:
  void Started() override;

 private:
  engine::Routine Walk();
  void Finish(const std::string& why);
  static inline std::optional<Run> run_;
  static inline int saved_ = 0;
};

}  // namespace loom
