#include "game/scenes/AutoPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/HouseAdOverlay.h"
#include "game/board/BoardHost.h"
#include "game/board/DeckGame.h"
#include "game/ui/gameplay/PerksController.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "game/shell/GenericUI.h"
#include "game/level/GameController.h"
#include "game/ui/gameplay/GamePlayUI.h"

namespace loom {

namespace {

constexpr double kTapPause = 0.3;
constexpr double kPanelSettle = 0.9;   // panels scale in before their buttons are pressed
constexpr double kStageSettle = 1.3;   // a new stage board slides in
constexpr double kStuckSeconds = 240;  // the game goes no further for this long: the bot gives up

AutoPlayer* bot = nullptr;

// ---- the search ------------------------------------------------------------------------

// A line of play on a copy of what the bot sees, with what it has gained so far.
struct Sim {
  PlayModel play;
  int merges = 0, opened = 0;
};

// Plays `m` on `s`; false when it fills the deck without a merge.
bool Apply(Sim& s, const AutoPlayer::Move& m) {
  static TapResult tap;  // its lists keep their capacity from move to move
  DeckModel::Arrival arrival;
  if (m.cell >= 0) {
    s.play.Tap(m.cell, tap);
    // New openings only: a lock still unlocking that the flood reaches again is recorded again.
    for (int c : tap.departure.opened) s.opened += s.play.Board().State(c) == CellState::Coil;
    s.opened += static_cast<int>(tap.departure.unlocked.size());
    arrival = tap.arrival;
  } else {
    arrival = s.play.ReturnFromExtra(m.extra).arrival;
  }
  s.merges += arrival.merged;
  return !arrival.full;
}

std::vector<AutoPlayer::Move> MovesOf(Sim& s) {
  std::vector<AutoPlayer::Move> moves;
  if (s.play.Deck().Count() >= DeckModel::kSlots) return moves;
  BoardModel& board = s.play.Board();
  // Coils of one colour whose departure opens nothing are the same move: keep the first.
  std::vector<int> plainSeen, opens;
  for (int i = 0; i < board.CellCount(); ++i) {
    const int c = board.Colour(i);
    if (c < 0 || !board.Tappable(i)) continue;  // a colour not seen yet is not a move
    opens.clear();
    board.WouldOpen(i, opens);
    const bool opensSome = std::any_of(opens.begin(), opens.end(),
                                       [&](int o) { return board.State(o) != CellState::Unlocking; });
    if (!opensSome) {
      if (std::find(plainSeen.begin(), plainSeen.end(), c) != plainSeen.end()) continue;
      plainSeen.push_back(c);
    }
    AutoPlayer::Move m;
    m.cell = i;
    moves.push_back(m);
  }
  std::vector<int> extraSeen;
  const std::vector<int>& extra = s.play.Deck().Extra();
  for (int k = 0; k < static_cast<int>(extra.size()); ++k) {
    const int c = extra[static_cast<std::size_t>(k)];
    if (std::find(extraSeen.begin(), extraSeen.end(), c) != extraSeen.end()) continue;
    extraSeen.push_back(c);
    AutoPlayer::Move m;
    m.extra = k;
    moves.push_back(m);
  }
  return moves;
}

double Score(const Sim& s) {
  const std::vector<int>& deck = s.play.Deck().Slots();
  int pairs = 0;
  for (int c : deck)
    if (std::count(deck.begin(), deck.end(), c) == 2) ++pairs;
  return s.merges * 1000.0 + s.opened * 25.0 - static_cast<double>(deck.size()) * 30.0 + pairs * 5.0 -
         static_cast<double>(s.play.Deck().Extra().size()) * 8.0;
}

// One line of play per ply, kept from search to search: a copy into one that has its capacity
// allocates nothing. Sized before a search starts (a search holds references into it).
std::vector<Sim> lines;
Sim& Scratch(int ply) { return lines[static_cast<std::size_t>(ply)]; }

double Search(Sim& s, int depth, int ply) {
  if (depth == 0) return Score(s);
  std::vector<AutoPlayer::Move> moves = MovesOf(s);
  if (moves.empty()) return Score(s);
  double best = -1e18;
  for (const AutoPlayer::Move& m : moves) {
    Sim& t = Scratch(ply + 1);
    t = s;
    double v = Apply(t, m) ? Search(t, depth - 1, ply + 1) : -1e6 + ply * 1e4 + t.merges * 1000.0;
    best = std::max(best, v);
  }
  return best;
}

// ---- what is on screen -------------------------------------------------------------------

engine::Node* Shown(const std::string& name) {
  engine::Node* n = engine::FindNode(name);
  return n && n->shownInTree() ? n : nullptr;
}

engine::Node* Below(engine::Node* root, const std::string& name) {
  if (!root) return nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Node* c = root->child(i);
    if (c->name() == name && c->shownInTree()) return c;
    if (engine::Node* d = Below(c, name)) return d;
  }
  return nullptr;
}

double Now() { return engine::Time::realTime(); }

}  // namespace

