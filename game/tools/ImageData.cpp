/*
 * Takes a picture through import, validation and a delayed preview. Import loads a file and hands
 * it to OnclickTexture, which clears the previous result before GettingColors checks the new one.
 * That step either fills Colors and Data and schedules createTexture, or ends in Refuse. Both ends
 * call changed, so a listener reads the outcome from error.
 */
#include "game/tools/ImageData.h"

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/routine/DelayedCalls.h"
#include "engine/routine/Routine.h"
#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PixelPicture.h"

namespace loom {

// Makes createTexture callable by the same string that CallLater and CancelCalls use here; other
// names go to the base class.
bool ImageData::CallOperation(std::string_view name) {
  static constexpr engine::Operation<ImageData> ops[] = {{"createTexture", &ImageData::createTexture}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

// The stored error also makes createTexture return early until another import clears it.
void ImageData::Refuse(std::string reason) {
  error = name_ + ": " + reason;
  engine::Log::Error(error);
  if (changed) changed();
}

void ImageData::Import(const std::string& file) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing, so a missing
  // file and an unreadable one get different messages.
  const bool present = std::filesystem::is_regular_file(file, ec);
  auto image = present ? engine::Png::Load(file) : std::nullopt;
  if (!image) {
    texture.reset();
    name_ = file;
    // A preview still pending from the previous import must not fire after this failure.
    CancelCalls("createTexture");
    Width = Height = 0;
    Colors.clear();
    Data.clear();
    previewShown_ = false;
    if (Icon) Icon->ClearSprite();
    return Refuse(present ? "not a readable PNG picture" : "no such picture file");
  }
  OnclickTexture(engine::Texture::FromImage(std::move(*image), file), file);
}

// A null picture is accepted here: the size becomes 0 x 0 and GettingColors refuses it.
void ImageData::OnclickTexture(engine::TexturePtr picture, const std::string& name) {
  texture = std::move(picture);
  name_ = name;
  error.clear();
  previewShown_ = false;
  CancelCalls("createTexture");
  Width = texture ? texture->width() : 0;
  Height = texture ? texture->height() : 0;
  Data.assign(static_cast<std::size_t>(Width) * Height, 0);
  Colors.clear();
  if (Icon) Icon->ClearSprite();
  GettingColors();
}

void ImageData::GettingColors() {
  std::string why;
  auto picture = texture ? PixelPicture::FromImage(texture->image(), /*roundTenths=*/true, &why)
                         : std::nullopt;
  // Every check comes before Colors and Data are filled, so a refused picture leaves the palette
  // empty.
  if (!picture) return Refuse(why.empty() ? "no picture" : why);
  if (Width != LevelAssets::kRowWidth)
    return Refuse("the picture is " + std::to_string(Width) + " pixels wide; a level's picture is " +
                  std::to_string(LevelAssets::kRowWidth));
  if (Height > LevelAssets::kMaxRows)
    return Refuse("the picture has " + std::to_string(Height) + " rows; a level holds at most " +
                  std::to_string(LevelAssets::kMaxRows));
  if (static_cast<int>(picture->colors.size()) > maxColors)
    return Refuse("the picture has " + std::to_string(picture->colors.size()) +
                  " colours after rounding; a level holds at most " + std::to_string(maxColors) +
                  " (one palette item each)");
  Colors = std::move(picture->colors);
  Data = std::move(picture->data);
  engine::Log::Info(name_ + ": " + std::to_string(Width) + " x " + std::to_string(Height) + ", " +
                    std::to_string(Colors.size()) + " colours");
  CallLater("createTexture", 5);
  if (changed) changed();
}

void ImageData::createTexture() {
  // After a refusal the size may be positive while Colors is empty, so the error test stops pixel
  // indices from pointing into an empty palette.
  if (!error.empty() || Width <= 0 || Height <= 0) return;
  PixelPicture picture;
  picture.width = Width;
  picture.height = Height;
  picture.colors = Colors;
  picture.data = Data;
  auto preview = engine::Texture::FromImage(picture.ToImage(), "ImageData preview");
  // Nearest filtering keeps the enlarged pixels hard-edged instead of blending neighbours.
  preview->SetFilter(engine::TextureFilter::Nearest);
  if (Icon) Icon->SetSprite(engine::Sprite::Create(preview, 1, {0.5f, 0.5f}));
  previewShown_ = true;
  if (changed) changed();
}

}  // namespace loom
