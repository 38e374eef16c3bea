#include <string>

#include "engine/services/Moment.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/StoredMoment.h"
#include "game/home/DailyReward.h"
#include "game/home/HourlyReward.h"
#include "tests/game/home/HomeFixture.h"

using namespace loom;
using engine::Loop;
using engine::Moment;

namespace {

class RewardsTest : public loomtest::HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    now = *Moment::FromParts(2026, 3, 1, 10, 0, 0);
    // The lambda captures this and reads now at each call, so later assignments take effect
    // without setting the clock again. FromParts gives an optional result, dereferenced here
    // because the parts are a valid date.
    Moment::SetClock([this] { return now; });
  }
  static DailyReward* Daily() { return engine::FindFirst<DailyReward>(true); }
  static HourlyReward* Hourly() { return engine::FindFirst<HourlyReward>(true); }
  Moment now;
};

TEST_F(RewardsTest, StoredMomentsRoundTripAndReportBadText) {
  // Covers the earliest moment as well as an ordinary one, since that same value is also the
  // answer for a missing key and for text that cannot be read.
  for (Moment m : {Moment::Earliest(), *Moment::FromParts(2026, 12, 31, 23, 59, 59)}) {
    StoredMoment::Write("t", m);
    EXPECT_EQ(StoredMoment::Read("t"), m);
  }
  EXPECT_EQ(StoredMoment::Read("missing"), Moment::Earliest());
  engine::Store::Get().WriteString("t", "yesterday");
  EXPECT_EQ(StoredMoment::Read("t"), Moment::Earliest());
}

TEST_F(RewardsTest, CountdownTextWithoutLeadingZeros) {
  EXPECT_EQ(DailyReward::CountdownText(3604), "1:0:5");
  EXPECT_EQ(DailyReward::CountdownText(-1), "0:0:0");
  EXPECT_EQ(HourlyReward::HourlyCountdownText(engine::Interval::OfSeconds(3599)), "59:59");
  EXPECT_EQ(HourlyReward::HourlyCountdownText(engine::Interval::OfDays(400)), "120:00");
}

TEST_F(RewardsTest, FreshInstallOffersNothingUntilADayLater) {
  ColdStart(14);
  Show(PanelType::DailyReward);
  DailyReward* d = Daily();
  EXPECT_FALSE(d->_claimButton->interactable());
  // The first showing stores the present moment as the last reward time, and the 24 hours count
  // from there: 23 hours later the button is still off, one more hour turns it on.
  EXPECT_EQ(DailyReward::LastRewardTime(), now);
  EXPECT_EQ(d->Timee->text(), "0:0:0");  // the first opening counted from the earliest moment
  Hide(PanelType::DailyReward);
  now = now.PlusHours(23);
  Show(PanelType::DailyReward);
  EXPECT_FALSE(d->_claimButton->interactable());
  Hide(PanelType::DailyReward);
  now = now.PlusHours(1);
  Show(PanelType::DailyReward);  // read again at every showing
  EXPECT_TRUE(d->_claimButton->interactable());
  const int coins = GlobalValues::Coins();
  d->ClaimDailyReward();
  // Day 1 pays entry 0 of the coin table, so the day number is one higher than the index. Claiming
  // then moves the day on to 2.
  EXPECT_EQ(GlobalValues::Coins(), coins + d->_rewardCoins[0]);
  EXPECT_EQ(DailyReward::NoOfDays(), 2);
  EXPECT_FALSE(d->_claimButton->interactable());
  d->ClaimDailyReward();  // a second claim the same day pays nothing
  EXPECT_EQ(GlobalValues::Coins(), coins + d->_rewardCoins[0]);
}

TEST_F(RewardsTest, TrackByDaysAway) {
  struct Case { int day; double hoursAway; bool offered; int dayAfterCheck; };
  // A gap of 47 hours offers the reward and keeps day 3, 23.9 hours is too early, and 72 hours
  // still offers one but drops day 5 back to 1.
  for (Case c : {Case{3, 47, true, 3}, Case{3, 23.9, false, 3}, Case{5, 72, true, 1},
                 Case{7, 24, true, 7}}) {
    DailyReward::SetNoOfDays(c.day);
    DailyReward::SetLastRewardTime(now.PlusHours(-c.hoursAway));
    DailyReward probe;
    // The check has to run before the day is read, because it is the check that resets a broken
    // streak.
    EXPECT_EQ(probe.CheckRewardAvailablity(), c.offered) << c.hoursAway;
    EXPECT_EQ(DailyReward::NoOfDays(), c.dayAfterCheck) << c.hoursAway;
  }
  ColdStart(14);
  DailyReward::SetNoOfDays(7);
  DailyReward::SetLastRewardTime(now.PlusDays(-1));
  Show(PanelType::DailyReward);
  Daily()->ClaimDailyReward();
  EXPECT_EQ(DailyReward::NoOfDays(), 7);  // day 7 repeats
}

