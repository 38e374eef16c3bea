/*
 * Answers each request that has a callback with an error response, posted through MainThread
 * rather than called inside Get.
 */
#include "engine/services/OfflineHttp.h"

#include "engine/services/MainThread.h"

namespace engine {

void OfflineHttp::Get(const std::string& url, std::chrono::milliseconds, Callback done) {
  if (!done) return;
  MainThread::Post([url, done = std::move(done)] {
    HttpResponse r;
    r.error = "offline: " + url + " was not requested";
    done(r);
  });
}

}  // namespace engine