AutoPlayer::Move AutoPlayer::Choose(const PlayModel& seen, int depth) {
  const int plies = std::max(depth, 1) + 1;
  if (static_cast<int>(lines.size()) < plies) lines.resize(static_cast<std::size_t>(plies));
  Sim s{seen};
  Move best;
  double bestValue = -1e18;
  for (const Move& m : MovesOf(s)) {
    Sim& t = Scratch(1);
    t = s;
    Move candidate = m;
    double v;
    if (Apply(t, m)) {
      v = Search(t, depth - 1, 1);
    } else {
      candidate.dead = true;
      v = -1e6 + t.merges * 1000.0;
    }
    if (v > bestValue) bestValue = v, best = candidate;
  }
  return best;
}

void AutoPlayer::Start(int levels, bool boosters) {
  static AutoPlayer instance(0, true);
  instance = AutoPlayer(levels, boosters);
  bot = &instance;
  static bool hooked = false;
  if (!hooked) {
    // Before the input pump, so the bot's taps land in the same frame, as the script's do.
    engine::Loop::AddHook(engine::Loop::Phase::Input, [] {
      if (bot) bot->Tick();
    });
    hooked = true;
  }
}

void AutoPlayer::Wait(double seconds) { nextAction_ = Now() + seconds; }

std::vector<long long> AutoPlayer::GameState() {
  // What moves when the game goes forward; a press that changes none of it (Play under an
  // advert) is no progress. Read every frame, so nothing here goes to the store.
  std::vector<long long> state{GameController::levelStarts, GlobalValues::coilCount, advanced_, won_ + lost_,
                               GenericUI::currPanel && GenericUI::currPanel->node()->shownInTree()};
  state.push_back(static_cast<long long>(std::hash<std::string>{}(engine::Scenes::Active().name())));
  if (GameController* gc = GameController::instance) {
    state.push_back(gc->CurStage());
    state.push_back(gc->stagePixelCount);
    state.push_back(gc->completed);
  }
  if (DeckGame* deck = DeckGame::instance) {
    for (int c : deck->_coilId) state.push_back(c);
    state.push_back(static_cast<long long>(deck->Extra_CoilObj.size()));
  }
  if (GamePlayUI* ui = GamePlayUI::instance) {
    state.push_back(ui->rewardClaimed);
    state.push_back(ui->currPanel() && ui->currPanel()->node()->shownInTree());
  }
  return state;
}

bool AutoPlayer::Overlays() {
  // The house advert and the consent dialog lie over every scene: a player closes the advert
  // once its close button shows, and answers the dialog.
  auto* overlay = dynamic_cast<engine::HouseAdOverlay*>(&engine::Services::AdPresenter());
  if (!overlay) return false;
  if (overlay->IsShowingAdvert()) {
    engine::Node* advert = Shown("HouseAdvert");
    if (advert && PressNamed("Close", advert)) Wait(kPanelSettle);
    return true;
  }
  if (overlay->IsAskingConsent()) {
    engine::Node* dialog = Shown("ConsentDialog");
    if (dialog && PressNamed("Decline", dialog)) Wait(kPanelSettle);
    return true;
  }
  return false;
}

