/*
 * Both steps go through one helper, which posts a failed result to the main-thread queue, so the
 * callback runs after the call has returned. An empty callback posts nothing.
 */
#include "engine/services/DesktopReview.h"

#include "engine/services/MainThread.h"

namespace engine {
namespace {

void Fail(Review::Callback done) {
  if (!done) return;
  MainThread::Post([done = std::move(done)] {
    done({false, DesktopReview::kUnavailable, "in-app review is not available on the desktop"});
  });
}

}  // namespace

void DesktopReview::Prepare(Callback done) { Fail(std::move(done)); }

void DesktopReview::Ask(Callback done) { Fail(std::move(done)); }

}  // namespace engine
