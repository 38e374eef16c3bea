#pragma once
// Puts the desktop's house adverts on screen. The UI layer provides the real one (a
// full-screen overlay with a countdown and a close button, a banner strip, a consent dialog);
// HeadlessAdPresenter stands in where nothing is drawn.
#include <functional>

#include "engine/services/AdKind.h"

namespace engine {

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Shows a full-screen advert lasting `seconds`; calls `onClosed` once, on the main thread,
  // with true when it ran to the end and false when the player closed it early.
  virtual void PresentAdvert(AdKind kind, double seconds, std::function<void(bool watchedToEnd)> onClosed) = 0;
  // Asks for data-protection consent; calls `onDecided` once with the answer.
  virtual void PresentConsent(std::function<void(bool granted)> onDecided) = 0;
  virtual void SetBannerVisible(bool visible) = 0;
};

}  // namespace engine
