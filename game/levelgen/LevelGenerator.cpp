/*
 * Builds a level in memory by drawing and testing. Generate checks the settings, maps the
 * picture's colours, then for each slice has StageLayout draw grids, has LevelChecker rate them,
 * and keeps the best one before edits and a check of the whole level. A failure comes back as text
 * beside a null level. Within a layout, walls and tubes claim cells first, then empties, then
 * locked coils, and what is left stays an ordinary coil. Each layout takes its random numbers from
 * one seeded generator, so moving a step or adding a draw changes what a given seed yields.
 */
#include "game/levelgen/LevelGenerator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "game/levelgen/LevelChecker.h"
#include "game/levelgen/SeededRandom.h"

namespace loom {
using CellType = StageData::CellType;
using Direction = StageData::Direction;

namespace {

// Perceptual distance between two colours ("red mean" weighting of RGB).
double ColorDistance(const engine::Color& a, const engine::Color& b) {
  // The mean red on a 0 to 255 scale, for channels running from 0 to 1. It shifts weight between
  // red and blue: at 0 red counts 2 and blue about 3, at 255 the reverse, while green stays at 4.
  double rm = (a.r + b.r) * 127.5;
  double dr = (a.r - b.r) * 255, dg = (a.g - b.g) * 255, db = (a.b - b.b) * 255;
  return std::sqrt((2 + rm / 256) * dr * dr + 4 * dg * dg + (2 + (255 - rm) / 256) * db * db);
}

// One row of the limits table: both bounds are inclusive, and `takes` completes the sentence
// "<knob> takes ..." in Refusal.
struct Range {
  std::string_view knob;
  double low, high;
  std::string takes;
};

// The table is static and built on the first call, so the pointers FindRange hands out stay valid.
// A knob checked through InRange needs a row here, since an unknown name counts as out of range.
const std::vector<Range>& Ranges() {
  constexpr int kCells = StageData::kMaxSide * StageData::kMaxSide;
  const std::string count = "a count from 0 to " + std::to_string(kCells) + " (the largest grid)";
  static const std::vector<Range> ranges = {
      {"closed", 0, 1, "a share from 0 to 1"},
      {"target", -1, 1, "a casual win rate from 0 to 1, or -1 for the most winnable layout"},
      {"locked", 0, kCells, count},
      {"walls", 0, kCells, count},
      {"tubes", 0, kCells, count},
      {"empty", 0, kCells, count},
      {"candidates", 1, LevelGenerator::kMaxCandidates,
       "a count from 1 to " + std::to_string(LevelGenerator::kMaxCandidates)},
      {"min-share", 0, 1, "a share from 0 to 1"},
      {"slices", 1, INT_MAX, "row counts of 1 or more"},
      {"draws", 1, 100000, "a count from 1 to 100000"},
  };
  return ranges;
}

// Null for an unknown name; InRange then answers false and Refusal writes "takes no value".
const Range* FindRange(std::string_view knob) {
  for (const Range& r : Ranges())
    if (r.knob == knob) return &r;
  return nullptr;
}

// A number as a refusal shows it: whole numbers in full, others as printf's %g.
std::string Shown(double v) {
  // The finite test and the 1e15 limit come before the cast, because converting a NaN, an infinity
  // or a huge double to long long is undefined. So 40.0 shows as "40", while 0.25 and nan go
  // through %g.
  if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e15)
    return std::to_string(static_cast<long long>(v));
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Up and Down survive a left-to-right reflection unchanged.
Direction Mirror(Direction d) {
  if (d == Direction::Left) return Direction::Right;
  if (d == Direction::Right) return Direction::Left;
  return d;
}

// Draws one grid for one stage. The knobs and the generator are held by reference and must outlive
// the object. Build uses up type_, so each attempt needs a fresh instance.
class StageLayout {
 public:
  // Every cell starts as Coil, which doubles as the mark for "not claimed yet" that FreeAt tests.
  StageLayout(const LevelGenerator::StageKnobs& k, bool symmetric, SeededRandom& rng)
      : k_(k), W_(k.width), H_(k.height), symmetric_(symmetric), rng_(rng),
        type_(static_cast<std::size_t>(k.width * k.height), CellType::Coil) {}

