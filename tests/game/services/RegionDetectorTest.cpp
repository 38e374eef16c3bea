/*
 * Feeds scripted HTTP answers to RegionDetector and watches what comes out: two callback counters,
 * the static showPrivacySettings flag, the captured log and the list of requested addresses. The
 * table and log tests go through Check, which starts the routine and steps the loop until it must
 * have ended. The tests for a silent service and for an empty host start the routine themselves,
 * as they look at the handle at other moments. The last test boots the ads start-up instead and
 * sees whether it acts on the region answer.
 */
#include <string>

#include "engine/core/Log.h"
#include "tests/game/services/AdsFixture.h"

using namespace loom;

namespace {

class RegionDetectorTest : public loomtest::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::ConstructionScope scope;
    detector = engine::Node::Create("region")->Add<RegionDetector>();
  }
  // Runs one check against `response` until it has finished.
  void Check(const engine::HttpResponse& response, bool showGDPR) {
    // One detector serves all rows of a table, so both counters restart from zero here; the
    // lambdas below capture `this` and count into the fixture.
    dialog = proceeded = 0;
    http->SetResponse(GeoUrl(), response);
    auto handle = detector->StartRoutine(
        detector->CheckUserRegion([this] { ++dialog; }, showGDPR, [this] { ++proceeded; }));
    // The answer is scripted beforehand, so three frames must be enough; a routine still running
    // after them fails the check.
    engine::Loop::StepFrames(3);
    EXPECT_FALSE(handle.IsRunning());
  }
  RegionDetector* detector = nullptr;
  int dialog = 0;
  int proceeded = 0;
};

engine::HttpResponse Failed(int status, std::string body, std::string error) {
  engine::HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  r.error = std::move(error);
  return r;
}

struct RegionCase {
  const char* name;
  engine::HttpResponse response;
  bool showGDPR;
  int dialog;
  int proceeded;
  bool privacy;  // the entry starts shown, so "unchanged" reads true
};

TEST_F(RegionDetectorTest, TheAnswerDecidesTheConsentStep) {
  // Valid JSON with an EU country, so only its size can be the reason to refuse it: the padding
  // alone equals the limit and the 25 characters around it push the body over.
  const std::string huge = R"({"country":"DE","pad":")" + std::string(RegionDetector::kMaxAnswerBytes, 'x') + "\"}";
  // Three outcomes are told apart: an EU country without a stored decision raises the dialog, a
  // country outside the EU proceeds, and an unreadable answer or a stored EU decision calls
  // neither. An unreadable answer also leaves the privacy entry as it was.
  const RegionCase cases[] = {
      {"EU, no decision stored", Answer(R"({"ip":"203.0.113.7","country":"DE"})"), true, 1, 0, true},
      {"EU, decision stored", Answer(R"({"country":"FR"})"), false, 0, 0, true},
      {"US", Answer(R"({"country":"US","city":"Boston"})"), true, 0, 1, true},
      {"lower-case code is not in the list", Answer(R"({"country":"de"})"), true, 0, 1, false},
      {"GB", Answer(R"({"country":"GB"})"), true, 0, 1, false},
      {"CH", Answer(R"({"country":"CH"})"), true, 0, 1, false},
      {"odd members beside the country", Answer(R"({"country":"SE","loc":[1,2],"org":null})"), true, 1, 0, true},
      {"network error", Failed(0, "", "https://ipinfo.io/json: connection refused"), true, 0, 0, true},
      {"HTTP error with a body", Failed(500, R"({"country":"DE"})", "HTTP 500"), true, 0, 0, true},
      {"empty body", Answer(""), true, 0, 0, true},
      {"not JSON", Answer("<html>rate limited</html>"), true, 0, 0, true},
      {"truncated JSON", Answer(R"({"country":"D)"), true, 0, 0, true},
      {"not an object", Answer(R"(["DE"])"), true, 0, 0, true},
      {"no country", Answer(R"({"ip":"203.0.113.7"})"), true, 0, 0, true},
      {"country not a string", Answer(R"({"country":49})"), true, 0, 0, true},
      {"empty country", Answer(R"({"country":""})"), true, 0, 0, true},
      {"invalid UTF-8", Answer("{\"country\":\"D\xff\"}"), true, 0, 0, true},
      {"far too large", Answer(huge), true, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is static and some rows turn it off, so it is set again for each row; otherwise one
    // row's result would leak into the next.
    RegionDetector::showPrivacySettings = true;
    engine::LogCapture log;
    Check(c.response, c.showGDPR);
    EXPECT_EQ(dialog, c.dialog);
    EXPECT_EQ(proceeded, c.proceeded);
    EXPECT_EQ(RegionDetector::showPrivacySettings, c.privacy);
    // Each check either reads a country or says, as a warning, why it could not.
    EXPECT_NE(log.Contains("Country code is"), log.Contains("no consent decision made", engine::LogLevel::Warning));
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.text.find("203.0.113.7"), std::string::npos) << "the player's address stays out of the log";
      EXPECT_EQ(line.text.find('\n'), std::string::npos);
    }
  }
  // The list grows over the whole table, so its size proves one request for each row and no retry
  // after a failure.
  EXPECT_EQ(http->requested.size(), std::size(cases));
  EXPECT_EQ(http->requested.front(), "https://ipinfo.io/json");
}

