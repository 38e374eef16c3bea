/*
 * Judges whether a level can be won, by breaking no rule and by searching sample boards. Check
 * runs the rules first and goes on to the search only when they give no error. RunStage then draws
 * boards for one stage, solves them and plays each once casually, and Check merges the stages draw
 * by draw, so entry k means the same draw in every stage. CheckText puts loading in front of this,
 * and Summary and Details turn the finished report into text.
 */
#include "game/levelgen/LevelChecker.h"

#include <cstdio>

#include "game/levelgen/SeededRandom.h"

namespace loom {
using Outcome = StageSolver::Outcome;

int LevelReport::Errors() const {
  int n = loadError.empty() ? 0 : 1;
  for (const auto& v : violations)
    if (!v.warning) ++n;
  return n;
}

bool LevelReport::Passed(double threshold) const {
  // A report that never reached the search fails even at a threshold of 0.
  if (Errors() > 0 || !searched) return false;
  // A tiny tolerance so that "0.9" passes 180 of 200 draws despite binary fractions.
  return Share() + 1e-9 >= threshold;
}

// With DisableRandom set, plain coils take their cell's Value and only locked coils still draw at
// random; without locked coils every draw gives the same board.
bool LevelChecker::StageIsExact(const StageData& stage, bool disableRandom) {
  return disableRandom && stage.CountCells(StageData::CellType::CoilLocked) == 0;
}

namespace {

// Runs one stage over `draws` draws. A draw whose entry in `skip` is Lost is drawn (to keep the
// stream in step) but not searched. `outcomes` and `casual` receive one entry per draw.
StageReport RunStage(const StageData& st, bool disableRandom, int colorCount, int draws,
                     std::uint64_t seed, long budget, const std::vector<Outcome>* skip,
                     std::vector<Outcome>* outcomes, std::vector<char>* casualWins) {
  StageReport sr;
  sr.exact = LevelChecker::StageIsExact(st, disableRandom);
  StageSolver solver(st);
  const auto triples = StageSolver::TriplesOf(st, colorCount);
  SeededRandom draw(seed);
  // Playouts have a stream of their own, so the random numbers they use up do not change the
  // boards drawn later.
  SeededRandom casual(SeededRandom::Mix(seed, 0xca5a1));
  auto range = [&draw](int a, int b) { return draw.Range(a, b); };
  std::vector<int> fixed;
  Outcome fixedOutcome = Outcome::Undecided;
  if (sr.exact) {
    fixed = st.DrawColors(true, range).cell;
    auto result = solver.Solve(fixed, triples, budget);
    sr.nodes = result.nodes;
    fixedOutcome = result.outcome;
  }
  for (int k = 0; k < draws; ++k) {
    // Drawn before the skip test, so draw k gives the same board whether or not earlier draws were
    // searched.
    std::vector<int> colors = sr.exact ? fixed : st.DrawColors(disableRandom, range).cell;
    Outcome o = fixedOutcome;
    if (!sr.exact) {
      if (skip && (*skip)[static_cast<std::size_t>(k)] == Outcome::Lost) {
        o = Outcome::Lost;
      } else {
        auto result = solver.Solve(colors, triples, budget);
        sr.nodes += result.nodes;
        o = result.outcome;
      }
    }
    if (o == Outcome::Won) ++sr.won;
    else if (o == Outcome::Lost) ++sr.lost;
    else ++sr.undecided;
    if (outcomes) outcomes->push_back(o);
    ++sr.casualGames;
    // Playouts run for lost and skipped draws too, so casualGames always ends equal to draws.
    bool won = solver.Playout(colors, triples, casual) == Outcome::Won;
    if (won) ++sr.casualWon;
    if (casualWins) casualWins->push_back(won ? 1 : 0);
  }
  // The loop counted the single search once per draw: 200 draws of a won board give won = 200,
  // which goes back to 1 here. The per-draw lists and the casual counts keep all 200.
  if (sr.exact && draws > 1) {  // one board, searched once
    sr.won = fixedOutcome == Outcome::Won;
    sr.lost = fixedOutcome == Outcome::Lost;
    sr.undecided = fixedOutcome == Outcome::Undecided;
  }
  return sr;
}

}  // namespace

// Uses the seed as given, while Check first mixes in the stage's number; to see the boards Check
// drew for a stage, pass the mixed seed. Fewer than one draw counts as one.
StageReport LevelChecker::CheckStage(const StageData& stage, bool disableRandom, int colorCount,
                                     int draws, std::uint64_t seed, long nodeBudget,
                                     std::vector<Outcome>* perDraw) {
  return RunStage(stage, disableRandom, colorCount, std::max(draws, 1), seed, nodeBudget, nullptr,
                  perDraw, nullptr);
}

LevelReport LevelChecker::Check(const LevelAssets& level, const PaletteAsset* palette,
                                std::string name, const CheckOptions& options) {
  LevelReport report;
  report.name = std::move(name);
  report.violations = LevelRules::Check(level, palette);
  // Warnings alone do not stop here. On an error the report goes back with searched still unset,
  // which Passed and Summary rely on.
  if (report.Errors() > 0) return report;

  report.searched = true;
  const int stages = level.StageCount();
  report.exact = true;
  for (int s = 0; s < stages; ++s)
    report.exact = report.exact && StageIsExact(level.Stages[static_cast<std::size_t>(s)],
                                                level.DisableRandom);
  // An exact level is one board per stage: one search, and many casual playouts of it.
  const int draws = std::max(options.draws, 1);
  report.draws = report.exact ? 1 : draws;

  // Each stage draws from its own stream, so a stage's boards do not depend on the others.
  // A draw is won when every stage is; a stage already lost spares the later searches.
  std::vector<Outcome> outcome(static_cast<std::size_t>(draws), Outcome::Won);
  std::vector<int> casual(static_cast<std::size_t>(draws), 1);
  for (int s = 0; s < stages; ++s) {
    std::vector<Outcome> stageOutcomes;
    std::vector<char> stageCasual;
    // During this call outcome holds the merged result of the earlier stages only, and serves as
    // the skip list; this stage is merged in afterwards.
    StageReport sr = RunStage(level.Stages[static_cast<std::size_t>(s)], level.DisableRandom,
                              level.ColorCount(), draws,
                              SeededRandom::Mix(options.seed, static_cast<std::uint64_t>(s)),
                              options.nodeBudget, &outcome, &stageOutcomes, &stageCasual);
    for (int k = 0; k < draws; ++k) {
      auto ki = static_cast<std::size_t>(k);
      Outcome o = stageOutcomes[ki];
      // A draw's outcome only gets worse, from Won to Undecided to Lost: undecided in stage 0 and
      // lost in stage 1 ends as Lost, and a lost draw stays lost.
      if (o == Outcome::Lost) outcome[ki] = Outcome::Lost;
      else if (o == Outcome::Undecided && outcome[ki] == Outcome::Won) outcome[ki] = o;
      // One lost playout loses the whole casual game, so the entry stays 1 only when every stage
      // was won.
      if (!stageCasual[ki]) casual[ki] = 0;
    }
    report.nodes += sr.nodes;
    report.stages.push_back(sr);
  }
  // For an exact level report.draws is 1; all entries are equal then, so the first stands for the
  // rest.
  for (int k = 0; k < report.draws; ++k) {
    Outcome o = outcome[static_cast<std::size_t>(k)];
    if (o == Outcome::Won) ++report.won;
    else if (o == Outcome::Lost) ++report.lost;
    else ++report.undecided;
  }
  report.casualGames = draws;
  for (int c : casual) report.casualWon += c;
  return report;
}

LevelReport LevelChecker::CheckText(std::string_view text, const PaletteAsset* palette,
                                    std::string name, const CheckOptions& options) {
  std::string error;
  // Structure leaves the cross-field bounds unchecked, so a level that breaks them still loads and
  // goes on to the rules instead of ending as a load error.
  auto level = LevelAssets::FromText(text, name, LevelAssets::Checks::Structure, &error);
  if (!level) {
    LevelReport report;
    report.name = std::move(name);
    report.loadError = error;
    return report;
  }
  return Check(*level, palette, std::move(name), options);
}

namespace {

std::string Percent(double share) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f%%", share * 100.0);
  return buf;
}

}  // namespace

