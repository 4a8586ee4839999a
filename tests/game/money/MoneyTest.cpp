// The wallets: credits and debits as a table of requests (results, balances,
// the shared stream, the event history), the default balance, where/reason
// parameters, ids, texts, and balances kept by a reopened save database.

#include <gtest/gtest.h>

#include <vector>

#include "framework/history/UEHistory.h"
#include "game/campaign/GlobalStream.h"
#include "game/money/MoneyDI.h"
#include "game/money/MoneyExtension.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/GameSaveFixture.h"

namespace DataSystem::Money {
namespace {

using Morvane::UserEventHistorySystem::UEHistory;
using platform::Decimal;

class MoneyTest : public gametest::GameSaveTest {
protected:
    void SetUp() override {
        GameSaveTest::SetUp();
        // The streams are static and may still carry listeners of an earlier test. They are reset
        // before the subscription below, since a reset afterwards could drop the new listener as
        // well.
        MoneyDI::onTransaction().ResetForTests();
        UEHistory::onChanged().ResetForTests();
        subscription =
            Morvane::RxSystem::Subscribe(GlobalStream::Money::onTransaction(),
                                         [this](const MoneyTransactionData& d) { heard.push_back(d); });
    }
    std::vector<MoneyTransactionData> heard;
    Morvane::RxSystem::DisposablePtr subscription;
};

enum class Op { Plus, Minus };

// One row of the table. Balances and amounts are text so that they are parsed as exact decimals;
// the history columns are floats, like the totals they are compared with, and hold the change made
// by the request.
struct Request {
    const char* name;
    MoneyType wallet;
    Op op;
    const char* start;  // balance before
    const char* amount;
    MoneyTransactionResult result;
    const char* balance;  // balance after
    float plusHistory;    // added to the "plus_coin" total
    float minusHistory;   // added to the "minus_coin" total
};

TEST_F(MoneyTest, RequestsGiveTheirResultsBalancesStreamAndHistory) {
    using R = MoneyTransactionResult;
    // The rows fix the limits: a debit equal to the balance succeeds and leaves 0, one more is
    // NotEnough and leaves 10. A negative amount is an Error in either direction, so a debit of -5
    // cannot act as a credit. Zero succeeds without a trace. Gems change their balance but add
    // nothing to the coin history.
    const Request requests[] = {
        {"credit", MoneyType::Coin, Op::Plus, "10", "5", R::Success, "15", 5, 0},
        {"debit", MoneyType::Coin, Op::Minus, "10", "4", R::Success, "6", 0, 4},
        {"debit of the whole balance", MoneyType::Coin, Op::Minus, "10", "10", R::Success, "0", 0, 10},
        {"overdraft by one", MoneyType::Coin, Op::Minus, "10", "11", R::NotEnough, "10", 0, 0},
        {"zero credit", MoneyType::Coin, Op::Plus, "10", "0", R::Success, "10", 0, 0},
        {"zero debit", MoneyType::Coin, Op::Minus, "10", "0", R::Success, "10", 0, 0},
        {"negative debit", MoneyType::Coin, Op::Minus, "10", "-5", R::Error, "10", 0, 0},
        {"negative credit", MoneyType::Coin, Op::Plus, "10", "-5", R::Error, "10", 0, 0},
        {"decimal credit", MoneyType::Coin, Op::Plus, "0.10", "12.25", R::Success, "12.35", 12.25f, 0},
        {"decimal debit", MoneyType::Coin, Op::Minus, "1", "0.75", R::Success, "0.25", 0, 0.75f},
        {"gem credit", MoneyType::Gem, Op::Plus, "3", "2", R::Success, "5", 0, 0},
        {"gem overdraft", MoneyType::Gem, Op::Minus, "3", "4", R::NotEnough, "3", 0, 0},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.name);
        heard.clear();
        // The history adds up over all rows, so each row is judged by the difference from here:
        // after the credit of 5, the decimal credit must add 12.25 to whatever is there.
        const float plusBefore = UEHistory::GetTotalAmount(UEHLibrary::plus_coin);
        const float minusBefore = UEHistory::GetTotalAmount(UEHLibrary::minus_coin);
        // Both branches are cast to the common base so that the conditional yields a reference to
        // the wallet itself, on which the request then acts.
        MoneyNormal& wallet = r.wallet == MoneyType::Coin ? static_cast<MoneyNormal&>(MoneyDI::Coin())
                                                          : static_cast<MoneyNormal&>(MoneyDI::Gem());
        // Sets the balance directly. It comes after the list was cleared and the totals were read,
        // so the checks below also show that this is neither announced nor recorded.
        wallet.Amount(Decimal::Parse(r.start));
        const Decimal amount = Decimal::Parse(r.amount);
        const MoneyTransactionData record = r.op == Op::Plus ? wallet.Plus(amount) : wallet.Minus(amount);
        // Run before the checks, so that an announcement arriving a frame late would be counted
        // too.
        engine->RunFrame();

        EXPECT_EQ(record.moneyType, r.wallet);
        EXPECT_EQ(record.transactionType,
                  r.op == Op::Plus ? MoneyTransactionType::Increase : MoneyTransactionType::Decrease);
        EXPECT_EQ(record.result, r.result);
        // The record keeps the requested amount even when the request was refused: the overdraft
        // still reads 11 with the balance at 10.
        EXPECT_EQ(record.amount, amount);
        EXPECT_EQ(record.parameters, nullptr);
        EXPECT_EQ(wallet.Amount(), Decimal::Parse(r.balance));
        // Only a successful change of the balance is announced.
        const bool changed = r.result == R::Success && !amount.IsZero();
        ASSERT_EQ(heard.size(), changed ? 1u : 0u);
        if (changed) {
            EXPECT_EQ(heard[0].result, R::Success);
            EXPECT_EQ(heard[0].amount, amount);
            EXPECT_EQ(heard[0].moneyType, r.wallet);
        }
        EXPECT_FLOAT_EQ(UEHistory::GetTotalAmount(UEHLibrary::plus_coin) - plusBefore, r.plusHistory);
        EXPECT_FLOAT_EQ(UEHistory::GetTotalAmount(UEHLibrary::minus_coin) - minusBefore, r.minusHistory);
    }
}

TEST_F(MoneyTest, AListenerReadingTheHistoryAlreadySeesTheChange) {
    // Not a possible total here, so the check fails if the listener was not called at all.
    float seenTotal = -1;
    Decimal seenBalance;
    auto sub =
        Morvane::RxSystem::Subscribe(MoneyDI::Coin().onTransaction(), [&](const MoneyTransactionData&) {
            seenTotal = UEHistory::GetTotalAmount(UEHLibrary::plus_coin);
            seenBalance = MoneyDI::Coin().Amount();
        });
    // The listener reads both values while it is being notified. Finding 40 in each means that the
    // balance and the history were updated before the stream spoke; a listener may rely on that
    // order.
    MoneyDI::Coin().Plus(40);
    EXPECT_FLOAT_EQ(seenTotal, 40);
    EXPECT_EQ(seenBalance, Decimal(40));
    // The coin wallet's own view is the shared stream: it hears gems too.
    MoneyDI::Gem().Plus(2);
    // The coin credit is entry 0 and the gem credit entry 1. Anyone listening through one wallet
    // has to check the money type of each record.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].moneyType, MoneyType::Gem);
}

TEST_F(MoneyTest, DefaultAmountIsWrittenOnlyWhileNothingIsSaved) {
    EXPECT_EQ(MoneyDI::Coin().Amount(), Decimal(0));  // reading makes the empty node
    // The read above has already made a node for the wallet, so the default must depend on whether
    // a value was saved, not on whether the node exists.
    MoneyDI::Coin().SetDefaultAmount(200);
    EXPECT_EQ(MoneyDI::Coin().Amount(), Decimal(200));
    // The default is not a transaction: it reaches neither the listeners nor the history, so it
    // does not count as earned coins.
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(UEHistory::GetTotalAmount(UEHLibrary::plus_coin), 0);

    // 200 - 200 leaves a saved 0. After the reopen the default must not refill it, or a player who
    // had spent everything would get 200 coins at each start.
    MoneyDI::Coin().Minus(200);
    Reopen();
    MoneyDI::Coin().SetDefaultAmount(200);
    EXPECT_EQ(MoneyDI::Coin().Amount(), Decimal(0)) << "a saved 0 is a balance";
}

TEST_F(MoneyTest, BalancesSurviveAReopenedDatabase) {
    MoneyDI::Coin().Plus(Decimal::Parse("1234.50"));
    MoneyDI::Gem().Plus(7);
    MoneyDI::Coin().Minus(34);
    Reopen();
    // 1234.50 - 34 = 1200.50. The text keeps the two decimals of the credit, while the comparison
    // of decimals below treats 1200.5 as the same value.
    EXPECT_EQ(MoneyDI::Coin().Amount().ToString(), "1200.50");
    EXPECT_EQ(MoneyDI::Gem().Amount(), Decimal(7));
    EXPECT_EQ(Saved({"money", "coin"})->GetDecimal(), Decimal::Parse("1200.5"));
}

TEST_F(MoneyTest, WhereAndReasonTravelAsTheCallersDictionary) {
    const MoneyTransactionData none = MoneyDI::Coin().Plus(1, "", "");
    EXPECT_EQ(none.parameters, nullptr);
    EXPECT_EQ(none.where(), std::nullopt);
    const MoneyTransactionData whereOnly = MoneyDI::Coin().Plus(1, "in_game", "");
    ASSERT_NE(whereOnly.parameters, nullptr);
    EXPECT_EQ(whereOnly.parameters->size(), 1u);
    EXPECT_EQ(whereOnly.where(), "in_game");
    // A dictionary without the key gives an empty optional, just as a record without a dictionary
    // does, so callers need not tell the two apart.
    EXPECT_EQ(whereOnly.reason(), std::nullopt);
    const MoneyTransactionData both = MoneyDI::Coin().Minus(1, "in_game", "add_character");
    EXPECT_EQ(both.reason(), "add_character");

    auto mine = std::make_shared<MoneyParameters>();
    const MoneyTransactionData shared = MoneyDI::Coin().Plus(1, mine);
    // Pointer equality: the record shares the caller's dictionary, and a change made to it later
    // shows in the record as well.
    EXPECT_EQ(shared.parameters, mine) << "stored by reference";
    MoneyTransactionData record;
    // Works on a record built without parameters; afterwards the dictionary is there for the next
    // step to write to.
    record.set_reason("sell_character");
    EXPECT_EQ(record.reason(), "sell_character");
    (*record.parameters)["where"] = 3;
    // The values are of type std::any and are read back as text. The 3 stored under "where" is an
    // int, so reading it throws instead of converting or returning nothing.
    EXPECT_THROW((void)record.where(), std::bad_any_cast);
}

// Two lookups with different rules: the ids of MoneyDI are case-sensitive and an unknown one
// throws, while FromString ignores case and answers an unknown name with Null and an error in the
// log.
TEST_F(MoneyTest, IdsAreExactAndUnknownOnesThrow) {
    EXPECT_TRUE(MoneyDI::IsMoneyId("coin"));
    EXPECT_TRUE(MoneyDI::IsMoneyId("gem"));
    EXPECT_FALSE(MoneyDI::IsMoneyId("Coin"));
    EXPECT_EQ(MoneyDI::PlusMoney("gem", 4).result, MoneyTransactionResult::Success);
    // The coin wallet has had no credit in this test, so even a debit of 1 is more than it holds.
    EXPECT_EQ(MoneyDI::MinusMoney("coin", 1, "in_game", "x").result, MoneyTransactionResult::NotEnough);
    try {
        MoneyDI::PlusMoney("Coin", 1);
        // Reached only when the call above did not throw; without it the test would pass with no
        // exception at all.
        ADD_FAILURE() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Not support this money: Coin");
    }
    EXPECT_EQ(MoneyExtension::FromString("Coin"), MoneyType::Coin);
    EXPECT_EQ(MoneyExtension::FromString("GEM"), MoneyType::Gem);
    EXPECT_EQ(MoneyExtension::FromString("Ruby"), MoneyType::Null);
    // The name is logged in lower case although "Ruby" was passed: it is lowered before the
    // comparison.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Chưa code loại money này: ruby"));
}

TEST_F(MoneyTest, TextsRoundToTwoDecimalsInTheInvariantCulture) {
    const Decimal big = Decimal::Parse("1234567.891");
    // The last argument turns on the thousands separators. Either way .891 rounds to .89.
    EXPECT_EQ(MoneyExtension::ToString(MoneyType::Coin, big, true), "1,234,567.89");
    EXPECT_EQ(MoneyExtension::ToString(MoneyType::Coin, big, false), "1234567.89");
    // Two decimals are the maximum, not a fixed width: a whole number gets no ".00".
    EXPECT_EQ(MoneyExtension::ToString(MoneyType::Coin, 7, false), "7");
    EXPECT_EQ(MoneyExtension::ToStringWithIcon(MoneyType::Gem, 50, false), "50<sprite=\"gem\" index=0>");
    EXPECT_EQ(MoneyExtension::ToStringWithIconReverse(MoneyType::Coin, 50, true),
              "<sprite=\"coin\" index=0>50");
    // Null has no sprite; its icon text is the plain name with a leading space.
    EXPECT_EQ(MoneyExtension::GetTextIcon(MoneyType::Null), " Null");
}

TEST_F(MoneyTest, NotifyingAnUnknownWalletOrResultOnlyLogs) {
    MoneyTransactionData record;
    // The wallet is checked before the result. A fresh record has neither, and the error names the
    // wallet; once that is set to Coin, the same call gets as far as the result and reports that
    // instead. Neither call throws.
    MoneyDI::NotifyMoneyTransactionData(record, true);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Chưa code loại MoneyType này: Null"));
    record.moneyType = MoneyType::Coin;
    MoneyDI::NotifyMoneyTransactionData(record, true);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Chưa code loại MoneyChangeResult này: Null"));
}

}  // namespace
}  // namespace DataSystem::Money
