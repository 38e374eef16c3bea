#pragma once
// Turns a source picture into what a level asset stores: the palette (each channel rounded to
// tenths, so near colours merge) and one palette index per pixel, rows from the top. The
// rounding is PixelPicture's, the same code levelgen --round-tenths runs. A picture a level
// cannot hold (not 32 pixels wide, too many rows or colours) is refused with a message naming
// it. Five seconds after an import ("createTexture") the preview shows the palette colours
// written back at their pixels.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace loom {

class ImageData : public engine::Component {
 public:
  engine::TexturePtr texture;       // the source picture
  engine::Ref<engine::Image> Icon;  // the preview
  int Width = 0;
  int Height = 0;
  std::vector<engine::Color> Colors;
  std::vector<std::uint8_t> Data;
  // Most colours an imported picture may have: one palette item each (set by the scene).
  int maxColors = 256;

  // Why the last import was refused ("" when it was taken); names the picture.
  std::string error;
  // Called after every import and preview, taken or refused.
  std::function<void()> changed;

  // Imports `picture`; `name` names it in messages (its file name).
  void OnclickTexture(engine::TexturePtr picture, const std::string& name);
  // Reads a PNG and imports it; a file that is not a readable PNG is refused.
  void Import(const std::string& file);
  void GettingColors();
  void createTexture();
  bool previewShown() const { return previewShown_; }
  const std::string& pictureName() const { return name_; }

  bool CallOperation(std::string_view name) override;

 private:
  void Refuse(std::string reason);
  std::string name_;
  bool previewShown_ = false;
};

}  // namespace loom
