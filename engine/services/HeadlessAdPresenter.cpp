/*
 * Each request follows the configured outcome: Hold stores the callback for Close or
 * AnswerConsent, and the other outcomes post it to the main-thread queue. Held callbacks run
 * directly inside the closing call, without a pump.
 */
#include "engine/services/HeadlessAdPresenter.h"

#include "engine/services/MainThread.h"

namespace engine {

void HeadlessAdPresenter::PresentAdvert(AdKind kind, double seconds, std::function<void(bool)> onClosed) {
  ++presented_;
  lastKind_ = kind;
  lastSeconds_ = seconds;
  if (advert_ == Advert::Hold) {
    pendingAdvert_ = std::move(onClosed);
    return;
  }
  // Fixed now, so changing the outcome before the next pump does not affect this advert.
  bool watched = advert_ == Advert::WatchToEnd;
  MainThread::Post([cb = std::move(onClosed), watched] {
    if (cb) cb(watched);
  });
}

void HeadlessAdPresenter::PresentConsent(std::function<void(bool)> onDecided) {
  if (consent_ == Consent::Hold) {
    pendingConsent_ = std::move(onDecided);
    return;
  }
  bool granted = consent_ == Consent::Grant;
  MainThread::Post([cb = std::move(onDecided), granted] {
    if (cb) cb(granted);
  });
}

bool HeadlessAdPresenter::Close(bool watchedToEnd) {
  if (!pendingAdvert_) return false;
  // Cleared before the call, so IsShowing() is already false inside the callback and a new advert
  // can be held from there.
  auto cb = std::move(pendingAdvert_);
  pendingAdvert_ = nullptr;
  cb(watchedToEnd);
  return true;
}

bool HeadlessAdPresenter::AnswerConsent(bool granted) {
  if (!pendingConsent_) return false;
  auto cb = std::move(pendingConsent_);
  pendingConsent_ = nullptr;
  cb(granted);
  return true;
}

}  // namespace engine
