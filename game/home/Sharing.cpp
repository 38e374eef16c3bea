/*
 * Both ways of sharing end in CaptureAndShare, which asks for the next frame as a PNG and, once
 * the capture reports success, hands file, title and text to the share sheet.
 * ShareScreenshotWithText reuses one file name, while Screenshot builds a new one from the clock.
 */
#include "game/home/Sharing.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/store/DataFolder.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Services.h"
#include "game/audio/SFXManager.h"
#include "game/i18n/Localization.h"

namespace loom {

using namespace engine;

void Sharing::Started() { sharing = this; }

void Sharing::Destroyed() {
  // A newer instance may have registered itself by now, so only the one still registered clears
  // the pointer.
  if (sharing == this) sharing = nullptr;
}

std::filesystem::path Sharing::Folder() { return Services::Application().DataPath(); }

std::string Sharing::ShareText(const std::string& link) {
  return Localization::Translate(kShareLine) + "\n" + link + "\n";
}

void Sharing::ShareScreenshotWithText(std::function<void()> beforeCapture,
                                      std::function<void()> afterCapture) {
  SFXManager::PlayCue(SoundType::Click);
  const std::filesystem::path file = Folder() / ScreenshotName;
  std::error_code ec;
  // Removed first, so a failed capture cannot leave the previous picture under this name. With the
  // error_code overload a failed removal does not throw.
  std::filesystem::remove(file, ec);
  if (beforeCapture) beforeCapture();
  CaptureAndShare(file, std::move(afterCapture));
}

std::string Sharing::SavedScreenshotName(const Moment& at) const {
  return at.Format("dd-MM-yyyy_HH-mm-ss") + "_" + ScreenshotName;
}

void Sharing::Screenshot() { CaptureAndShare(Folder() / SavedScreenshotName(Moment::Now()), {}); }

void Sharing::CaptureAndShare(const std::filesystem::path& file, std::function<void()> afterCapture) {
  url = AppConfig::Get().StorePageUrl();
  const std::string text = ShareText(url);
  Graphics::CaptureNextFrame(file, [file, text, afterCapture](bool ok) {
    // Runs before the result is checked, so the caller's panels come back after a failed capture
    // too.
    if (afterCapture) afterCapture();
    if (!ok) {
      Log::Warning("Sharing: the screen could not be saved to " + file.string());
      return;
    }
    Services::ShareSheet().Share({file, AppConfig::Get().productName, text});
  });
}

void Sharing::Clear_SavedScreenShots() { DataFolder::DeleteMatching("", "*.png"); }

}  // namespace loom
