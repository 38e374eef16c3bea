/*
 * One instance claims the static pointer and subscribes to the advert handler's notices. Each
 * notice goes to Show, which sets the group's alpha to 1 and starts a routine that sets it back to
 * 0.
 */
#include "game/shell/Toast.h"

#include "engine/core/Node.h"
#include "game/core/Singleton.h"
#include "game/services/MyAdHandler.h"

namespace loom {

void Toast::Created() {
  ClaimSingleton(instance, this);
  if (instance == this) notice_ = MyAdHandler::notice.Subscribe([this](std::string_view m, float s) { Show(m, s); });
}

void Toast::Destroyed() {
  // An id of 0 means no subscription, as in an instance that lost the claim.
  if (notice_) MyAdHandler::notice.Unsubscribe(notice_);
  notice_ = 0;
  ReleaseSingleton(instance, this);
}

void Toast::FindParts() {
  if (!_canvasGroup) _canvasGroup = Get<engine::UiGroup>();
  if (!_text) _text = GetBelow<engine::Text>(true);
}

void Toast::Started() {
  FindParts();
  // A message shown before the first frame stays up; otherwise the toast starts unseen.
  if (hideRoutine.IsRunning()) return;
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

void Toast::Show(std::string_view message, float hideDelay) {
  FindParts();
  if (_text) _text->SetText(message);
  if (_canvasGroup) _canvasGroup->SetAlpha(1);
  // Left running, the old countdown would hide the new message early.
  if (hideRoutine.IsRunning()) StopRoutine(hideRoutine);
  hideRoutine = StartRoutine(Hide(hideDelay));
}

bool Toast::IsVisible() const { return _canvasGroup && _canvasGroup->alpha() > 0; }

engine::Routine Toast::Hide(float duration) {
  co_await engine::WaitRealSeconds(duration);
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

}  // namespace loom