  // Lays out the stage for the band's pixel counts; false (with `error`) when it cannot fit.
  bool Build(const std::vector<int>& band, StageData& out, std::string& error) {
    // The cell budget works out like this: a 5x5 grid with 2 walls, 1 tube and 3 empties has 22
    // free cells, (22 - 3) / 3 = 6 triples, and 22 - 18 = 4 cells end up empty.
    const int cells = W_ * H_;
    // Walls and tubes stay off the front row, so the first moves are never boxed in.
    std::vector<int> placedWalls = Place(k_.walls, CellType::Wall, H_ - 1);
    // Row H_ - 1 is the front row. A grid one row high has no row behind it, so asking for a wall
    // or tube there fails below.
    std::vector<int> placedTubes = Place(k_.tubes, CellType::Tube, H_ - 1);
    // Place gives up after a fixed number of tries and may return fewer cells than asked, so the
    // sizes have to be compared before the counts are relied on.
    if (static_cast<int>(placedWalls.size()) < k_.walls || static_cast<int>(placedTubes.size()) < k_.tubes) {
      error = "no room for the walls and tubes";
      return false;
    }
    int free = cells - k_.walls - k_.tubes;
    int colorsInBand = 0;
    for (int n : band)
      if (n > 0) ++colorsInBand;
    // Coils come only in threes per colour, so the division rounds down and the one or two cells
    // left over join the empties.
    int triples = (free - k_.empty) / 3;
    if (triples < colorsInBand) {
      error = std::to_string(colorsInBand) + " colours need " + std::to_string(3 * colorsInBand) +
              " coil cells; the " + std::to_string(W_) + "x" + std::to_string(H_) +
              " grid leaves " + std::to_string(free - k_.empty);
      return false;
    }
    // One triple per colour, the rest shared by the square root of the pixel count (largest
    // remainder first), so a wide sky does not crowd out the picture's small colours; never
    // more triples than a colour has pixels.
    std::vector<int> t(band.size(), 0);
    // Each colour's fair share is sqrt(pixels) * triples / weight. For bands of 100 and 25 pixels
    // and 6 triples the weight is 15 and the shares are 4 and 2.
    double weight = 0;
    for (std::size_t c = 0; c < band.size(); ++c) {
      t[c] = band[c] > 0 ? 1 : 0;
      weight += std::sqrt(static_cast<double>(band[c]));
    }
    int extra = triples - colorsInBand;
    // Each pass gives one triple to the colour furthest below its share. With shares 4 and 2 and
    // one triple each to begin with, the four extras go to the first, first, first and second
    // colour, ending at 4 and 2. The strict comparison gives a tie to the lower colour id.
    while (extra > 0) {
      int best = -1;
      double bestNeed = -1e18;
      for (std::size_t c = 0; c < band.size(); ++c) {
        // Skips a colour that already has as many triples as pixels, which also keeps colours
        // absent from the band at zero.
        if (band[c] <= t[c]) continue;
        double need = std::sqrt(static_cast<double>(band[c])) * triples / weight - t[c];
        if (need > bestNeed) {
          bestNeed = need;
          best = static_cast<int>(c);
        }
      }
      // Every colour has reached its pixel count, so the remaining triples cannot be handed out.
      if (best < 0) break;
      ++t[static_cast<std::size_t>(best)];
      --extra;
    }
    // Triples nobody could take are given back, and each turns into three more empty cells. A band
    // of one colour with 2 pixels keeps 2 triples however large the grid is.
    triples -= extra;
    int empties = free - 3 * triples;
    // Empties may also land on the front row. All of them must be placed, because the coil cells
    // left over have to number exactly 3 * triples to match the bag of colours below.
    if (static_cast<int>(Place(empties, CellType::Empty, H_).size()) != empties) {
      error = "no room for " + std::to_string(empties) + " empty cells";
      return false;
    }

    std::vector<int> coilCells;
    for (int c = 0; c < cells; ++c)
      if (type_[static_cast<std::size_t>(c)] == CellType::Coil) coilCells.push_back(c);
    // Locked coils sit behind the front row.
    std::vector<int> back;
    // Cells are numbered row by row, so c / W_ is the row and c % W_ the column.
    for (int c : coilCells)
      if (c / W_ < H_ - 1) back.push_back(c);
    Shuffle(back);
    // Asking for more locked coils than there are cells behind the front row is capped silently,
    // unlike walls and tubes, which fail the build.
    int locked = std::min<int>(k_.locked, static_cast<int>(back.size()));
    for (int i = 0; i < locked; ++i) type_[static_cast<std::size_t>(back[static_cast<std::size_t>(i)])] = CellType::CoilLocked;

    // Open coils: mostly towards the front row, with some scatter.
    std::vector<std::pair<double, int>> order;
    // The key is the row plus random scatter, sorted from high to low. A coil in row 3 with a draw
    // of 0.9 scores 4.44 and opens before one in row 4 with a draw of 0.1, which scores 4.16.
    // Locked coils are left out, so the closed share applies to ordinary coils alone.
    for (int c : coilCells)
      if (type_[static_cast<std::size_t>(c)] == CellType::Coil)
        order.push_back({c / W_ + rng_.Unit() * 1.6, c});
    std::sort(order.begin(), order.end(), std::greater<>());
    // With closed at 0.4 and 20 ordinary coils, 12 start open. The clamp keeps at least one open
    // even when closed is 1.
    int open = static_cast<int>(std::lround((1.0 - k_.closed) * static_cast<double>(order.size())));
    open = std::clamp(open, 1, static_cast<int>(order.size()));

    // Colours: the triples' coils shuffled over the coil cells.
    std::vector<int> bag;
    // Three entries per triple, so every colour's count in the bag is a multiple of three and the
    // bag is exactly as long as the list of coil cells.
    for (std::size_t c = 0; c < t.size(); ++c)
      for (int i = 0; i < 3 * t[c]; ++i) bag.push_back(static_cast<int>(c));
    Shuffle(bag);

    out = StageData{};
    out.Width = W_;
    out.Height = H_;
    out.Data.resize(static_cast<std::size_t>(cells));
    std::size_t next = 0;
    // Hands out the bag in cell order; next cannot run past its end because the bag has one entry
    // per coil, locked ones included. A locked coil's colour is wiped from its cell but still
    // appears in the list written to RandomCoils.
    for (int c = 0; c < cells; ++c) {
      auto& cell = out.Data[static_cast<std::size_t>(c)];
      cell.Type = type_[static_cast<std::size_t>(c)];
      if (cell.Type == CellType::Coil || cell.Type == CellType::CoilLocked)
        cell.Value = bag[next++];
      if (cell.Type == CellType::CoilLocked) cell.Value = 0;  // drawn at random in play
    }
    for (int i = 0; i < open; ++i)
      out.Data[static_cast<std::size_t>(order[static_cast<std::size_t>(i)].second)].isActive = true;
    // Needs the finished cell array, since it fills in the value and direction of cells whose
    // types are already set.
    DressObstacles(out, placedWalls, placedTubes);

    // Sorting must wait until the cells have their colours, or they would be dealt in colour
    // order. The text lists every coil's colour, for example "0, 0, 0, 1, 1, 1".
    std::sort(bag.begin(), bag.end());
    std::string list;
    for (std::size_t i = 0; i < bag.size(); ++i) list += (i ? ", " : "") + std::to_string(bag[i]);
    out.RandomCoils = list;
    return true;
  }

