#pragma once
// The player's lasting progress (read from and written to the store on every access, no
// cache) and the run-time flags the gameplay objects share.
#include "engine/core/Event.h"

namespace loom {

class GlobalValues {
 public:
  GlobalValues() = delete;

  // The colour schemes shipped ("Scheme Asset/0" to "Scheme Asset/2").
  static constexpr int kColorSchemeCount = 3;
  // Every scheme a board can wear: the three above, which change with the levels, and the
  // themes only the Skins panel offers ("Scheme Asset/3" on).
  static constexpr int kSkinSchemeCount = 6;
  // The chosen skin's value while the board follows the level's scheme (the default).
  static constexpr int kSkinFollowsLevel = -1;

  // The highest level: far beyond any player's reach, and low enough that the level path and
  // every "level + 1" stay well inside an int. A win there keeps the level.
  static constexpr int kMaxLevel = 1'000'000;

  // A stored value no code writes is repaired at its first read (written back, one warning):
  // a level outside 1 to kMaxLevel to the nearest of them; a scheme outside the shipped ones
  // to 0; a negative coin balance or booster count to 0; a text holding a whole number to that
  // number; any other text, a fraction or a value of another kind to the key's default.
  static int Level();
  // Kept within 1 to kMaxLevel.
  static void SetLevel(int value);
  static int CurColorScheme();
  static void SetCurColorScheme(int value);
  static int Coins();
  static void SetCoins(int value);
  // Until first written, a booster count reads the tunable's value at that moment.
  static int UndoCount();
  static void SetUndoCount(int value);
  static int ExtraSpaceCount();
  static void SetExtraSpaceCount(int value);
  static int SwapsCount();
  static void SetSwapsCount(int value);
  static int MagnetCount();
  static void SetMagnetCount(int value);
  // The board theme chosen in the Skins panel: a scheme (0 to kSkinSchemeCount - 1) or
  // kSkinFollowsLevel.
  static int ChosenSkin();
  static void SetChosenSkin(int value);
  // The themes bought, one bit per scheme.
  static int OwnedSkins();
  static void SetOwnedSkins(int value);
  // The scheme every gameplay scene wears in place of the level's: the chosen skin while it is
  // owned, else kSkinFollowsLevel (a store naming a theme never bought follows the level).
  static int SkinInUse();
  static bool isRated();
  static void SetisRated(bool value);
  // The "Colour symbols" setting: a shape per palette colour on coils, spools and colour hints.
  // Off until the player turns it on; a change is announced at once so the board follows live.
  static bool ColourSymbols();
  static void SetColourSymbols(bool on);
  static inline engine::Event<bool> ColourSymbolsChanged;

  // Run-time fields; they start with the process and survive scene loads.
  // The level assets shipped (Levels/1 … Levels/N), counted by the build.
  static const int shippedLevels;
  static int totalLevels;  // starts as shippedLevels
  static inline int coilCount = 0;
  static inline int sessionLevelCount = 0;
  static inline bool isGamePause = false;
  static inline bool isExtraSpaceBtnCheck = false;
  static inline bool SpaceOutAnim = false;

  // Back to the values of a fresh process (tests and headless runs).
  static void ResetRuntime();
};

}  // namespace loom