std::string LevelChecker::Summary(const LevelReport& r, double threshold) {
  std::string line = r.name + ": " + (r.Passed(threshold) ? "ok  " : "FAIL");
  if (!r.loadError.empty()) return line + "  does not load";
  // Errors() also counts a load error, which is not among the violations; the return above keeps
  // this difference from coming out one too low.
  int warnings = static_cast<int>(r.violations.size()) - r.Errors();
  if (!r.searched) {
    line += "  " + std::to_string(r.Errors()) + " rule violations";
    if (warnings) line += ", " + std::to_string(warnings) + " warnings";
    return line;
  }
  line += "  stages " + std::to_string(r.stages.size());
  if (r.exact) {
    line += "  exact: ";
    // An exact report counts one draw, so won and lost are each 0 or 1 and can be tested like
    // flags.
    line += r.won ? "won" : (r.lost ? "lost" : "undecided");
  } else {
    line += "  draws " + std::to_string(r.draws) + "  won " + std::to_string(r.won) + "  lost " +
            std::to_string(r.lost) + "  undecided " + std::to_string(r.undecided) +
            "  winnable " + Percent(r.Share());
  }
  line += "  casual " + Percent(r.CasualShare());
  line += "  nodes " + std::to_string(r.nodes);
  if (warnings) line += "  warnings " + std::to_string(warnings);
  return line;
}

// For a text that did not load, the load error is the only line, since CheckText returns before
// the rules run.
std::vector<std::string> LevelChecker::Details(const LevelReport& r) {
  std::vector<std::string> lines;
  if (!r.loadError.empty()) lines.push_back(r.loadError);
  for (const auto& v : r.violations) lines.push_back(v.Line(r.name));
  return lines;
}

}  // namespace loom