 private:
  // Swaps each position, from the last down, with one at or before it. The generator's upper bound
  // is exclusive, so passing i reaches index i - 1 at most. Vectors of zero or one element use no
  // random numbers.
  template <class T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i)
      std::swap(v[i - 1], v[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(i)))]);
  }

  // Expects x and y inside the grid; there is no bounds check.
  bool FreeAt(int x, int y) const { return type_[static_cast<std::size_t>(x + y * W_)] == CellType::Coil; }

  // Marks `count` still-coil cells in rows [0, rows) as `type`, in mirrored pairs when
  // symmetric. Returns the cells placed.
  std::vector<int> Place(int count, CellType type, int rows) {
    // Cells are appended in the order they were claimed, with the two halves of a mirrored pair
    // next to each other. DressObstacles relies on that to recognise pairs.
    std::vector<int> placed;
    if (rows <= 0) return placed;
    // Picks random cells and retries when one is taken. The limit of 4000 tries ends the loop on a
    // grid that is full or nearly so, and the result is then short.
    for (int guard = 0; static_cast<int>(placed.size()) < count && guard < 4000; ++guard) {
      int remaining = count - static_cast<int>(placed.size());
      int y = rng_.Range(0, rows);
      int x = rng_.Range(0, W_);
      if (symmetric_) {
        // A pair is placed only while at least two are still wanted, so the count is never
        // exceeded. Three walls on a grid 5 wide become either a pair plus one on column 2, or
        // three on column 2 if the draws fall there and the rows allow it.
        int mx = W_ - 1 - x;
        // An odd one out goes on the middle column; on an even grid (or a full middle) it
        // stands alone.
        if (remaining == 1 && W_ % 2 == 1 && guard < 2000) x = mx = W_ / 2;
        if (remaining == 1) mx = x;
        // Both halves must be free before either is marked; otherwise half a pair would be left
        // behind.
        if (!FreeAt(x, y) || !FreeAt(mx, y)) continue;
        type_[static_cast<std::size_t>(x + y * W_)] = type;
        placed.push_back(x + y * W_);
        // On the middle column a cell is its own mirror, so it is recorded once.
        if (mx != x) {
          type_[static_cast<std::size_t>(mx + y * W_)] = type;
          placed.push_back(mx + y * W_);
        }
      } else {
        if (!FreeAt(x, y)) continue;
        type_[static_cast<std::size_t>(x + y * W_)] = type;
        placed.push_back(x + y * W_);
      }
    }
    return placed;
  }

  // Takes the cells in the order Place returned them, so a wall's twin is already dressed when its
  // values are copied. Tubes mirror in position only: each gets a number of its own.
  void DressObstacles(StageData& out, const std::vector<int>& walls, const std::vector<int>& tubes) {
    // Walls come in mirrored pairs: the second of a pair copies the first, mirrored.
    for (std::size_t i = 0; i < walls.size(); ++i) {
      auto& cell = out.Data[static_cast<std::size_t>(walls[i])];
      int x = walls[i] % W_;
      // True when the previous wall sits in the same row at the reflected column. On a grid 5
      // wide, columns 1 and 3 match, since 5 - 1 - 3 = 1.
      bool mirrorOfPrevious = symmetric_ && i > 0 &&
                              walls[i - 1] / W_ == walls[i] / W_ &&
                              walls[i - 1] % W_ == W_ - 1 - x && x != W_ - 1 - x;
      if (mirrorOfPrevious) {
        const auto& twin = out.Data[static_cast<std::size_t>(walls[i - 1])];
        cell.Value = twin.Value;
        cell.Direction = Mirror(twin.Direction);
      } else {
        cell.Value = rng_.Range(0, StageData::kWallShapes);
        cell.Direction = static_cast<Direction>(rng_.Range(0, 4));
      }
    }
    for (int c : tubes) {
      auto& cell = out.Data[static_cast<std::size_t>(c)];
      // The upper bound is exclusive, so tube numbers run from 2 to 9.
      cell.Value = rng_.Range(2, 10);
      int x = c % W_, y = c / W_;
      // Face a cell inside the grid, towards the player when possible.
      if (y + 1 < H_) cell.Direction = Direction::Down;
      else if (x > 0) cell.Direction = Direction::Left;
      else if (x + 1 < W_) cell.Direction = Direction::Right;
      else cell.Direction = Direction::Up;
    }
  }

  const LevelGenerator::StageKnobs& k_;
  int W_, H_;
  bool symmetric_;
  SeededRandom& rng_;
  // The type of each cell, at index x + y * W_. It is the working grid until Build copies it into
  // the stage.
  std::vector<CellType> type_;
};

}  // namespace

