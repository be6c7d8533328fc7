// Offline banking: caps, the stage rate, a clock moved back, the badge threshold and claims.
#include "rewards/offline.h"

#include <gtest/gtest.h>

#include "combat/balance.h"
#include "support/record_fixture.h"

namespace {

using testing_support::RecordFixture;

constexpr double kStart = 1'800'000'000;  // some moment in 2027

TEST(Offline, FirstStartStampsWithoutBankingOrWriting) {
  RecordFixture f(kStart);
  rewards::init_offline_reward(f.ps, combat::ReturnEnemyGoldDropNoBonus(f.ps.real_stage));
  EXPECT_EQ(f.ps.last_login, kStart);
  EXPECT_EQ(f.ps.offline_pending_sec, 0);
  EXPECT_FALSE(f.file_exists());
}

TEST(Offline, BanksAtTheStageRateUpToTheCap) {
  struct Case {
    double away, relic_time, start_sec, expect_sec;
  };
  const Case cases[] = {
      {3600, 0, 0, 3600},             // one hour
      {7 * 86400, 0, 0, 4 * 3600},    // a week away banks only 4 hours
      {7 * 86400, 10, 0, 24 * 3600},  // the relic's last level: 24 hours
      {3600, 0, 4 * 3600, 4 * 3600},  // a full bank stays full
      {3600, 1, 4 * 3600, 5 * 3600},  // a raised cap makes room
  };
  for (const auto& c : cases) {
    RecordFixture f(kStart);
    f.ps.last_login = kStart - c.away;
    f.ps.relic_offline_time = c.relic_time;
    f.ps.offline_pending_sec = c.start_sec;
    const double earning = c.expect_sec - c.start_sec;
    rewards::init_offline_reward(f.ps, combat::ReturnEnemyGoldDropNoBonus(f.ps.real_stage));
    EXPECT_DOUBLE_EQ(f.ps.offline_pending_sec, c.expect_sec) << c.away;
    EXPECT_NEAR(f.ps.offline_pending_gold, 10.3 * 0.5 * earning / 5, 1e-6) << c.away;
    EXPECT_EQ(f.ps.last_login, kStart);
    ASSERT_TRUE(f.file_exists());
    auto back = f.reload();
    EXPECT_DOUBLE_EQ(back->read_number("offline_pending_sec"), c.expect_sec);
  }
}

TEST(Offline, ClockMovedBackBanksNothingAndKeepsTheBank) {
  RecordFixture f(kStart);
  f.ps.last_login = kStart + 5000;  // stamped in a future the clock has left
  f.ps.offline_pending_sec = 1200;
  f.ps.offline_pending_gold = 99;
  rewards::init_offline_reward(f.ps, combat::ReturnEnemyGoldDropNoBonus(f.ps.real_stage));
  EXPECT_EQ(f.ps.offline_pending_sec, 1200);
  EXPECT_EQ(f.ps.offline_pending_gold, 99);
  EXPECT_EQ(f.ps.last_login, kStart);
}

TEST(Offline, ClaimCreditsTheCapturedAmountOnce) {
  RecordFixture f(kStart);
  f.ps.offline_pending_sec = 3600;
  f.ps.offline_pending_gold = 100;
  f.ps.relic_offline_gold = 2;
  f.ps.new_offline = true;
  const double amount = rewards::offline_claim_amount(f.ps);
  EXPECT_DOUBLE_EQ(amount, 300);
  EXPECT_TRUE(rewards::claim_offline_reward(f.ps, amount));
  EXPECT_DOUBLE_EQ(f.ps.coin, 300);
  EXPECT_FALSE(f.ps.new_offline);
  EXPECT_EQ(f.ps.offline_pending_sec, 0);
  EXPECT_FALSE(rewards::claim_offline_reward(f.ps, amount));
  EXPECT_DOUBLE_EQ(f.ps.coin, 300);
  auto back = f.reload();
  EXPECT_EQ(back->read_text("coin"), "300");
}

TEST(Offline, TimeTexts) {
  EXPECT_EQ(rewards::format_seconds_to_time(0), "00:00:00");
  EXPECT_EQ(rewards::format_seconds_to_time(3725), "01:02:05");
  EXPECT_EQ(rewards::format_seconds_to_time(86400), "24:00:00");
  EXPECT_EQ(rewards::format_seconds_to_time(59.6), "00:01:00");
  EXPECT_EQ(rewards::format_seconds_to_time(360000), "100:00:00");
}

}  // namespace
