#pragma once
// Sharing the finished picture: once a level is won it is drawn from the level's data on a card
// with our line (ShareCard); otherwise the screen is captured. Either is saved as one PNG in the
// data folder (replaced on every share) and handed to the share sheet with our line and the
// store page link; on the desktop a toast names the file. Saved screenshots carry the local
// time in their names and stay until they are cleared.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/Moment.h"

namespace loom {

class LevelAssets;

class Sharing : public engine::Component {
 public:
  // Ours, never built from outside input.
  std::string ScreenshotName = "screenshot.png";
  std::string url;
  static inline Sharing* sharing = nullptr;
  static constexpr const char* kShareLine =
      "I sewed this picture thread by thread in Loomlight. Come and weave one too!";
  // The desktop's word on where the picture went ({0}: the file).
  static constexpr const char* kSavedLine = "Picture saved to {0}";

  // With a won level in play, shares its finished picture at once; the screen is left alone,
  // so `beforeCapture` and `afterCapture` are not called. Otherwise captures the next drawn
  // frame, with `beforeCapture` and `afterCapture` around it to clear panels off that frame.
  void ShareScreenshotWithText(std::function<void()> beforeCapture = {},
                               std::function<void()> afterCapture = {});
  // Shares `level`'s finished picture on its card, as a won level's share does (the gallery).
  void ShareLevelPicture(const LevelAssets& level);
  // Saves the next drawn frame under SavedScreenshotName(now) and shares it the same way.
  void Screenshot();
  // "dd-MM-yyyy_HH-mm-ss_" + ScreenshotName: dashes, since colons are not valid in every file
  // system's names.
  std::string SavedScreenshotName(const engine::Moment& at) const;
  // Deletes the PNG files directly in the data folder, none in its sub-folders.
  static void Clear_SavedScreenShots();
  static std::filesystem::path Folder();
  // Our line (translated), then the store link.
  static std::string ShareText(const std::string& url);

 protected:
  void Started() override;
  void Destroyed() override;

 private:
  // The click, and the shared picture's path with last share's file gone.
  std::filesystem::path StartShare();
  void ShareCardOf(const LevelAssets& level, const std::filesystem::path& file);
  void CaptureAndShare(const std::filesystem::path& file, std::function<void()> afterCapture);
  // Hands a saved picture to the share sheet; false (logged) when it was not saved.
  static void ShareFile(const std::filesystem::path& file, bool saved, const std::string& text);
};

}  // namespace loom