TEST_F(RegionDetectorTest, LogsTheCountryAndTheEuDecision) {
  engine::LogCapture log;
  Check(Answer(R"({"country":"IT"})"), true);
  EXPECT_TRUE(log.Contains("RegionDetector: Country code is IT", engine::LogLevel::Info));
  EXPECT_TRUE(log.Contains("RegionDetector: User is in EU, show GDPR consent.", engine::LogLevel::Error));
  // Outside text reaches the log on one line, printable.
  log.Clear();
  // The raw string holds the JSON escape \n, which parsing turns into a real line break; the log
  // shows it as '?'. The code matches no EU country, so the check proceeds.
  Check(Answer(R"({"country":"D\nE"})"), true);
  EXPECT_EQ(proceeded, 1);
  EXPECT_TRUE(log.Contains("RegionDetector: Country code is D?E"));
}

TEST_F(RegionDetectorTest, GivesUpWhenNoAnswerEverComes) {
  int calls = 0;
  // Both callbacks raise the same counter, so a single zero later proves that neither ran.
  auto handle = detector->StartRoutine(detector->CheckUserRegion([&] { ++calls; }, true, [&] { ++calls; }));
  ASSERT_EQ(http->pending.size(), 1u);
  EXPECT_EQ(http->pending.front().timeout, RegionDetector::kRequestTimeout);
  engine::LogCapture log;
  // The routine may wait for the request timeout plus the grace period, here added up in seconds.
  const float limit = std::chrono::duration<float>(RegionDetector::kRequestTimeout).count() +
                      RegionDetector::kAnswerGraceSeconds;
  // Stops half a second before the limit, then the next step goes half a second past it, so the
  // end is pinned to a one-second window.
  engine::Loop::StepSeconds(limit - 0.5f, 0.1f);
  EXPECT_TRUE(handle.IsRunning());
  engine::Loop::StepSeconds(1.0f, 0.1f);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("RegionDetector: the geolocation service gave no answer", engine::LogLevel::Warning));
  // A late answer finds nobody waiting.
  http->Respond(Answer(R"({"country":"DE"})"));
  engine::Loop::StepFrames(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(RegionDetectorTest, NoHostMeansNoLookup) {
  engine::AppConfig config;
  config.geoHost.clear();
  engine::AppConfig::Set(config);
  engine::LogCapture log;
  int calls = 0;
  auto handle = detector->StartRoutine(detector->CheckUserRegion([&] { ++calls; }, true, [&] { ++calls; }));
  // No frame has been stepped, so the routine must end inside StartRoutine itself.
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(http->requested.empty());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("no geolocation host set", engine::LogLevel::Warning));
}

struct StartUpCase {
  const char* body;
  bool needsDecision;
  bool dialog;
};

TEST_F(RegionDetectorTest, AdsStartUpAsksTheRegionCheck) {
  const StartUpCase cases[] = {{R"({"country":"NL"})", true, true},
                               {R"({"country":"NL"})", false, false},
                               {R"({"country":"BR"})", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.body << (c.needsDecision ? " undecided" : " decided"));
    // Each row needs a fresh start-up, so the fixture is rebuilt by hand. The calls still pair up,
    // because the framework runs SetUp before the body and TearDown after it.
    TearDown();
    SetUp();
    // The decision flag and the answer must be in place before Boot, which sets off the check.
    ads->needsConsentDecision = c.needsDecision;
    http->SetResponse(GeoUrl(), Answer(c.body));
    Boot();
    engine::Loop::StepFrames(2);
    EXPECT_EQ(ads->consentDialogShown, c.dialog);
    // A decided EU player is left to the service's own start-up path.
    EXPECT_EQ(ads->initialized, c.dialog || std::string(c.body).find("BR") != std::string::npos);
    EXPECT_EQ(ads->banner, ads->initialized);
  }
}

}  // namespace
