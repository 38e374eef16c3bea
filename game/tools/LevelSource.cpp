/*
 * Turns a designer's text file into generator settings and a picture in one pass over the lines,
 * which moves forward from settings to colours to picture and never back. Settings are converted
 * as they are read, while legend and picture lines are just gathered and handed together to
 * PixelPicture::FromText at the end. The first bad line stops the parse with a message and no
 * result. ParseStageKnobs also works on its own; its messages carry no file or line, so Parse puts
 * those in front.
 */
#include "game/tools/LevelSource.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "engine/core/TextNumber.h"

namespace loom {
namespace {

// The casts matter because std::isspace is undefined for negative char values, which UTF-8 bytes
// can be. The result is a copy, so it outlives the viewed text.
std::string Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// Drops a trailing "# comment" from a settings line.
std::string StripComment(const std::string& line) {
  // The first '#' cuts wherever it stands, so "title: Duck #2" gives the title "Duck".
  auto hash = line.find('#');
  return Trim(hash == std::string::npos ? line : line.substr(0, hash));
}

// Each return assigns first and then yields true through the comma operator. Words are matched in
// lower case only, and an unknown or empty one leaves `out` untouched.
bool Flag(std::string_view v, bool& out) {
  if (v == "yes" || v == "true" || v == "1") return out = true, true;
  if (v == "no" || v == "false" || v == "0") return out = false, true;
  return false;
}

}  // namespace

// Words may come in any order, and a repeated knob takes its last value. Knobs not mentioned keep
// what `k` held on entry. Values are written as they are read, so after a failure `k` may be
// partly filled and should be dropped.
bool LevelSource::ParseStageKnobs(std::string_view text, LevelGenerator::StageKnobs& k,
                                  std::string* error) {
  std::istringstream in{std::string(text)};
  std::string word;
  bool sized = false;
  while (in >> word) {
    auto eq = word.find('=');
    if (eq == std::string::npos) {
      auto x = word.find('x');
      // A word without '=' can only be the size: "5x6" has its 'x' at index 1, giving width 5 and
      // height 6. The test for a missing 'x' must come first, because the two substr calls rely on
      // its position.
      if (x == std::string::npos || !engine::NumberFromText(std::string_view(word).substr(0, x), k.width) ||
          !engine::NumberFromText(std::string_view(word).substr(x + 1), k.height) || k.width < 1 || k.height < 1 ||
          k.width > StageData::kMaxSide || k.height > StageData::kMaxSide) {
        if (error)
          *error = "'" + word + "' is not a grid size such as 5x6 (1x1 to " +
                   std::to_string(StageData::kMaxSide) + "x" + std::to_string(StageData::kMaxSide) + ")";
        return false;
      }
      sized = true;
      continue;
    }
    const std::string key = word.substr(0, eq);
    // A view into `word`, good only until the next word is read. "closed=0.3" splits at index 6
    // into "closed" and "0.3".
    const std::string_view value = std::string_view(word).substr(eq + 1);
    // A knob's number must parse whole and lie in its range (no NaN, no infinity).
    auto read = [&](auto& field) {
      // The field is written before its range is checked, so a refused number can remain in `k`.
      return engine::NumberFromText(value, field) &&
             LevelGenerator::InRange(key, static_cast<double>(field));
    };
    bool ok = false;
    // A new knob needs a branch here, its name in the message below, and a range that InRange
    // accepts under the same key.
    if (key == "closed") ok = read(k.closed);
    else if (key == "target") ok = read(k.target);
    else if (key == "locked") ok = read(k.locked);
    else if (key == "walls") ok = read(k.walls);
    else if (key == "tubes") ok = read(k.tubes);
    else if (key == "empty") ok = read(k.empty);
    else {
      if (error) *error = "'" + word + "' is not a stage knob (closed, locked, walls, tubes, empty, target)";
      return false;
    }
    if (!ok) {
      if (error) *error = LevelGenerator::Refusal(key, "'" + std::string(value) + "'");
      return false;
    }
  }
  // Checked after the loop because the size may follow the knobs.
  if (!sized) {
    if (error) *error = "a stage needs a grid size such as 5x6";
    return false;
  }
  return true;
}

std::optional<LevelSource> LevelSource::Parse(std::string_view text, std::string_view name,
                                              std::string* error, bool requireStages) {
  LevelSource src;
  std::vector<std::string> legend, grid;
  enum class Section { Settings, Colors, Picture } section = Section::Settings;
  // Every line counts, blank ones and comments too, so the numbers in messages match a text
  // editor's.
  int lineNo = 0, firstGridLine = 0;
  // Returns an empty result so that callers can report and leave in one statement. It reads lineNo
  // by reference and so names the line being parsed when it is called.
  auto fail = [&](const std::string& what) -> std::optional<LevelSource> {
    if (error) *error = std::string(name) + ":" + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  std::istringstream in{std::string(text)};
  std::string raw;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = Trim(raw);
    // This test precedes those for comments and headings, so a picture row may begin with '#' and
    // no later line can leave the section. Rows are trimmed, so indentation does not become
    // pixels.
    if (section == Section::Picture) {
      if (line.empty()) continue;
      if (grid.empty()) firstGridLine = lineNo;
      grid.push_back(line);
      continue;
    }
    // This holds among the colours too, so a legend line cannot define '#' as its character.
    if (line.empty() || line.front() == '#') continue;
    if (line == "colors:") {
      section = Section::Colors;
      continue;
    }
    if (line == "picture:") {
      section = Section::Picture;
      continue;
    }
    if (section == Section::Colors) {
      // "<char> <#hex> [palette name] [# comment]": keep the first three words.
      std::istringstream ws(line);
      std::string keyChar, hex, item;
      ws >> keyChar >> hex >> item;
      // StripComment cannot serve here, since it would cut at the '#' of the hex colour. "r
      // #d7262e red # warm" becomes "r #d7262e red", and in ". #f4efe1 # paper" the third word
      // starts with '#' and is dropped.
      line = keyChar + " " + hex + (item.empty() || item.front() == '#' ? "" : " " + item);
      legend.push_back(line);
      continue;
    }
    // The split is at the first colon, so "title: Part 2: Dusk" keeps "Part 2: Dusk" whole.
    auto colon = line.find(':');
    if (colon == std::string::npos) return fail("expected 'key: value'");
    std::string key = Trim(line.substr(0, colon));
    std::string value = StripComment(line.substr(colon + 1));
    if (key == "title") {
      src.title = value;
    } else if (key == "slices") {
      // Numbers are appended, so several slices lines add up to one list.
      std::istringstream vs(value);
      std::string w;
      while (vs >> w) {
        int n = 0;
        if (!engine::NumberFromText(w, n) || !LevelGenerator::InRange("slices", n))
          return fail(LevelGenerator::Refusal("slices", "'" + w + "'"));
        src.settings.slices.push_back(n);
      }
    } else if (key == "stage") {
      // A fresh set for each line, so knobs of one stage do not carry over to the next. Stages are
      // numbered by the order of their lines.
      LevelGenerator::StageKnobs k;
      std::string why;
      if (!ParseStageKnobs(value, k, &why)) return fail(why);
      src.settings.stages.push_back(k);
    } else if (key == "seed") {
      if (!engine::NumberFromText(value, src.settings.seed)) return fail("'" + value + "' is not a seed (a whole number from 0 to 18446744073709551615)");
    } else if (key == "disable-random") {
      if (!Flag(value, src.settings.disableRandom)) return fail("disable-random takes yes or no");
    } else if (key == "hide-ui") {
      if (!Flag(value, src.settings.hideUI)) return fail("hide-ui takes yes or no");
    } else if (key == "symmetric") {
      if (!Flag(value, src.settings.symmetric)) return fail("symmetric takes yes or no");
    } else if (key == "candidates") {
      if (!engine::NumberFromText(value, src.settings.candidates) ||
          !LevelGenerator::InRange(key, src.settings.candidates))
        return fail(LevelGenerator::Refusal(key, "'" + value + "'"));
    } else if (key == "min-share") {
      if (!engine::NumberFromText(value, src.settings.minShare) ||
          !LevelGenerator::InRange(key, src.settings.minShare))
        return fail(LevelGenerator::Refusal(key, "'" + value + "'"));
    } else if (key.rfind("edit", 0) == 0) {
      // "edit 1: 3,4 open" / "edit: 2,0 wall 1 left" / "edit 0: 5,1 tube 4 down"
      std::string stageText = Trim(key.substr(4));
      // "edit 1" leaves "1" after the four letters. A bare "edit" leaves nothing, and the stage
      // keeps the default of CellEdit.
      LevelGenerator::CellEdit e;
      if (!stageText.empty() && !engine::NumberFromText(stageText, e.stage)) return fail("'" + key + "' needs a stage number");
      std::istringstream vs(value);
      std::string at, kind, extra;
      vs >> at >> kind;
      auto comma = at.find(',');
      // A missing cell word is empty, has no comma and is refused here too. Whether the cell lies
      // inside its stage is not checked at this point.
      if (comma == std::string::npos || !engine::NumberFromText(std::string_view(at).substr(0, comma), e.x) ||
          !engine::NumberFromText(std::string_view(at).substr(comma + 1), e.y))
        return fail("'" + at + "' is not a cell such as 3,4");
      using Kind = LevelGenerator::CellEdit::Kind;
      static const std::pair<const char*, Kind> kinds[] = {
          {"open", Kind::Open},   {"closed", Kind::Closed}, {"locked", Kind::Locked},
          {"coil", Kind::Coil},   {"empty", Kind::Empty},   {"wall", Kind::Wall},
          {"tube", Kind::Tube}};
      bool known = false;
      for (auto& [word, k] : kinds)
        if (kind == word) e.kind = k, known = true;
      if (!known) return fail("'" + kind + "' is not an edit (open, closed, locked, coil, empty, wall, tube)");
      // Number and direction may come in either order, and a repeated one replaces the earlier.
      // "wall 1 left" gives value 1 and direction 3, "tube 4 down" value 4 and direction 1. The
      // position in `dirs` is the stored direction, so the order of that list must not change.
      // Extras are not matched against the kind.
      while (vs >> extra) {
        static const char* dirs[] = {"up", "down", "right", "left"};
        bool isDir = false;
        for (int d = 0; d < 4; ++d)
          if (extra == dirs[d]) e.direction = d, isDir = true;
        if (!isDir && !engine::NumberFromText(extra, e.value)) return fail("'" + extra + "' is not a number or a direction");
      }
      src.settings.edits.push_back(e);
    } else if (key.rfind("tutorial", 0) == 0) {
      // "tutorial 1: text" (stage 1) or "tutorial: text" (stage 0). The text keeps any '#'.
      std::string stageText = Trim(key.substr(8));
      int stage = 0;
      if (!stageText.empty() && !engine::NumberFromText(stageText, stage)) return fail("'" + key + "' needs a stage number");
      // A later line for the same stage replaces the earlier text.
      src.settings.tutorials[stage] = Trim(line.substr(colon + 1));
    } else {
      return fail("unknown setting '" + key + "'");
    }
  }
  if (requireStages && src.settings.stages.empty()) return fail("no 'stage:' line");
  std::string why;
  // FromText gets the name and the first row's line number, and its message is passed on as it
  // comes. Going through `fail` would add the number of the file's last line instead.
  auto picture = PixelPicture::FromText(legend, grid, name, firstGridLine, &why);
  if (!picture) {
    if (error) *error = why;
    return std::nullopt;
  }
  src.picture = std::move(*picture);
  return src;
}

}  // namespace loom