void AutoPlayer::Claimed() {
  // The win is stored (level and coins) once the claim has gone through: only then may the run end.
  GamePlayUI* ui = GamePlayUI::instance;
  if (!claimPending_ || !ui || !ui->rewardClaimed) return;
  claimPending_ = false;
  ++advanced_;
  if (levels_ > 0 && advanced_ >= levels_) {
    std::printf("autoplay: %d levels, %d won, %d lost, %.0f s simulated\n", advanced_, won_, lost_, Now());
    std::fflush(stdout);
    done_ = true;
    engine::Services::Application().Quit();
  }
}

bool AutoPlayer::PressNamed(const std::string& name, engine::Node* under) {
  engine::Node* n = under ? Below(under, name) : Shown(name);
  auto* rt = n ? n->transformAs<engine::BoxTransform>() : nullptr;
  if (!rt) return false;
  auto c = rt->worldCorners();
  engine::Input::InjectTap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  Wait(kTapPause);
  return true;
}

void AutoPlayer::TapCell(int index) {
  GameController* gc = GameController::instance;
  if (auto p = gc ? gc->CellTapPoint(index) : std::nullopt) engine::Input::InjectTap(*p);
  ++taps_;
  Wait(kTapPause);
}

void AutoPlayer::TapExtra(int k) {
  if (auto p = DeckGame::instance ? DeckGame::instance->ExtraTapPoint(k) : std::nullopt) engine::Input::InjectTap(*p);
  ++taps_;
  // A slot takes one tap a second.
  Wait(1.05);
}

void AutoPlayer::Report(bool won) {
  if (reported_) return;
  reported_ = true;
  (won ? won_ : lost_)++;
  std::printf("autoplay: level %d %s, %d taps, %d boosters, %d revives, %.1f s\n", attemptLevel_,
              won ? "won" : "lost", taps_, boosters_, revives_, Now() - attemptStart_);
  std::fflush(stdout);
}

void AutoPlayer::Tick() {
  if (done_) return;
  Claimed();
  if (done_) return;
  const double now = Now();
  std::vector<long long> state = GameState();
  if (state != lastState_) {
    lastState_ = std::move(state);
    lastProgress_ = now;
  }
  if (now - lastProgress_ > kStuckSeconds) {
    engine::Log::Error("autoplay: no progress for " + std::to_string(static_cast<int>(kStuckSeconds)) +
                       " s in scene " + engine::Scenes::Active().name() + "; the run ends");
    done_ = true;
    engine::Services::Application().Quit();
    return;
  }
  if (now < nextAction_) return;
  if (Overlays()) return;
  const std::string& scene = engine::Scenes::Active().name();
  if (scene == "Home") Home();
  else if (scene == "GamePlay") Play();
}

void AutoPlayer::Home() {
  if (Shown("LoadingOverlay")) return;
  // A panel of the navigator over the home screen: close it first.
  if (GenericUI::currPanel && GenericUI::currPanel->node()->shownInTree()) {
    if (panelSeen_ < 0) panelSeen_ = Now();
    // One press, then time for the panel to slide away before the next look: pressing again
    // while it closed kept the rate offer that follows a win on screen for good.
    if (Now() - panelSeen_ > kPanelSettle && PressNamed("CloseButton", GenericUI::currPanel->node())) {
      panelSeen_ = -1;
      Wait(kPanelSettle * 2);
    }
    return;
  }
  panelSeen_ = -1;
  if (PressNamed("PlayButton")) Wait(1.0);
}

