/*
 * Initialize queues its callback, then completes at once, hands over to the consent step or waits.
 * Show refuses, reports or holds, depending on the scripted flags, and Finish releases what was
 * held.
 */
#include "engine/services/FakeAds.h"

namespace engine {

void FakeAds::Initialize(std::function<void()> onComplete) {
  ++initializeCalls;
  if (onComplete) waiters_.push_back(std::move(onComplete));
  if (initialized) return CompleteInitialize();
  if (consentStep) {
    ConsentPrompt prompt;
    prompt.needsDecision = needsConsentDecision;
    prompt.proceed = [this] { CompleteInitialize(); };
    prompt.showDialog = [this] {
      consentDialogShown = true;
      CompleteInitialize();
    };
    consentStep(prompt);
    return;
  }
  if (!holdInitialize) CompleteInitialize();
}

void FakeAds::CompleteInitialize() {
  initialized = true;
  // Moved out before the loop: a callback may call Initialize again, which would otherwise grow
  // the vector being walked.
  auto waiters = std::move(waiters_);
  waiters_.clear();
  for (auto& w : waiters) w();
}

void FakeAds::Show(AdKind kind, Completion onClosed) {
  if (!ready[Index(kind)]) {
    refused.push_back(kind);
    if (onClosed) onClosed(false);
    return;
  }
  shown.push_back(kind);
  if (consumeOnShow) ready[Index(kind)] = false;
  // Kinds that are not rewarded report true at once, whatever rewardedResult says.
  if (!IsRewarded(kind)) {
    if (onClosed) onClosed(true);
    return;
  }
  if (rewardedResult) {
    if (onClosed) onClosed(*rewardedResult);
  } else {
    held_ = std::move(onClosed);
  }
}

bool FakeAds::Finish(bool result) {
  if (!held_) return false;
  // Emptied before the call, so the callback can show another advert that is held in turn.
  auto cb = std::move(held_);
  held_ = nullptr;
  cb(result);
  return true;
}

}  // namespace engine