// Each cell takes four characters, so the columns line up for values of up to three digits.
std::string LevelGenerator::Describe(const StageData& stage) {
  std::string out = "  RandomCoils: " + stage.RandomCoils + "\n";
  for (int y = 0; y < stage.Height; ++y) {
    out += "  ";
    for (int x = 0; x < stage.Width; ++x) {
      const auto& c = stage.Cell(x, y);
      char buf[8];
      switch (c.Type) {
        case CellType::Coil: std::snprintf(buf, sizeof buf, "%c%-3d", c.isActive ? 'o' : 'c', c.Value); break;
        // A locked coil is shown without a number because its colour is not fixed in the stage.
        case CellType::CoilLocked: std::snprintf(buf, sizeof buf, "L   "); break;
        case CellType::Wall: std::snprintf(buf, sizeof buf, "W   "); break;
        case CellType::Tube: std::snprintf(buf, sizeof buf, "T%-3d", c.Value); break;
        default: std::snprintf(buf, sizeof buf, ".   "); break;
      }
      out += buf;
    }
    out += "\n";
  }
  return out;
}

// Applies edits in list order, so a later edit of the same cell sees the earlier one's result. It
// stops at the first that does not fit and leaves the previous ones in place, so the stage should
// be dropped on failure. `error` may be null.
bool LevelGenerator::ApplyEdits(const std::vector<CellEdit>& edits, int stage, StageData& data,
                                std::string* error) {
  using Kind = CellEdit::Kind;
  for (const CellEdit& e : edits) {
    if (e.stage != stage) continue;
    std::string where = "edit of stage " + std::to_string(stage) + " cell (" + std::to_string(e.x) +
                        ", " + std::to_string(e.y) + ")";
    if (e.x < 0 || e.y < 0 || e.x >= data.Width || e.y >= data.Height) {
      if (error) *error = where + " lies outside the grid";
      return false;
    }
    auto& cell = data.Data[static_cast<std::size_t>(e.x + e.y * data.Width)];
    bool coil = cell.Type == CellType::Coil || cell.Type == CellType::CoilLocked;
    bool wantsCoil = e.kind == Kind::Open || e.kind == Kind::Closed || e.kind == Kind::Locked ||
                     e.kind == Kind::Coil;
    // A coil can only stay a coil, and any other cell can only stay something else. That keeps the
    // number of coils equal to the length of the stage's RandomCoils list.
    if (coil != wantsCoil) {
      if (error) *error = where + (coil ? " holds a coil; edits keep the coil count"
                                        : " holds no coil to open, close or lock");
      return false;
    }
    switch (e.kind) {
      case Kind::Open: cell.Type = CellType::Coil; cell.isActive = true; break;
      case Kind::Closed: cell.Type = CellType::Coil; cell.isActive = false; break;
      // isActive is left alone, so an ordinary coil stays open or closed as it was and a generated
      // locked coil comes out closed.
      case Kind::Coil: cell.Type = CellType::Coil; break;
      case Kind::Locked: cell.Type = CellType::CoilLocked; cell.isActive = false; break;
      case Kind::Empty: cell = StageData::CellData{}; break;
      case Kind::Wall:
      case Kind::Tube: {
        bool wall = e.kind == Kind::Wall;
        CellType was = cell.Type;
        cell.Type = wall ? CellType::Wall : CellType::Tube;
        // A wall's shape means nothing as a tube's number, so a change of type resets both fields:
        // shape 0 for a wall, number 3 for a tube, facing down. A cell that already had the type
        // keeps its generated values unless the edit names new ones.
        if (was != cell.Type) {
          cell.Value = wall ? 0 : 3;
          cell.Direction = Direction::Down;
        }
        int maxValue = wall ? StageData::kWallShapes - 1 : StageData::kMaxTubeNumber;
        if (e.value > maxValue) {
          if (error) *error = where + ": value " + std::to_string(e.value) + " is above " + std::to_string(maxValue);
          return false;
        }
        if (e.value >= 0) cell.Value = e.value;
        // The mask keeps the cast within the four directions; 5, for example, becomes 1. Negative
        // values never reach it.
        if (e.direction >= 0) cell.Direction = static_cast<Direction>(e.direction & 3);
        break;
      }
    }
  }
  return true;
}

