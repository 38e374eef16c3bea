#pragma once
// Boards for the rules tests, one character per cell: '.' empty, '#' wall, 'T' tube, a–h an
// open coil of colour 0–7, A–H a closed one, 0–7 a locked coil of that colour. A picture of a
// model's board uses the same letters, plus ':' flooded, 'M' vacated and '~' unlocking.
#include <string>
#include <vector>

#include "game/leveldata/StageData.h"
#include "game/rules/BoardModel.h"
#include "game/rules/PlayModel.h"

namespace loomtest {

struct RulesBoard {
  loom::StageData stage;
  std::vector<int> colours;  // per cell
};

inline RulesBoard MakeBoard(const std::vector<std::string>& rows) {
  using T = loom::StageData::CellType;
  RulesBoard b;
  b.stage.Height = static_cast<int>(rows.size());
  b.stage.Width = static_cast<int>(rows[0].size());
  for (const std::string& row : rows)
    for (char ch : row) {
      loom::StageData::CellData c;
      int colour = -1;
      if (ch >= 'a' && ch <= 'h') c.Type = T::Coil, c.isActive = true, colour = ch - 'a';
      else if (ch >= 'A' && ch <= 'H') c.Type = T::Coil, colour = ch - 'A';
      else if (ch >= '0' && ch <= '7') c.Type = T::CoilLocked, colour = ch - '0';
      else if (ch == '#') c.Type = T::Wall;
      else if (ch == 'T') c.Type = T::Tube;
      if (colour >= 0) {
        c.Value = colour;
        b.stage.RandomCoils += (b.stage.RandomCoils.empty() ? "" : ", ") + std::to_string(colour);
      }
      b.stage.Data.push_back(c);
      b.colours.push_back(colour);
    }
  return b;
}

inline std::vector<std::string> Picture(const loom::BoardModel& m) {
  using S = loom::CellState;
  std::vector<std::string> rows;
  for (int y = 0; y < m.Height(); ++y) {
    std::string row;
    for (int x = 0; x < m.Width(); ++x) {
      const int c = x + y * m.Width();
      switch (m.State(c)) {
        case S::Empty: row += '.'; break;
        case S::Flooded: row += ':'; break;
        case S::Vacated: row += 'M'; break;
        case S::Wall: row += '#'; break;
        case S::Tube: row += 'T'; break;
        case S::Unlocking: row += '~'; break;
        case S::Locked: row += static_cast<char>('0' + m.Colour(c)); break;
        case S::Coil: row += static_cast<char>((m.IsOpen(c) ? 'a' : 'A') + m.Colour(c)); break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// A model playing `rows` as its first stage.
inline loom::PlayModel Play(const std::vector<std::string>& rows) {
  RulesBoard b = MakeBoard(rows);
  loom::PlayModel m;
  m.StartStage(b.stage, b.colours);
  return m;
}

}  // namespace loomtest
