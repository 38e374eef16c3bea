#pragma once
// The player's lasting progress (read from and written to the store on every access, no
// cache) and the run-time flags the gameplay objects share.
namespace loom {

class GlobalValues {
 public:
  GlobalValues() = delete;

  // The colour schemes shipped ("Scheme Asset/0" to "Scheme Asset/2").
  static constexpr int kColorSchemeCount = 3;

  // A stored level below 1 reads (and is repaired to) 1; a stored scheme outside the shipped
  // ones reads (and is repaired to) 0; each repair logs one warning.
  static int Level();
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
  static bool isRated();
  static void SetisRated(bool value);

  // Run-time fields; they start with the process and survive scene loads.
  static inline int totalLevels = 30;
  static inline int coilCount = 0;
  static inline int sessionLevelCount = 0;
  static inline bool isGamePause = false;
  static inline bool isExtraSpaceBtnCheck = false;
  static inline bool SpaceOutAnim = false;

  // Back to the values of a fresh process (tests and headless runs).
  static void ResetRuntime();
};

}  // namespace loom