TEST_F(RewardsTest, HourlyReadyCollectAndBackAnHourLater) {
  ColdStart(14);
  Show(PanelType::hourlyReward);
  HourlyReward* h = Hourly();
  EXPECT_TRUE(h->hourlyRewardBtn->interactable());
  EXPECT_TRUE(h->isSomethingAvailable());
  // In these arrays 1 is the rung open now, 0 a rung still locked and 2 a rung already taken.
  EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{1, 0, 0, 0, 0}));
  const int coins = GlobalValues::Coins();
  h->collectHourlyReward();
  Loop::StepSeconds(0.1f);
  EXPECT_EQ(GlobalValues::Coins(), coins + 20);
  EXPECT_FALSE(h->hourlyRewardBtn->interactable());
  EXPECT_EQ(h->hourlyRewrdText->text(), "60:00");  // mm:ss of the hour, hours not shown
  now = now.PlusSeconds(1);
  // The countdown refreshes about once a second, so a little more than a second of frames is
  // needed before the text follows the moved clock.
  Loop::StepSeconds(1.1f);
  EXPECT_EQ(h->hourlyRewrdText->text(), "59:59");
  EXPECT_FALSE(h->isSomethingAvailable());
  // Collected at 10:00:00, the reward is looked at again at 11:00:01, just past the full hour.
  now = now.PlusHours(1);
  Loop::StepSeconds(1.1f);
  EXPECT_TRUE(h->hourlyRewardBtn->interactable());
  EXPECT_TRUE(h->isSomethingAvailable());
}

TEST_F(RewardsTest, LadderInOrderAndResetAfterMidnight) {
  ColdStart(14);
  ads->rewardedResult = true;
  Show(PanelType::hourlyReward);
  HourlyReward* h = Hourly();
  h->watchAdToGetReward(2);  // out of turn: nothing
  EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{1, 0, 0, 0, 0}));
  // Rungs are numbered from 1 and must be taken in order; each one taken opens the next, so three
  // leave rung 4 open and rung 5 locked.
  for (int rung = 1; rung <= 3; ++rung) h->watchAdToGetReward(rung);
  EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{2, 2, 2, 1, 0}));
  EXPECT_EQ(GlobalValues::UndoCount() >= 1, true);
  // Rung 1 at 10:00: the ladder holds until the next midnight, and resets within a second after.
  now = *Moment::FromParts(2026, 3, 1, 23, 59, 59);
  Loop::StepSeconds(1.1f);
  EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{2, 2, 2, 1, 0}));
  now = *Moment::FromParts(2026, 3, 2, 0, 0, 1);
  Loop::StepSeconds(1.1f);
  EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{1, 0, 0, 0, 0}));
  // A reset in the last minute before midnight lasts to the second midnight.
  Hide(PanelType::hourlyReward);
  HourlyReward::SetAdRewardResetTime(*Moment::FromParts(2026, 3, 3, 0, 0, 30));
  HourlyReward::setRewardStatus(DailyRewardType::adReward_1, true);
  // At noon the stored 00:00:30 of the same day is already past, yet rung 1 stays taken and rung 2
  // open.
  now = *Moment::FromParts(2026, 3, 3, 12, 0, 0);
  Show(PanelType::hourlyReward);
  EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{2, 1, 0, 0, 0}));
}

TEST_F(RewardsTest, HomeSignIgnoresTheLadderAndWaitsForTheUnlock) {
  ColdStart(11);
  // At level 11 the hourly reward has never been collected and still gives no sign, since the
  // feature is not unlocked yet.
  EXPECT_FALSE(Hourly()->isSomethingAvailable());
  GlobalValues::SetLevel(12);
  // At level 12 the hourly reward is marked as collected just now, which leaves the ladder's first
  // rung as the only thing open.
  HourlyReward::setRewardStatus(DailyRewardType::hourly, true);
  HourlyReward::SethourlyRewardCollectTime(now);
  EXPECT_FALSE(Hourly()->isSomethingAvailable());  // the ladder's open rung does not count
}

