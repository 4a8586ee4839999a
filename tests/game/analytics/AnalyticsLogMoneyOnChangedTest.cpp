// The money reports: each successful wallet change of the money stream as
// plus_coin / minus_coin (or the gem events) with where, reason and the whole
// amount; refused debits, changes without where and reason, unknown kinds and
// amounts beyond 32 bits send nothing; the component listens until destroyed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/analytics/AnalyticsLogMoneyOnChanged.h"
#include "game/money/MoneyDI.h"
#include "platform/core/Engine.h"
#include "tests/game/GameServicesFixture.h"

namespace {

using DataSystem::Money::MoneyDI;
using platform::Decimal;
using platform::LogLevel;
using Strings = std::vector<std::string>;

class AnalyticsLogMoneyOnChangedTest : public gametest::GameServicesTest {
protected:
    void SetUp() override {
        GameServicesTest::SetUp();
        StartAnalytics();
        reporter = engine->CreateObject("Money Analytics")->AddComponent<AnalyticsLogMoneyOnChanged>();
        engine->RunFrame();
        MoneyDI::Coin().Amount(Decimal(100));
        AnalyticsSetUserProperty::SetAll();
        ClearRecords();
    }
    AnalyticsLogMoneyOnChanged* reporter = nullptr;
};

TEST_F(AnalyticsLogMoneyOnChangedTest, SuccessfulChangesWithWhereAndReasonAreReportedWithTheWholeAmount) {
    MoneyDI::Coin().Plus(Decimal::Parse("41.9"), "in_game", "watch_ads_rewards");
    MoneyDI::Coin().Minus(Decimal(100), "in_game", "add_character");
    MoneyDI::Gem().Plus(Decimal::Parse("2.5"), "shop", "gift");
    EXPECT_EQ(
        Events(),
        (Strings{
            R"(LogEvent("plus_coin", {"where": "in_game", "reason": "watch_ads_rewards", "amount": long 41}))",
            R"(LogEvent("minus_coin", {"where": "in_game", "reason": "add_character", "amount": long 100}))",
            R"(LogEvent("plus_gem", {"where": "shop", "reason": "gift", "amount": long 2}))",
        }));
    // Only the coin gain refreshed the user properties.
    EXPECT_EQ(Properties(),
              (Strings{R"(SetUserProperty("coin", "141.9"))", R"(SetUserProperty("total_coin", "41.9"))"}));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(AnalyticsLogMoneyOnChangedTest, RefusedOrUnreportableChangesSendNothing) {
    MoneyDI::Coin().Minus(Decimal(500), "in_game", "add_character");  // not enough coins
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    MoneyDI::Coin().Plus(Decimal(30));  // a lucky-wheel prize: no where, no reason
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnalyticsManager - Parameter value cannot null: where"));

    log.Clear();
    MoneyDI::Coin().Plus(Decimal(3000000000LL), "in_game", "cheat");  // beyond 32 bits
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(log.Texts(LogLevel::Exception).size(), 1u);

    log.Clear();
    DataSystem::Money::MoneyTransactionData other;
    other.result = DataSystem::Money::MoneyTransactionResult::Success;
    other.moneyType = DataSystem::Money::MoneyType::Null;
    AnalyticsLogMoneyOnChanged::OnMoneyTransaction(other);
    other.moneyType = DataSystem::Money::MoneyType::Coin;
    AnalyticsLogMoneyOnChanged::OnMoneyTransaction(other);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (Strings{"Chưa code loại money này: Null", "Chưa code loại transaction type này: Null"}));
    EXPECT_TRUE(Events().empty());
}

TEST_F(AnalyticsLogMoneyOnChangedTest, NothingIsReportedOnceTheComponentIsDestroyed) {
    platform::Engine::Require().Destroy(reporter->gameObject());
    engine->RunFrame();
    MoneyDI::Coin().Plus(Decimal(5), "in_game", "sell_character");
    EXPECT_TRUE(Events().empty());
}

}  // namespace
