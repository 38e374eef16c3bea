#pragma once
// A level source: the text file a designer keeps for each shipped level, holding the
// generator's settings, the picture's legend and the picture itself.
//
//   # comment
//   slices: 16 16
//   stage: 5x6 closed=0.3 locked=1 walls=2 tubes=0 empty=0 target=0.7
//   stage: 6x7 closed=0.5
//   seed: 7
//   disable-random: no
//   hide-ui: no
//   tutorial 0: Tap an open coil to send it to the deck.
//   edit 1: 3,4 open          (a designer's touch on a generated cell, see CellEdit)
//   colors:
//   . #f4efe1
//   r #d7262e red        (optional palette item, by its name in "coil.open.<name>")
//   picture:
//   ....rr....  (one line per row, one legend character per pixel)
#include <optional>
#include <string>
#include <string_view>

#include "game/levelgen/LevelGenerator.h"
#include "game/leveldata/PixelPicture.h"

namespace loom {

class LevelSource {
 public:
  std::string title;
  LevelGenerator::Settings settings;
  PixelPicture picture;

  // Nothing on failure; `error` names `name` and the line. Without `requireStages` a file of
  // just colours and picture will do (the knobs then come from elsewhere).
  static std::optional<LevelSource> Parse(std::string_view text, std::string_view name,
                                          std::string* error, bool requireStages = true);
  // Reads "5x6 closed=0.3 locked=1 ..." into `knobs`; false on a malformed knob.
  static bool ParseStageKnobs(std::string_view text, LevelGenerator::StageKnobs& knobs,
                              std::string* error);
};

}  // namespace loom
