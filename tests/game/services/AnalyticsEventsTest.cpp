/*
 * Pins the exact text of the analytics event names and checks that the service is started only
 * once. Each name is built by AnalyticsEvents, compared with its expected spelling and sent to the
 * fake service, whose record is then read back.
 */
#include <functional>
#include <string>

#include "game/services/AnalyticsEvents.h"
#include "tests/game/services/AdsFixture.h"

using namespace loom;

namespace {

class AnalyticsEventsTest : public loomtest::AdsFixture {};

TEST_F(AnalyticsEventsTest, EveryEventIsSpelledAsReported) {
  // Stored level 35 is past the shipped levels: the level played is another one, while the ad
  // events carry the stored level.
  GlobalValues::SetLevel(35);
  // The advert events begin with the product name and version, so both are fixed here to make the
  // expected strings exact.
  app->productName = "Loomlight";
  app->version = "0.4.2";
  const struct {
    std::function<std::string()> build;
    const char* expected;
  } cases[] = {
      {[] { return AnalyticsEvents::LevelStart(12); }, "LevelStart:12"},
      {[] { return AnalyticsEvents::LevelStage(12, 0); }, "Level:12:Stages:0"},
      {[] { return AnalyticsEvents::LevelStage(12, 2); }, "Level:12:Stages:2"},
      {[] { return AnalyticsEvents::LevelComplete(12); }, "LevelComplete:12"},
      {[] { return AnalyticsEvents::WatchAdStart("DailyReward 3"); }, "Loomlight:0.4.2:Watch Ad Start:DailyReward 3:35"},
      {[] { return AnalyticsEvents::WatchAdNotAvailable(); }, "Loomlight:0.4.2:Watch Ad Start:Ad Not Available:35"},
      {[] { return AnalyticsEvents::WatchAdComplete("Shop Coins"); }, "Loomlight:0.4.2:Watch Ad Complete:Shop Coins:35"},
      {[] { return AnalyticsEvents::DoubleReward(); }, "Loomlight:0.4.2:Watch Ad:Double Reward:35"},
  };
  for (const auto& c : cases) {
    const std::string event = c.build();
    EXPECT_EQ(event, c.expected);
    AnalyticsEvents::Send(event);
  }
  // One event must be recorded for each case sent. The last is the double reward, and it carries a
  // name but no value.
  ASSERT_EQ(analytics->events.size(), std::size(cases));
  EXPECT_EQ(analytics->events.back().name, "Loomlight:0.4.2:Watch Ad:Double Reward:35");
  EXPECT_FALSE(analytics->events.back().value.has_value());
}

// The second call must have no effect on the service, so callers may repeat it.
TEST_F(AnalyticsEventsTest, ServiceStartsOnce) {
  AnalyticsEvents::StartService();
  AnalyticsEvents::StartService();
  EXPECT_EQ(analytics->initializeCalls, 1);
}

}  // namespace
