#pragma once
// Sharing the finished picture: the screen is saved as one PNG in the data folder (replaced on
// every share) and handed to the share sheet with our line and the store page link. Saved
// screenshots carry the local time in their names and stay until they are cleared.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/Moment.h"

namespace loom {

class Sharing : public engine::Component {
 public:
  // Ours, never built from outside input.
  std::string ScreenshotName = "screenshot.png";
  std::string url;
  static inline Sharing* sharing = nullptr;
  static constexpr const char* kShareLine =
      "I sewed this picture thread by thread in Loomlight. Come and weave one too!";

  // Captures the next drawn frame; `beforeCapture` and `afterCapture` let the caller clear
  // the picture of its panels for that frame.
  void ShareScreenshotWithText(std::function<void()> beforeCapture = {},
                               std::function<void()> afterCapture = {});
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
  void CaptureAndShare(const std::filesystem::path& file, std::function<void()> afterCapture);
};

}  // namespace loom