// A clock moved back a day and forward a day, twice, pays one claim; the next one comes a whole
// day after the real claim.
TEST_F(RewardsTest, DailyClockBackAndForthPaysOnce) {
  ColdStart(14);
  DailyReward::SetLastRewardTime(now.PlusDays(-1));
  Show(PanelType::DailyReward);
  DailyReward* d = Daily();
  const int coins = GlobalValues::Coins();
  d->ClaimDailyReward();
  const int paid = GlobalValues::Coins() - coins;
  EXPECT_GT(paid, 0);
  for (int round = 0; round < 2; ++round) {
    for (double days : {-1.0, 1.0}) {
      now = now.PlusDays(days);
      Hide(PanelType::DailyReward);
      Show(PanelType::DailyReward);
      EXPECT_FALSE(DailyReward::IsClaimDue()) << round << " " << days;
      EXPECT_FALSE(d->_claimButton->interactable()) << round << " " << days;
      d->ClaimDailyReward();
    }
  }
  EXPECT_EQ(GlobalValues::Coins(), coins + paid);
  now = now.PlusDays(1);
  EXPECT_TRUE(DailyReward::IsClaimDue());
}

// A claim made on a clock set a year ahead, then put right: due again within two days, not in a
// year.
TEST_F(RewardsTest, DailyClockSetAheadAndPutRight) {
  ColdStart(14);
  const Moment real = now;
  DailyReward::SetLastRewardTime(real.PlusDays(365));
  EXPECT_FALSE(DailyReward::IsClaimDue());  // seen once the clock is right again
  now = real.PlusDays(2).PlusSeconds(-1);
  EXPECT_FALSE(DailyReward::IsClaimDue());
  now = real.PlusDays(2);
  EXPECT_TRUE(DailyReward::IsClaimDue());
}

// A collection made on a clock set a year ahead, then put right: the hourly reward counts down
// two hours at most (not frozen at 60:00) and the ladder resets at the second midnight.
TEST_F(RewardsTest, HourlyClockSetAheadAndPutRight) {
  ColdStart(14);
  const Moment real = now;
  HourlyReward::SethourlyRewardCollectTime(real.PlusDays(365));
  HourlyReward::setRewardStatus(DailyRewardType::hourly, true);
  HourlyReward::SetAdRewardResetTime(real.PlusDays(365));
  for (int rung = 1; rung <= 5; ++rung) HourlyReward::setRewardStatus(static_cast<DailyRewardType>(rung), true);
  Show(PanelType::hourlyReward);
  HourlyReward* h = Hourly();
  Loop::StepSeconds(0.1f);
  EXPECT_EQ(h->hourlyRewrdText->text(), "120:00");
  now = now.PlusSeconds(61);
  Loop::StepSeconds(1.1f);
  EXPECT_EQ(h->hourlyRewrdText->text(), "118:59");
  now = real.PlusHours(2).PlusSeconds(1);
  Loop::StepSeconds(1.1f);
  EXPECT_TRUE(h->hourlyRewardBtn->interactable());
  EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{2, 2, 2, 2, 2}));
  now = *Moment::FromParts(2026, 3, 3, 0, 0, 1);  // the second midnight after 10:00
  Loop::StepSeconds(1.1f);
  EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{1, 0, 0, 0, 0}));
}

// An hourly collection seen from a clock set back half an hour and forward again, twice, pays
// once.
TEST_F(RewardsTest, HourlyClockBackAndForthPaysOnce) {
  ColdStart(14);
  Show(PanelType::hourlyReward);
  HourlyReward* h = Hourly();
  const int coins = GlobalValues::Coins();
  h->collectHourlyReward();
  for (double minutes : {-30.0, 30.0, -30.0, 30.0}) {
    now = now.PlusMinutes(minutes);
    Loop::StepSeconds(1.1f);
    h->collectHourlyReward();
    EXPECT_FALSE(h->isSomethingAvailable()) << minutes;
  }
  EXPECT_EQ(GlobalValues::Coins(), coins + HourlyReward::kHourlyCoins);
}

// On the last day of the calendar the panel opens and its ladder works: no reset loop (it hung,
// or overflowed the stack).
TEST_F(RewardsTest, HourlyPanelOnTheLastDay) {
  ColdStart(14);
  ads->rewardedResult = true;
  for (int second : {0, 59 * 60 + 30}) {  // 23:00 and the last minute of the calendar
    now = Moment::FromParts(9999, 12, 31, 23, 0, 0)->PlusSeconds(second);
    HourlyReward::SetAdRewardResetTime(Moment::Earliest());
    for (int rung = 1; rung <= 5; ++rung) HourlyReward::setRewardStatus(static_cast<DailyRewardType>(rung), false);
    Show(PanelType::hourlyReward);
    HourlyReward* h = Hourly();
    Loop::StepSeconds(1.1f);
    EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{1, 0, 0, 0, 0})) << second;
    h->watchAdToGetReward(1);
    h->collectHourlyReward();
    Loop::StepSeconds(1.1f);
    EXPECT_EQ((HourlyReward::RungStates()), (std::array<int, 5>{2, 1, 0, 0, 0})) << second;
    EXPECT_FALSE(h->hourlyRewardBtn->interactable()) << second;
    Hide(PanelType::hourlyReward);
  }
}

}  // namespace