bool AutoPlayer::UseBooster() {
  PerksController* perks = PerksController::instance;
  if (!perks || !boostersAllowed_) return false;
  // Magnet takes a set off the board and frees the deck of its spools; Extra space frees the
  // deck; Shuffle deals new colours to the open tiles; Undo takes back the last tap. From stock
  // first; with coins only while a revive stays affordable.
  for (int id : {3, 1, 2, 0}) {
    if (!PerksController::IsUnlocked(id) || !perks->IsAvailable(id)) continue;
    // A pull the deck has no room for would only be refused.
    const bool magnet = id == Stored(BoosterId::Magnet);
    if (magnet && !(DeckGame::instance && DeckGame::instance->Rules().PickMagnet().fits)) continue;
    const bool stock = PerksController::GetPerkCount(id) > 0;
    const int price = PerksController::PerkPrice[static_cast<std::size_t>(id)];
    if (!stock && GlobalValues::Coins() < price + RC_Handler::priceRevive) continue;
    if (!PressNamed("Booster" + std::to_string(id))) continue;
    ++boosters_;
    Wait(id == 2 ? 1.4 : 1.1);
    return true;
  }
  return false;
}

void AutoPlayer::Play() {
  GameController* gc = GameController::instance;
  GamePlayUI* ui = GamePlayUI::instance;
  if (!gc || !gc->levelAssets || !ui) return;
  if (GameController::levelStarts != attempt_) {
    attempt_ = GameController::levelStarts;
    attemptLevel_ = GlobalValues::Level();
    taps_ = boosters_ = revives_ = 0;
    attemptStart_ = Now();
    reported_ = false;
    stage_ = -1;
    panelSeen_ = -1;
    claimPending_ = false;
  }

  // Panels first, as a player would see them.
  engine::Node* panel = nullptr;
  for (const char* name : {"FailPanel", "OutOfSpacePanel", "PerkUnlockPanel"})
    if ((panel = Shown(name))) break;
  if (gc->completed) {
    // The claim button pops in with the reward screen; it is pressed once it stands full size.
    panel = Shown("ClaimButton");
    if (panel && panel->transform().localScale().x < 0.99f) return;
  }
  if (panel) {
    if (panelSeen_ < 0) panelSeen_ = Now();
    if (Now() - panelSeen_ < kPanelSettle) return;
    const std::string& name = panel->name();
    if (name == "FailPanel") {
      Report(false);
      PressNamed("TryAgainButton");
      Wait(2);
    } else if (name == "OutOfSpacePanel") {
      if (boostersAllowed_ && GlobalValues::Coins() >= RC_Handler::priceRevive) {
        PressNamed("PlayOnCoinsButton", panel);
        ++revives_;
        Wait(3.2);  // the spools park 2 s after the press
      } else {
        PressNamed("CloseButton", panel);
        Wait(1);
      }
    } else if (name == "PerkUnlockPanel") {
      PressNamed("ClaimPerkButton", panel);
      Wait(1);
    } else if (!ui->rewardClaimed) {
      // Counted once the claim is stored (Claimed); a press that missed is pressed again.
      PressNamed("ClaimButton");
      Report(true);
      claimPending_ = true;
      Wait(2);
    }
    panelSeen_ = -1;
    return;
  }
  panelSeen_ = -1;
  if (gc->completed || GlobalValues::isGamePause || !PerksController::isPerkLoaded) return;
  if (gc->CurStage() != stage_) {
    stage_ = gc->CurStage();
    Wait(kStageSettle);
    return;
  }

  // What the player sees: the rules with the closed colours hidden.
  engine::Node* board = gc->CurrentStageBoard();
  DeckGame* deck = DeckGame::instance;
  BoardHost* host = BoardHost::instance;
  if (!board || !deck || !host || board != host->rulesBoard.get()) return;
  for (int i = 0; i < board->childCount(); ++i)
    if (board->child(i)->HasTag("Coil") && board->child(i)->childCount() < 2) return;  // a coil in flight (shuffle): look again later
  PlayModel seen = host->Rules();
  seen.Board().HideClosedColours();

  Move m = Choose(seen);
  if (m.cell < 0 && m.extra < 0) {
    // Nothing to tap: the weave is still running, or only a booster can help.
    if (!deck->_coilId.empty()) UseBooster();
    return;
  }
  if (m.dead && UseBooster()) return;
  if (m.cell >= 0) TapCell(m.cell);
  else TapExtra(m.extra);
}

}  // namespace loom
