/*
 * Get records the URL, then either posts the scripted answer or queues the request for Respond,
 * which answers in arrival order.
 */
#include "engine/services/FakeHttp.h"

#include "engine/services/MainThread.h"

namespace engine {

void FakeHttp::Get(const std::string& url, std::chrono::milliseconds timeout, Callback done) {
  requested.push_back(url);
  auto it = responses.find(url);
  if (it == responses.end()) {
    pending.push_back({url, timeout, std::move(done)});
    return;
  }
  // The response is copied at this point, so a later SetResponse does not alter an answer already
  // posted.
  if (done) MainThread::Post([done = std::move(done), r = it->second] { done(r); });
}

bool FakeHttp::Respond(HttpResponse response) {
  if (pending.empty()) return false;
  Pending p = std::move(pending.front());
  pending.erase(pending.begin());
  if (p.done) MainThread::Post([done = std::move(p.done), r = std::move(response)] { done(r); });
  return true;
}

}  // namespace engine