// Works in two passes: colours with a legend name claim their items first, then the rest are
// matched by distance among the items still free. On failure `out` may be partly filled, with -1
// for colours not mapped.
bool LevelGenerator::MapPalette(const PixelPicture& picture, const PaletteAsset& palette,
                                std::vector<int>& out, std::string* error) {
  const std::size_t n = picture.colors.size();
  out.assign(n, -1);
  std::vector<bool> used(palette.Items.size(), false);
  for (std::size_t c = 0; c < n; ++c) {
    // The list of names may be shorter than the list of colours; a missing name is treated like an
    // empty one and left to the second pass.
    const std::string& want = c < picture.paletteNames.size() ? picture.paletteNames[c] : "";
    if (want.empty()) continue;
    for (std::size_t i = 0; i < palette.Items.size(); ++i)
      if (palette.Items[i].Material == "coil.open." + want) {
        if (used[i]) {
          if (error) *error = "palette item '" + want + "' is named by two colours";
          return false;
        }
        out[c] = static_cast<int>(i);
        used[i] = true;
      }
    if (out[c] < 0) {
      if (error) *error = "no palette item 'coil.open." + want + "'";
      return false;
    }
  }
  // The rest: closest pairs first, so no colour takes another's obvious match.
  struct Pair {
    double d;
    std::size_t color, item;
  };
  // Holds every combination of an unmapped colour and a free item, so in the end a colour can go
  // without only when the items run out.
  std::vector<Pair> pairs;
  for (std::size_t c = 0; c < n; ++c)
    if (out[c] < 0)
      for (std::size_t i = 0; i < palette.Items.size(); ++i)
        if (!used[i]) pairs.push_back({ColorDistance(picture.colors[c], palette.Items[i].Color), c, i});
  // Ties are broken by colour and then item, which makes the order total; without that, equal
  // distances could sort differently between library implementations.
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    return a.d < b.d || (a.d == b.d && (a.color < b.color || (a.color == b.color && a.item < b.item)));
  });
  // Greedy choice: if colour A is 10 from item 0 and 30 from item 1, and colour B is 5 from item
  // 0, B takes item 0 first and A falls back to item 1.
  for (const Pair& p : pairs)
    if (out[p.color] < 0 && !used[p.item]) {
      out[p.color] = static_cast<int>(p.item);
      used[p.item] = true;
    }
  for (std::size_t c = 0; c < n; ++c)
    if (out[c] < 0) {
      if (error)
        *error = "the picture has " + std::to_string(n) + " colours, the palette only " +
                 std::to_string(palette.Items.size()) + " items";
      return false;
    }
  return true;
}

