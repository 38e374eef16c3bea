#pragma once
// A level being played, under the rules and without a scene: the current stage's board, the
// deck that carries over from stage to stage, and the merges the stage still asks for. Every
// operation changes the state at once and returns what it did, so a scene animates from the
// result, a solver searches on copies and the bot looks ahead on one.
//
// The scene's own flags stay with the scene: taps ignored while the game is paused or a
// booster runs are never passed in. A tap the deck has no room for changes nothing: the tile,
// the coil and the flood wait for room (a full deck pauses the game, but a tap must not lose
// its coil when something lifts the pause too early).
#include <functional>
#include <optional>
#include <vector>

#include "game/leveldata/StageData.h"
#include "game/rules/BoardModel.h"
#include "game/rules/BoosterId.h"
#include "game/rules/DeckModel.h"
#include "game/rules/MagnetResult.h"
#include "game/rules/TapResult.h"
#include "game/rules/UndoResult.h"

namespace loom {

class PlayModel {
 public:
  // Bringing a parked spool back from the extra row.
  struct Return {
    enum class Kind {
      Ignored,   // no spool on that slot (the out-of-space hint shows an empty one)
      NoRoom,    // the deck holds seven: the spool stays parked ("no Space Avaliable")
      Returned,  // it left the row and arrived in the deck (no Undo record)
    };
    Kind kind = Kind::Ignored;
    int colour = -1;
    DeckModel::Arrival arrival;
    bool stageWon = false;
  };

  // Locks reached by the flood unlock at once (no FinishUnlock needed): for searches. Holds for
  // the board being played and the stages after it.
  void SetUnlockAtOnce(bool atOnce) {
    unlockAtOnce_ = atOnce;
    board_.SetUnlockAtOnce(atOnce);
  }

  // A new level: empty deck and extra row, no records (the arrays keep their capacity).
  void StartLevel();
  // Starts a stage with colours per cell (StageData::DrawColors) and, per colour id, the merges
  // it asks for (TriplesOf when not given). The board is new; deck, extra row and records stay.
  void StartStage(const StageData& stage, const std::vector<int>& cellColours);
  void StartStage(const StageData& stage, const std::vector<int>& cellColours, const std::vector<int>& triples);
  // The same with the board builder's colour draw (`range` as the shared generator's Range).
  StageData::ColorDraw StartStage(const StageData& stage, bool disableRandom,
                                  const std::function<int(int, int)>& range);
  // Per colour id below `colorCount`, the merges a stage's RandomCoils asks for.
  static std::vector<int> TriplesOf(const StageData& stage, int colorCount);

  const BoardModel& Board() const { return board_; }
  BoardModel& Board() { return board_; }  // for WouldOpen
  const DeckModel& Deck() const { return deck_; }
  int StageNumber() const { return stage_; }

  // A tap on a cell (TilesController's tap once the scene's own flags let it through).
  TapResult Tap(int cell);
  // The same into a result the caller keeps (its lists keep their capacity), for look-aheads.
  void Tap(int cell, TapResult& into);
  // The same without a result, for searches: false (and nothing changes) unless the cell
  // holds an open coil.
  bool Take(int cell);
  // Whether a tap would take the coil: an open coil, and a slot in the deck for it.
  bool CanTake(int cell) const { return board_.Tappable(cell) && !deck_.Full(); }

  // A spool that reaches the deck by another way than a tap or a return (the deck's own entry
  // point); `record` makes it a board arrival Undo can take back. A merge counts as a tap's.
  DeckModel::Arrival Arrive(int colour, const std::optional<DeckModel::Record>& record);
  // The extra row as a scene holds it when its parked pieces were laid out by hand.
  void SetExtraRow(std::vector<int> colours) { deck_.SetExtra(std::move(colours)); }

  // Undo: the newest board arrival since the last merge or Extra space goes back.
  UndoResult Undo();
  // Extra space in the game's two steps: clear the records and say how many spools to park,
  // then park them one by one (the scene flies each before the next).
  int BeginExtraSpace();
  std::optional<DeckModel::Park> ParkLast() { return deck_.ParkLast(); }
  // Both steps at once. Empty when the extra row is full ("Not Extra Space Available!").
  std::vector<DeckModel::Park> ExtraSpace();
  // A tap on extra slot `index`.
  Return ReturnFromExtra(int index);
  // Shuffle: the coils on the board swap tiles (BoardModel::Shuffle).
  std::vector<BoardModel::ShuffleMove> Shuffle(const std::function<int(int, int)>& range) {
    return board_.Shuffle(range);
  }
  void FinishUnlock(int cell) { board_.FinishUnlock(cell); }
  // Magnet's choice: the colour that completes a set for the deck and the coils it takes.
  // The colour the deck holds most of whose set the board can complete (ties: the one whose
  // coils stand nearest the open front, BoardModel::FrontDistances, then the block first in the
  // deck); with none, the colour with the most open coils (ties: nearest the front, then the
  // lowest id). Of that colour, the coils a merge still needs, nearest the front first (ties:
  // cell order). Coils of unknown colour (−1) are never chosen.
  MagnetPick PickMagnet() const;
  // Magnet: the picked coils leave one after another as taps would (their floods open, locks
  // among them go too), their spools join the deck and the last merges. Nothing changes when
  // the deck has no room for them all (NoRoom) or there is nothing to pull.
  MagnetResult Magnet();

  // Whether a booster has something to act on (what the bar's covers show). Magnet's asks for
  // a colour to pull, not for room: a deck without room for it refuses with a toast.
  bool Usable(BoosterId id) const;
  // Every merge the stage asks for has happened.
  bool StageWon() const { return wantedLeft_ == 0; }
  int MergesWanted() const { return wantedLeft_; }
  // The merges the stage still asks of one colour, and how many colours it counts.
  int MergesWantedOf(int colour) const;
  int ColourCount() const { return static_cast<int>(progress_.size()); }
  // Seven spools and no merge: play stops; Failed when the extra row is full too.
  bool DeckFull() const { return deck_.Full(); }
  bool Failed() const { return deck_.Full() && deck_.ExtraRowFull(); }

 private:
  bool TapInto(int cell, TapResult* out);
  void Merged(int colour);

  BoardModel board_;
  DeckModel deck_;
  int stage_ = -1;
  bool unlockAtOnce_ = false;
  struct Progress {
    int wanted = 0;  // merges the stage asks of the colour
    int merged = 0;  // merges of it made in this stage
  };
  std::vector<Progress> progress_;  // by colour id
  int wantedLeft_ = 0;
};

}  // namespace loom
