/*
 * Makes a PNG either from a won level's data or from the next drawn frame; both ways end in
 * ShareFile, which hands it over or logs that it was not saved. The card path runs straight
 * through, while the capture path finishes in a callback. Each first reads the store link into
 * `url` and builds its text from that.
 */
#include "game/home/Sharing.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/store/DataFolder.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Services.h"
#include "game/audio/SFXManager.h"
#include "game/home/ShareCard.h"
#include "game/i18n/Languages.h"
#include "game/i18n/Localization.h"
#include "game/level/GameController.h"
#include "game/shell/GenericUI.h"

namespace loom {

using namespace engine;

void Sharing::Started() { sharing = this; }

void Sharing::Destroyed() {
  // A newer instance may have taken the pointer by now, and then it must stay.
  if (sharing == this) sharing = nullptr;
}

std::filesystem::path Sharing::Folder() { return Services::Application().DataPath(); }

std::string Sharing::ShareText(const std::string& link) {
  return Localization::Translate(kShareLine) + "\n" + link + "\n";
}

void Sharing::ShareScreenshotWithText(std::function<void()> beforeCapture,
                                      std::function<void()> afterCapture) {
  const std::filesystem::path file = StartShare();
  GameController* game = GameController::instance;
  if (game && game->completed && game->levelAssets) {
    // The board on screen is the empty last stage by now; the picture comes from the level.
    ShareCardOf(*game->levelAssets, file);
    return;
  }
  // Runs before the capture is asked for, so panels it hides are off the frame; `afterCapture`
  // waits for the callback.
  if (beforeCapture) beforeCapture();
  CaptureAndShare(file, std::move(afterCapture));
}

std::filesystem::path Sharing::StartShare() {
  SFXManager::PlayCue(SoundType::Click);
  const std::filesystem::path file = Folder() / ScreenshotName;
  // The error code form does not throw, so a missing file on the first share does no harm. With
  // the old file gone, a failed save cannot leave the last picture in its place.
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return file;
}

void Sharing::ShareLevelPicture(const LevelAssets& level) {
  const std::filesystem::path file = StartShare();
  ShareCardOf(level, file);
}

void Sharing::ShareCardOf(const LevelAssets& level, const std::filesystem::path& file) {
  url = AppConfig::Get().StorePageUrl();
  const RgbaImage card = ShareCard::Compose(level, Localization::Translate(kShareLine),
                                            AppConfig::Get().productName,
                                            LanguageTag(Localization::CurrentLanguage()));
  ShareFile(file, Png::Save(card, file), ShareText(url));
}

void Sharing::ShareFile(const std::filesystem::path& file, bool saved, const std::string& text) {
  if (!saved) {
    Log::Warning("Sharing: the picture could not be saved to " + file.string());
    return;
  }
  Services::ShareSheet().Share({file, AppConfig::Get().productName, text});
  // A phone's share sheet shows itself; the desktop's only fills the clipboard, so say where
  // the picture is.
  if (dynamic_cast<DesktopShareSheet*>(&Services::ShareSheet()))
    GenericUI::showToast(Localization::Translate(kSavedLine, {file.string()}));
}

std::string Sharing::SavedScreenshotName(const Moment& at) const {
  return at.Format("dd-MM-yyyy_HH-mm-ss") + "_" + ScreenshotName;
}

void Sharing::Screenshot() { CaptureAndShare(Folder() / SavedScreenshotName(Moment::Now()), {}); }

void Sharing::CaptureAndShare(const std::filesystem::path& file, std::function<void()> afterCapture) {
  url = AppConfig::Get().StorePageUrl();
  const std::string text = ShareText(url);
  // Holds copies and no `this`, so it works even if this component is gone by then. `afterCapture`
  // runs before the result is looked at, so the caller can put its panels back after a failed
  // capture too.
  Graphics::CaptureNextFrame(file, [file, text, afterCapture](bool ok) {
    if (afterCapture) afterCapture();
    ShareFile(file, ok, text);
  });
}

// The pattern also matches the file of the last ordinary share, not just the ones with a time in
// their names.
void Sharing::Clear_SavedScreenShots() { DataFolder::DeleteMatching("", "*.png"); }

}  // namespace loom