bool LevelGenerator::InRange(std::string_view knob, double value) {
  const Range* r = FindRange(knob);
  return r && value >= r->low && value <= r->high;  // false for a NaN
}

std::string LevelGenerator::Refusal(std::string_view knob, std::string_view given) {
  const Range* r = FindRange(knob);
  return std::string(knob) + " takes " + (r ? r->takes : std::string("no value")) + ", not " +
         std::string(given);
}

// Checks the general numbers first, then the slices, the search budget and the stages, and reports
// only the first problem. Generate relies on it for positive grid sides, slice heights and
// candidate counts. Stage knobs are checked even when there are more of them than slices.
std::string LevelGenerator::SettingsError(const Settings& settings) {
  auto check = [](std::string_view knob, double value) {
    return InRange(knob, value) ? std::string() : Refusal(knob, Shown(value));
  };
  for (const std::string& e : {check("candidates", settings.candidates),
                               check("min-share", settings.minShare),
                               check("draws", settings.draws)})
    if (!e.empty()) return e;
  for (int rows : settings.slices)
    if (auto e = check("slices", rows); !e.empty()) return e;
  if (settings.nodeBudget < 1) return "the search budget is " + std::to_string(settings.nodeBudget);
  for (std::size_t s = 0; s < settings.stages.size(); ++s) {
    const StageKnobs& k = settings.stages[s];
    for (const std::string& e : {check("closed", k.closed), check("target", k.target),
                                 check("locked", k.locked), check("walls", k.walls),
                                 check("tubes", k.tubes), check("empty", k.empty)})
      if (!e.empty()) return "stage " + std::to_string(s) + ": " + e;
    if (k.width < 1 || k.height < 1 || k.width > StageData::kMaxSide ||
        k.height > StageData::kMaxSide)
      return "stage " + std::to_string(s) + ": the grid " + std::to_string(k.width) + "x" +
             std::to_string(k.height) + " is not 1x1 to " + std::to_string(StageData::kMaxSide) +
             "x" + std::to_string(StageData::kMaxSide);
  }
  return {};
}

