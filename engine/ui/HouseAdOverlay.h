#pragma once
// The desktop's house adverts: a full-screen advert (with a countdown and a close button), a
// consent dialog and a banner strip along the bottom, each on its own canvas above every other
// one and kept across scene loads. What they show is the page's
// (HouseAdPage), which the program hands over; the overlay runs them: the countdown, the
// answers, one advert and one dialog at a time.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/services/AdPresenter.h"

namespace engine {

class HouseAdPage;
class HouseAdScreen;
class Node;

class HouseAdOverlay : public AdPresenter {
 public:
  static constexpr int kBannerOrder = 31000;
  static constexpr int kAdvertOrder = 32000;
  static constexpr int kConsentOrder = 32010;
  static constexpr float kBannerHeight = 150;  // reference units

  // Without a page (null) nothing shows: adverts end at once as not watched, consent is
  // declined (each logged as an error).
  explicit HouseAdOverlay(std::shared_ptr<const HouseAdPage> page);

  // An advert already on screen ends as closed early before the new one shows.
  void PresentAdvert(AdKind kind, double seconds, std::function<void(bool watchedToEnd)> onClosed) override;
  void PresentConsent(std::function<void(bool granted)> onDecided) override;
  void SetBannerVisible(bool visible) override;

  // What is on screen (tests and scripts).
  HouseAdScreen* advert() const { return advert_.get(); }
  bool IsShowingAdvert() const;
  bool IsAskingConsent() const;
  bool BannerVisible() const { return static_cast<bool>(banner_); }
  // Answers the consent dialog as its buttons do; false when none is open.
  bool AnswerConsent(bool granted);

 private:
  // Shared with the dialog's buttons, so an answer still lands if the presenter is replaced.
  struct Consent {
    Ref<Node> root;
    std::function<void(bool)> onDecided;
    bool Answer(bool granted);
  };
  std::shared_ptr<const HouseAdPage> page_;
  Ref<HouseAdScreen> advert_;
  std::shared_ptr<Consent> consent_ = std::make_shared<Consent>();
  Ref<Node> banner_;
};

}  // namespace engine
