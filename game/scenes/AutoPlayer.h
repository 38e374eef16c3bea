#pragma once
// The autoplay bot (--autoplay [N]): plays the levels through the real scenes with real taps,
// from the stored level on. It sees what a player sees (the level's rules with the colours of
// closed coils and locks hidden: open coils and their colours, which cells are closed, free or
// walls, the deck and the extra row) and searches a few moves ahead on a copy of that; when stuck it uses a booster or a revive, it claims the rewards and
// retries a lost level. One line per level ends; after N levels advanced it prints the summary
// and ends the run. Deterministic: it draws no random numbers and acts on game time only.
#include <cstdio>
#include <string>
#include <vector>

#include "game/rules/PlayModel.h"

namespace engine { class Node; }

namespace loom {

class AutoPlayer {
 public:
  // Starts the bot for the run (`levels` 0: play on until quit). Without `boosters` it uses no
  // booster and declines every revive, so a full deck loses the try.
  static void Start(int levels, bool boosters = true);

  struct Move {
    int cell = -1;   // a board tap, or
    int extra = -1;  // a return from the extra row
    bool dead = false;  // the move fills the deck without a merge
  };

  // The best move by a search `depth` moves deep on `seen`: the level's rules as the player
  // sees them (closed colours hidden); cell and extra both -1 when none exists.
  static Move Choose(const PlayModel& seen, int depth = 3);

 private:
  AutoPlayer(int levels, bool boosters) : levels_(levels), boostersAllowed_(boosters) {}
  void Tick();
  void Home();
  void Play();
  bool PressNamed(const std::string& name, engine::Node* under = nullptr);
  void TapCell(int index);
  void TapExtra(int k);
  void Report(bool won);
  void Wait(double seconds);
  bool UseBooster();
  // Closes a house advert or answers the consent dialog in front; false when none is up.
  bool Overlays();
  void Claimed();
  std::vector<long long> GameState();

  int levels_ = 0;
  bool boostersAllowed_ = true;
  int advanced_ = 0, won_ = 0, lost_ = 0;
  double nextAction_ = 0;
  double lastProgress_ = 0;
  int attempt_ = 0;  // the level start being played
  int attemptLevel_ = 0;
  int taps_ = 0, boosters_ = 0, revives_ = 0;
  double attemptStart_ = 0;
  bool reported_ = false;
  int stage_ = -1;
  double stageSeen_ = 0;
  double panelSeen_ = -1;
  bool done_ = false;
  bool claimPending_ = false;           // Claim pressed, the win not stored yet
  std::vector<long long> lastState_;   // the game as last seen: a change is progress
};

}  // namespace loom
