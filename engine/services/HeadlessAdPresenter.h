#pragma once
// An AdPresenter that draws nothing: adverts and the consent dialog end as configured, on the
// next main-thread pump, or stay open until the test closes them (Hold).
#include <functional>

#include "engine/services/AdPresenter.h"

namespace engine {

class HeadlessAdPresenter : public AdPresenter {
 public:
  enum class Advert { WatchToEnd, CloseEarly, Hold };
  enum class Consent { Grant, Refuse, Hold };

  explicit HeadlessAdPresenter(Advert advert = Advert::WatchToEnd, Consent consent = Consent::Grant)
      : advert_(advert), consent_(consent) {}

  void PresentAdvert(AdKind kind, double seconds, std::function<void(bool)> onClosed) override;
  void PresentConsent(std::function<void(bool)> onDecided) override;
  void SetBannerVisible(bool visible) override { banner_ = visible; }

  void SetAdvertOutcome(Advert advert) { advert_ = advert; }
  void SetConsentOutcome(Consent consent) { consent_ = consent; }

  // A held advert is on screen.
  bool IsShowing() const { return static_cast<bool>(pendingAdvert_); }
  // Ends the held advert; false when none is open.
  bool Close(bool watchedToEnd);
  bool IsAskingConsent() const { return static_cast<bool>(pendingConsent_); }
  bool AnswerConsent(bool granted);

  int AdvertsPresented() const { return presented_; }
  AdKind LastKind() const { return lastKind_; }
  double LastSeconds() const { return lastSeconds_; }
  bool BannerVisible() const { return banner_; }

 private:
  Advert advert_;
  Consent consent_;
  std::function<void(bool)> pendingAdvert_;
  std::function<void(bool)> pendingConsent_;
  int presented_ = 0;
  AdKind lastKind_ = AdKind::Interstitial;
  double lastSeconds_ = 0;
  bool banner_ = false;
};

}  // namespace engine