// The level is moved into the result only at the successful return, so every early return leaves
// it null.
LevelGenerator::Result LevelGenerator::Generate(const PixelPicture& picture,
                                                const PaletteAsset& palette,
                                                const Settings& settings) {
  Result result;
  result.error = SettingsError(settings);
  if (!result.error.empty()) return result;
  if (picture.width != LevelAssets::kRowWidth) {
    result.error = "the picture is " + std::to_string(picture.width) + " pixels wide, not 32";
    return result;
  }
  std::vector<int> slices = settings.slices;
  if (slices.empty()) slices.push_back(picture.height);
  // Summed as long long because each slice may be as large as INT_MAX, and two of those would
  // overflow an int.
  const long long rows = std::accumulate(slices.begin(), slices.end(), 0LL);
  if (rows != picture.height) {
    result.error = "the slices cover " + std::to_string(rows) + " rows, the picture has " +
                   std::to_string(picture.height);
    return result;
  }
  if (settings.stages.empty()) {
    result.error = "no stage knobs";
    return result;
  }
  auto level = std::make_unique<LevelAssets>();
  level->texture_Width = picture.width;
  level->texture_Height = picture.height;
  level->texture_Colors = picture.colors;
  level->texture_Data = picture.data;
  level->Slices = slices;
  level->CoinsReward = settings.coinsReward;
  level->HideUI = settings.hideUI;
  level->DisableRandom = settings.disableRandom;
  // Done once, ahead of the rounds: the mapping depends only on the picture and the palette, and a
  // new round changes only the grids.
  if (!MapPalette(picture, palette, level->ColorsPalette_id, &result.error)) return result;

  // Rounds: a whole level that falls short of the checker's bar is laid out again.
  for (int round = 0; round < 6; ++round) {
    // Drops what the previous round left, so the stages and their summaries stay in step, one of
    // each per slice.
    level->Stages.clear();
    result.stages.clear();
    int firstRow = 0;
    for (std::size_t s = 0; s < slices.size(); ++s) {
      // With three slices and two sets of knobs, stage 2 uses set 1 again. The list was checked
      // for being empty above, so size() - 1 cannot wrap around.
      const StageKnobs& knobs = settings.stages[std::min(s, settings.stages.size() - 1)];
      std::vector<int> band = picture.CountColors(firstRow, slices[s]);
      firstRow += slices[s];
      StageSummary summary;
      StageData best;
      // Stands for "no valid layout yet". Real scores lie between -1 and 1, so the first valid
      // layout replaces it.
      double bestScore = -1e18;
      // Draw `candidates` layouts; keep drawing (up to four times as many) until one is valid.
      for (int attempt = 0; attempt < settings.candidates * 4; ++attempt) {
        // With 8 candidates, attempts 0 to 7 are all drawn and compared; attempts 8 to 31 run only
        // until one is valid.
        if (attempt >= settings.candidates && bestScore > -1e18) break;
        ++summary.tried;
        // Gives each round, stage and attempt its own index. Attempts stay below 4 * 1000, so they
        // fit in the 4096 slots of a stage, and 64 stages fit in a round. Round 1, stage 2,
        // attempt 5 gives 66 * 4096 + 5 = 270341. Raising kMaxCandidates past 1024 would make
        // stages share indices.
        SeededRandom rng(SeededRandom::Mix(settings.seed, (round * 64 + s) * 4096 + attempt));
        StageLayout layout(knobs, settings.symmetric, rng);
        StageData stage;
        std::string error;
        // A layout that does not fit ends the whole generation instead of moving on to the next
        // attempt.
        if (!layout.Build(band, stage, error)) {
          result.error = "stage " + std::to_string(s) + ": " + error;
          return result;
        }
        auto it = settings.tutorials.find(static_cast<int>(s));
        if (it != settings.tutorials.end()) stage.Tutorial = it->second;
        StageReport r = LevelChecker::CheckStage(stage, settings.disableRandom, level->ColorCount(),
                                                 settings.draws, SeededRandom::Mix(settings.seed, attempt),
                                                 settings.nodeBudget);
        // A stage without random colours reports a single outcome, so its share is either 0 or 1.
        int draws = r.won + r.lost + r.undecided;
        if (settings.log && attempt == 0) settings.log("stage " + std::to_string(s) + " layout 0:\n" + Describe(stage));
        if (settings.log)
          settings.log("stage " + std::to_string(s) + " layout " + std::to_string(attempt) + ": won " +
                       std::to_string(r.won) + " lost " + std::to_string(r.lost) + " undecided " +
                       std::to_string(r.undecided) + " casual " + std::to_string(r.casualWon) + "/" +
                       std::to_string(r.casualGames) + " nodes " + std::to_string(r.nodes));
        double share = draws ? static_cast<double>(r.won) / draws : 0;
        double casual = r.casualGames ? static_cast<double>(r.casualWon) / r.casualGames : 0;
        // At most one draw in a hundred may be undecided: 2 of 200 pass, 3 do not. For a stage
        // with a single outcome, an undecided search rules the layout out.
        bool valid = share >= settings.minShare && r.undecided * 100 <= draws;
        if (!valid) continue;
        // With a target of 0.6, a casual rate of 0.45 scores -0.15 and beats 0.8, which scores
        // -0.2. Without a target the winnable share is the score. On equal scores the earlier
        // layout stays.
        double score = knobs.target >= 0 ? -std::abs(casual - knobs.target) : share;
        if (score > bestScore) {
          bestScore = score;
          best = stage;
          summary.share = share;
          summary.casual = casual;
        }
      }
      if (bestScore <= -1e18) {
        result.error = "stage " + std::to_string(s) + ": no layout of " +
                       std::to_string(summary.tried) + " tried is winnable on " +
                       std::to_string(static_cast<int>(settings.minShare * 100)) +
                       "% of draws; open more coils or lower the locked coils";
        return result;
      }
      // The designer's touches go onto the chosen layout, which must stay winnable.
      bool edited = std::any_of(settings.edits.begin(), settings.edits.end(),
                                [s](const CellEdit& e) { return e.stage == static_cast<int>(s); });
      if (edited) {
        std::string error;
        if (!ApplyEdits(settings.edits, static_cast<int>(s), best, &error)) {
          result.error = error;
          return result;
        }
        // The stored figures belong to the layout before the edits, so the stage is checked again.
        // The index here is above any attempt number, which keeps these draws apart from those
        // used to choose the layout.
        StageReport r = LevelChecker::CheckStage(best, settings.disableRandom, level->ColorCount(),
                                                 settings.draws, SeededRandom::Mix(settings.seed, 0xed17),
                                                 settings.nodeBudget);
        int draws = r.won + r.lost + r.undecided;
        summary.share = draws ? static_cast<double>(r.won) / draws : 0;
        summary.casual = r.casualGames ? static_cast<double>(r.casualWon) / r.casualGames : 0;
        // Undecided draws count as not won. The casual rate is only recorded and not compared with
        // the target again.
        if (summary.share < settings.minShare) {
          result.error = "stage " + std::to_string(s) + ": after the edits the stage is winnable on " +
                         std::to_string(r.won) + " of " + std::to_string(draws) + " draws";
          return result;
        }
      }
      // Counted after the edits. Build makes coils in threes and edits keep their number, so the
      // division by 3 leaves no remainder.
      for (const auto& c : best.Data)
        if (c.Type == CellType::Coil || c.Type == CellType::CoilLocked) ++summary.coils;
      summary.triples = summary.coils / 3;
      level->Stages.push_back(std::move(best));
      result.stages.push_back(summary);
    }
    // The seed and threshold keep their defaults, so this last check uses the same seed in every
    // round, whatever the settings' seed is.
    CheckOptions options;
    options.draws = settings.draws;
    options.nodeBudget = settings.nodeBudget;
    LevelReport report = LevelChecker::Check(*level, &palette, "generated", options);
    // The whole level must pass the checker's own bar and may fall at most 0.03 below the share
    // asked of each stage. With 0.95 and 200 draws, 185 wins (0.925) are enough and 183 (0.915)
    // are not.
    if (report.Passed(options.threshold) && report.Share() >= settings.minShare - 0.03) {
      result.level = std::move(level);
      return result;
    }
    // Kept in case this was the last round. The caller then gets this message, a null level and
    // the stage summaries of the final round.
    result.error = "the level is winnable on " + std::to_string(report.won) + " of " +
                   std::to_string(report.draws) + " draws";
  }
  return result;
}

}  // namespace loom
