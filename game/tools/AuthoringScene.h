#pragma once
// The level authoring scene ("Authoring"): a picture's import (ImageData: palette and
// preview), the weave test bench of a level (WriteImageData: one colour button per palette
// entry), swipe panning of its pixel board (SwipeControll), and the log on screen. Opened by
// `loomlight --authoring [PICTURE.png] [--level N]`; a designer's tool, not a player's.
#include <optional>
#include <string>
#include <vector>

namespace loom {

struct AuthoringOptions {
  std::optional<std::string> picture;
  int level = 1;
};

class AuthoringScene {
 public:
  static constexpr const char* kName = "Authoring";

  // The options' lines for the usage text.
  static std::string Usage();
  // Takes `--authoring [PICTURE.png]` and, with it, `--level N` out of `args` (the rest is
  // left for the engine's options); nothing when --authoring is absent. Bad values are added
  // to `problems`.
  static std::optional<AuthoringOptions> TakeOptions(std::vector<char*>& args,
                                                     std::vector<std::string>& problems);
  // Registers the game's scenes, then this one, its script commands and fields, and opens it.
  static void Boot(const AuthoringOptions& options);
  static void Register(const AuthoringOptions& options);
  static void Build(const AuthoringOptions& options);
};

}  // namespace loom
