/*
 * Tests the curl-based HTTP client against a small local server: good answers, failures, timeouts,
 * parallel requests and process exit. Get returns at once, the answer is queued for the main
 * thread, and Waiter pumps that queue until its callback has fired. Each test thus plays the part
 * of the main loop.
 */
#include "engine/services/CurlHttp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/services/MainThread.h"
#include "engine/services/Services.h"
#include "tests/engine/services/LoopbackServer.h"

namespace {

using engine::CurlHttp;
using engine::HttpResponse;
using engine::MainThread;
using enginetest::LoopbackServer;
using namespace std::chrono_literals;

// Pumps the main-thread queue until the answer arrives, for at most `limit` of real time.
struct Waiter {
  std::optional<HttpResponse> answer;
  // True only while Pump runs; the callback copies it, which proves where the answer was
  // delivered.
  bool inPump = false;
  bool answeredInPump = false;
  std::thread::id answeredOn;

  engine::Http::Callback Callback() {
    // Captures this, so a Waiter must stay alive and in place until its answer has arrived.
    return [this](const HttpResponse& r) {
      answer = r;
      answeredInPump = inPump;
      answeredOn = std::this_thread::get_id();
    };
  }
  bool Wait(std::chrono::milliseconds limit = 5000ms) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      inPump = true;
      MainThread::Pump();
      inPump = false;
      // The short sleep keeps the loop from spinning at full load while the request is under way.
      if (!answer) std::this_thread::sleep_for(1ms);
    }
    return answer.has_value();
  }
};

class Http : public ::testing::Test {};

TEST_F(Http, TheAnswerArrivesOnTheMainThreadWhenPumped) {
  LoopbackServer server(LoopbackServer::Mode::Answer,
                        enginetest::HttpAnswer(200, "OK", R"({"country":"DE"})"));
  CurlHttp http;
  Waiter w;
  http.Get(server.Url(), 2000ms, w.Callback());
  EXPECT_FALSE(w.answer) << "answered inside Get";
  ASSERT_TRUE(w.Wait());
  EXPECT_TRUE(w.answeredInPump);
  EXPECT_EQ(w.answeredOn, std::this_thread::get_id());
  EXPECT_TRUE(w.answer->ok) << w.answer->error;
  EXPECT_EQ(w.answer->status, 200);
  EXPECT_EQ(w.answer->body, R"({"country":"DE"})");
  EXPECT_EQ(w.answer->error, "");
}

struct FailureCase {
  const char* name;
  LoopbackServer::Mode mode;
  std::string answer;
  std::string path;
  // 0 stands for a request that got no HTTP status at all, such as a refused connection.
  int status;
  const char* errorHas;
};

class HttpFailure : public Http, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailure, IsReportedAsAnError) {
  const auto& c = GetParam();
  LoopbackServer server(c.mode, c.answer);
  CurlHttp http;
  Waiter w;
  // A path starting with "file:" is used as the whole URL, leaving the server out of it; other
  // paths are appended to the server's address.
  std::string url = c.path.starts_with("file:") ? c.path : server.Url(c.path);
  http.Get(url, 2000ms, w.Callback());
  ASSERT_TRUE(w.Wait());
  EXPECT_FALSE(w.answer->ok);
  EXPECT_EQ(w.answer->status, c.status);
  // Only a part of the message is compared, as the rest varies, for example with the port.
  EXPECT_NE(w.answer->error.find(c.errorHas), std::string::npos) << w.answer->error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFailure,
    ::testing::Values(
        FailureCase{"Refused", LoopbackServer::Mode::Refuse, "", "/json", 0, "GET http://127.0.0.1"},
        FailureCase{"NotFound", LoopbackServer::Mode::Answer,
                    enginetest::HttpAnswer(404, "Not Found", "nope"), "/json", 404, "HTTP 404"},
        FailureCase{"NotHttp", LoopbackServer::Mode::Refuse, "", "file:///etc/passwd", 0, "file:///etc/passwd"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Http, ASilentServerIsGivenUpOnAtTheTimeout) {
  LoopbackServer server(LoopbackServer::Mode::Silent);
  CurlHttp http;
  Waiter w;
  auto start = std::chrono::steady_clock::now();
  http.Get(server.Url(), 300ms, w.Callback());
  ASSERT_TRUE(w.Wait(3000ms));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(w.answer->ok);
  EXPECT_NE(w.answer->error.find("no answer within 300 ms"), std::string::npos) << w.answer->error;
  // The lower bound sits a little under 300 ms to allow for timer tolerance. The upper one stays
  // below the 3 s that Wait allows, so a late timeout fails here.
  EXPECT_GE(took, 250ms);
  EXPECT_LT(took, 2500ms);
}

TEST_F(Http, AnswersToSeveralRequestsAllArrive) {
  LoopbackServer server(LoopbackServer::Mode::Answer, enginetest::HttpAnswer(200, "OK", "x"));
  CurlHttp http;
  Waiter a, b, c;
  http.Get(server.Url("/a"), 2000ms, a.Callback());
  http.Get(server.Url("/b"), 2000ms, b.Callback());
  http.Get(server.Url("/c"), 2000ms, c.Callback());
  // Whichever Waiter is pumping can also deliver the answers of the others. A later Wait then
  // finds its answer present and returns at once.
  ASSERT_TRUE(a.Wait() && b.Wait() && c.Wait());
  EXPECT_TRUE(a.answer->ok && b.answer->ok && c.answer->ok);
}

using HttpDeathTest = Http;

TEST_F(HttpDeathTest, TheProcessExitsCleanlyWithARequestInFlight) {
  // In this style the child process runs the test binary afresh instead of carrying on from a
  // fork, which matters with threads around.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A callback during shutdown would abort and so fail the exit code check. The 60 s timeout is
  // far longer than the 50 ms pause, so the request is still open at exit.
  EXPECT_EXIT(
      {
        static LoopbackServer server(LoopbackServer::Mode::Silent);
        // The registry's client (the real one: tests start on the offline one) is destroyed
        // with the other statics at exit.
        engine::Services::SetHttp(std::make_unique<engine::CurlHttp>());
        engine::Services::Http().Get(server.Url(), 60000ms, [](const HttpResponse&) { std::abort(); });
        std::this_thread::sleep_for(50ms);  // the request is on the wire
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
