#pragma once
// Colour symbols: each palette colour has its own simple shape, drawn dark on a light token, so
// a player who cannot tell two colours apart tells their shapes apart. Shapes are told apart by
// their outline alone (no colour, no shade), so they survive greyscale and colour-blind sight.
//
// ColourSymbolMark is the token on a piece: a flat sprite lying on the piece's top that shows
// while the "Colour symbols" setting is on and follows the setting live.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteDisplay;
}

namespace loom {

enum class SymbolShape {
  Ring, HollowSquare, Star, Diamond, Dot, TwoDots, Heart, HollowHeart, Bowtie, Cross,
  HollowDiamond, Hourglass, Crescent, Drop, ChevronUp, ThreeDots, HollowTriangle, Plus,
  ChevronDown, TriangleUp, HalfDisc, Bullseye, Equals, Square, VerticalBar, HorizontalBar,
  FourDots, Tee, Corner,
};

class ColourSymbols {
 public:
  ColourSymbols() = delete;

  static constexpr int kShapeCount = static_cast<int>(SymbolShape::Corner) + 1;
  // The token's ink and face: the same for every colour, so only the shape carries meaning.
  static constexpr std::uint32_t kInk = 0x2A2431, kFace = 0xFFFAF0;

  // The shape of palette item `item` (items beyond the table repeat it from the start).
  static SymbolShape ShapeOf(int item);
  static std::string_view Name(SymbolShape shape);
  // The token as a picture `size` pixels square: face, rim and the shape in ink. `ring`, when
  // its alpha is above 0, draws a band of that colour around the token (the hint's badges).
  static engine::RgbaImage Draw(SymbolShape shape, int size, engine::Color ring = {0, 0, 0, 0});
  // The shape alone: 1 inside, 0 outside, `size` pixels square over the token's ink area.
  static std::vector<float> Coverage(SymbolShape shape, int size);
  // The token's sprite for palette item `item` (null below 0), built once per shape and kept;
  // `unitsAcross` is its width in world units.
  static engine::SpritePtr Sprite(int item, float unitsAcross = kTokenUnits);
  static constexpr float kTokenUnits = 0.46f;
  // The setting's icon: a triangle, a dot and a square in white, for a round button.
  static engine::SpritePtr SettingIcon();

  // The palette item a colour word names ("red", "sky"; any case), from the palette's
  // material ids ("coil.open.red"); -1 when none does.
  static int ItemNamed(std::string_view word);
};

// The token on a piece. Create it under the piece's node; `item` chooses the shape.
class ColourSymbolMark : public engine::Component {
 public:
  // A token in a tree that was never shown gets no destroy hook: it lets go of the setting's
  // announcement when it is deleted.
  ~ColourSymbolMark() override;

  // A token node `name` lying flat (facing up) at `height` above `parent`'s origin,
  // `unitsAcross` wide.
  static ColourSymbolMark* Create(engine::Node* parent, const std::string& name, float height,
                                  float unitsAcross = ColourSymbols::kTokenUnits);

  void SetItem(int item);
  int item() const { return item_; }
  // Whether the token is drawn now (the setting is on and the piece has a colour).
  bool shown() const;

 protected:
  void Created() override;

 private:
  void Follow();
  void Refresh(bool setting);
  engine::SpriteDisplay* display() const;

  int item_ = -1;
  float units_ = ColourSymbols::kTokenUnits;
  engine::Event<bool>::Id subscription_ = 0;
};

}  // namespace loom
