#pragma once
// Sprites drawn in code for UI chrome (panels, pills, badges, rings, glows), made once per look
// and cached. Rounded rectangles carry a nine-slice border, so one small texture draws a panel
// of any size with crisp round corners: use them with Image::Mode::NineSlice.
//
// Painting ahead: Record() lists every shape this run painted, and PaintAhead(record) paints
// such a list before it is asked for (on a worker thread; in a browser, where there are none,
// in the frames' spare time), so a scene built later finds its shapes ready instead of painting
// them in the frame that loads it. The front end keeps the record in the data folder.
#include <string>
#include <string_view>

#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"

namespace engine {

class UiShapes {
 public:
  // Corners of `radius` pixels (= reference units at border scale 1).
  static SpritePtr RoundedRect(float radius, const ShapeStyle& style = {});
  static SpritePtr Circle(int diameter, const ShapeStyle& style = {});
  static SpritePtr Ring(int diameter, float thickness, const ShapeStyle& style = {});
  // A soft round light.
  static SpritePtr Glow(Color color = Color::White(), float hardness = 0.2f);
  // The soft shadow under a rounded panel (nine-sliced like RoundedRect, blur included).
  static SpritePtr SoftShadow(float radius, float blur, Color color = {0, 0, 0, 0.45f});

  // The shapes painted in this run, one a line, oldest first, then those of the record painted
  // ahead that this run did not use.
  static std::string Record();
  // Starts painting the shapes of a record. A line that does not parse is skipped with a
  // warning naming `source` and the line. Returns the number of shapes it will paint.
  static int PaintAhead(std::string_view record, std::string_view source);
  // Waits for the painting ahead to end (tests, and before the process quits).
  static void FinishPaintingAhead();
  // Forgets the cache and the record (after finishing what is being painted ahead).
  static void Clear();
};

}  // namespace engine
