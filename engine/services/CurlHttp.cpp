/*
 * Runs HTTP GETs without blocking the caller. Get queues a Request under the mutex, starts the
 * worker thread on first use and wakes it. Run takes the queue, hands each request to Start,
 * drives the transfers through one curl multi handle and lets Finish turn each ended one into an
 * HttpResponse. Answers, early failures included, reach the callback through MainThread::Post. The
 * queue is shared between threads under the mutex, while the map of active transfers belongs to
 * the worker alone.
 */
#include "engine/services/CurlHttp.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/services/MainThread.h"

#ifndef LOOM_VERSION
#define LOOM_VERSION "0.0.0"
#endif

namespace engine {
namespace {

// Curl keeps raw pointers to this object and its error buffer during the transfer, so it lives
// behind a unique_ptr: moving ownership from queue to map leaves its address unchanged.
struct Request {
  std::string url;
  long timeoutMs = 0;
  Http::Callback done;
  std::string body;
  char error[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Request*>(user);
  size_t n = size * count;
  // Checked before appending: 8 << 20 is 8388608 bytes, so a body of exactly that size passes and
  // one byte more fails.
  if (r->body.size() + n > CurlHttp::kMaxBody) {
    r->tooLarge = true;
    return 0;  // makes curl fail the transfer
  }
  r->body.append(data, n);
  return n;
}

// Loopback never goes through a proxy, whatever the environment says.
std::string NoProxyList() {
  const char* env = std::getenv("no_proxy");
  if (!env || !*env) env = std::getenv("NO_PROXY");
  std::string list = env ? env : "";
  // Curl reads * as a wildcard only when it stands alone, so appending the loopback names would
  // break it.
  if (list == "*") return list;
  if (!list.empty()) list += ",";
  return list + "localhost,127.0.0.1,::1";
}

void Deliver(Http::Callback done, HttpResponse response) {
  if (!done) return;
  MainThread::Post([done = std::move(done), response = std::move(response)] { done(response); });
}

}  // namespace

struct CurlHttp::Impl {
  std::mutex mutex;
  std::vector<std::unique_ptr<Request>> incoming;
  CURLM* multi = nullptr;
  std::thread worker;
  std::atomic<bool> stop{false};
  std::string userAgent = AppIdentity::Get().name + "/" + LOOM_VERSION;
  std::string noProxy = NoProxyList();

  void Start(std::unique_ptr<Request> r, std::map<CURL*, std::unique_ptr<Request>>& active) {
    CURL* easy = curl_easy_init();
    if (!easy) {
      Deliver(std::move(r->done), {false, 0, "", "GET " + r->url + ": cannot create a request"});
      return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, r->url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r->timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, r->timeoutMs);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->error);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      Deliver(std::move(r->done), {false, 0, "", "GET " + r->url + ": cannot start the request"});
      return;
    }
    active.emplace(easy, std::move(r));
  }

  void Finish(CURL* easy, CURLcode result, std::map<CURL*, std::unique_ptr<Request>>& active) {
    auto it = active.find(easy);
    curl_multi_remove_handle(multi, easy);
    if (it == active.end()) {
      curl_easy_cleanup(easy);
      return;
    }
    Request& r = *it->second;
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // To curl a 404 is a completed transfer: ok stays false, but the body is kept beside the error
    // HTTP 404.
    if (result == CURLE_OK) {
      response.ok = status >= 200 && status < 300;
      response.body = std::move(r.body);
      if (!response.ok) response.error = "HTTP " + std::to_string(status);
    } else {
      std::string detail = r.error[0] ? r.error : curl_easy_strerror(result);
      if (r.tooLarge) detail = "the answer is larger than " + std::to_string(kMaxBody >> 20) + " MiB";
      else if (result == CURLE_OPERATION_TIMEDOUT)
        detail = "no answer within " + std::to_string(r.timeoutMs) + " ms (" + detail + ")";
      response.error = "GET " + r.url + ": " + detail;
    }
    curl_easy_cleanup(easy);
    Deliver(std::move(r.done), std::move(response));
    active.erase(it);
  }

  void Run() {
    std::map<CURL*, std::unique_ptr<Request>> active;
    while (!stop.load()) {
      std::vector<std::unique_ptr<Request>> fresh;
      {
        std::lock_guard lock(mutex);
        fresh.swap(incoming);
      }
      for (auto& r : fresh) Start(std::move(r), active);
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      // The result is passed by value because msg is no longer valid once Finish removes the
      // handle.
      while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result, active);
      if (stop.load()) break;
      // Sleeps until socket activity, a curl timer, a wakeup or one second. A wakeup sent before
      // the poll begins makes it return at once, so a request queued just after the swap is not
      // left waiting.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: requests still in flight are dropped without an answer.
    for (auto& [easy, r] : active) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
  }
};

CurlHttp::CurlHttp() : impl_(std::make_unique<Impl>()) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->multi = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  // The worker uses the multi handle until Run returns, so the flag and the wakeup come first,
  // then the join, and only then the cleanup.
  impl_->stop = true;
  if (impl_->multi) curl_multi_wakeup(impl_->multi);
  if (impl_->worker.joinable()) impl_->worker.join();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void CurlHttp::Get(const std::string& url, std::chrono::milliseconds timeout, Callback done) {
  auto r = std::make_unique<Request>();
  r->url = url;
  // Curl takes a timeout of 0 as no limit, so zero and negative values become 1 ms.
  r->timeoutMs = static_cast<long>(timeout.count() < 1 ? 1 : timeout.count());
  r->done = std::move(done);
  if (!impl_->multi) {
    Deliver(std::move(r->done), {false, 0, "", "GET " + url + ": the HTTP client could not start"});
    return;
  }
  std::lock_guard lock(impl_->mutex);
  // Still under the lock, so two callers cannot both start a worker. If the thread cannot start,
  // it stays unjoinable and the next Get tries again.
  if (!impl_->worker.joinable()) {
    try {
      impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
    } catch (const std::system_error& e) {
      Deliver(std::move(r->done), {false, 0, "", "GET " + url + ": cannot start the worker: " + e.what()});
      return;
    }
  }
  impl_->incoming.push_back(std::move(r));
  curl_multi_wakeup(impl_->multi);
}

}  // namespace engine
