// The user event history: names in normal form, per-day and all-time counters
// across a day change on a settable clock, ranges, and counters that survive a
// restart of the save database.

#include <gtest/gtest.h>

#include "framework/history/UEHistory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/values/DateClock.h"
#include "reactive/MorvaneRx.h"
#include "reactive/SubscribeExtension.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"
#include "tests/support/TempAssets.h"

using namespace Morvane::UserEventHistorySystem;
using Morvane::SaveGameSystem::SaveGame;
using platform::DateClock;
using platform::DateTime;

namespace {

// Runs the event history against a real save database in a temporary folder, with the clock fixed
// at 14 March 2026, 09:30. Each amount added lands in two places, a counter for its day under
// "date" and a running one under "total", and the tests read them through the public getters or
// straight from the save tree with At. The history, save game and clock are static, so SetUp
// prepares them in order and TearDown puts them back before the engine goes.
class UEHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveGame::SetPersistentDataPath(data.str());
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        engine = std::make_unique<platform::Engine>();
        engine->LoadEmptyScene("History");
        Morvane::RxSystem::MorvaneRx::AutoInitialize();
        engine->RunFrame();
        DateClock::SetNowOverride(DateTime(2026, 3, 14, 9, 30, 0));
        SaveGame::Login();
        // The change event is static, so subscribers left by an earlier test are dropped here.
        UEHistory::onChanged().ResetForTests();
    }
    void TearDown() override {
        DateClock::SetNowOverride(std::nullopt);
        SaveGame::ResetForTesting();
        Morvane::RxSystem::MorvaneRx::ResetForTests();
        engine.reset();
    }
    // The float at a path under the history root, or nullopt when absent.
    std::optional<float> At(std::initializer_list<std::string_view> path) {
        Morvane::SaveGameSystem::SGNodePtr node;
        // An absent path gives nullopt instead of 0, which lets a test tell "no entry" from an
        // entry that holds zero.
        if (!(*SaveGame::Default())[UEHistory::userEventHistory_key]->TryGetChild(node, path))
            return std::nullopt;
        return node->GetFloat();
    }

    // Declared first and so destroyed last: the folder outlives the engine that works on top of
    // it.
    testsupport::TempFolder data;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(UEHistoryTest, NamesAndParametersAreTrimmedAndLowerCasedAndChangesAnnounced) {
    std::vector<std::pair<std::string, std::string>> seen;
    auto sub = Morvane::RxSystem::Subscribe(UEHistory::onChanged(), [&](const OnUEHChangedData& d) {
        seen.emplace_back(d.eventName, d.eventParameter);
    });
    // The name is stored as "plus_coin". A call without a parameter and one with a blank parameter
    // both use the key "_empty", so 5 and 1 meet in one counter of 6.
    UEHistory::PlusAmountToday(" Plus_Coin ", 5.0f);
    UEHistory::PlusAmountToday("plus_coin", "  ", 1.0f);
    UEHistory::PlusAmountToday("reward", " Level_1 ", 2);
    EXPECT_EQ(At({"date", "14-03-2026", "plus_coin", "_empty"}), 6.0f);
    EXPECT_EQ(At({"total", "plus_coin", "_empty"}), 6.0f);
    EXPECT_EQ(At({"total", "reward", "level_1"}), 2.0f);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"plus_coin", "_empty"}, {"plus_coin", "_empty"}, {"reward", "level_1"}}));

    seen.clear();
    // A name of blanks trims to nothing: the call logs an error and returns without announcing a
    // change.
    UEHistory::PlusAmountToday("   ", 1.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "EventName cannot empty!"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(UEHistory::GetTotalAmount(""), 0.0f);
}

TEST_F(UEHistoryTest, TodayAndTotalFollowADayChangeAndSetCorrectsTheTotal) {
    UEHistory::PlusAmountToday("minus_coin", platform::Decimal(5));
    // One second past midnight is enough for a new day: the 5 stays on the 14th, the 2 goes to the
    // 15th, and the total holds 7.
    DateClock::SetNowOverride(DateTime(2026, 3, 15, 0, 0, 1));
    UEHistory::PlusAmountToday("minus_coin", 2.0f);
    const DateTime d14(2026, 3, 14), d15(2026, 3, 15);
    EXPECT_EQ(UEHistory::GetAmountOfDate(d14, "minus_coin"), 5.0f);
    EXPECT_EQ(UEHistory::GetAmountOfDate(d15, "minus_coin"), 2.0f);
    EXPECT_EQ(UEHistory::GetTotalAmount("minus_coin"), 7.0f);

    // Setting replaces the day's 5 with 3, and the total falls by the same 2, from 7 to 5.
    UEHistory::SetAmountOfDate(d14, "minus_coin", 3.0f);
    EXPECT_EQ(UEHistory::GetAmountOfDate(d14, "minus_coin"), 3.0f);
    EXPECT_EQ(UEHistory::GetTotalAmount("minus_coin"), 5.0f) << "the total stays the sum of the days";
}

TEST_F(UEHistoryTest, RangesIncludeBothEndsWholeDaysAndNothingWhenReversed) {
    for (int day = 10; day <= 14; ++day) UEHistory::PlusAmountOfDate(DateTime(2026, 3, day), "online", 1.0f);
    // The times of day are ignored: 23:00 on the 11th to 01:00 on the 13th covers the 11th, 12th
    // and 13th in full, one each.
    EXPECT_EQ(UEHistory::GetAmountInDateRange(DateTime(2026, 3, 11, 23, 0, 0), DateTime(2026, 3, 13, 1, 0, 0),
                                              "online"),
              3.0f);
    EXPECT_EQ(UEHistory::GetAmountInDateRange(DateTime(2026, 3, 14), DateTime(2026, 3, 10), "online"), 0.0f);
    // Both names normalise to "online" and duplicates are not merged, so the single day's 1 is
    // counted twice.
    EXPECT_EQ(UEHistory::GetAmountInDateRange(DateTime(2026, 3, 14, 8, 0, 0), DateTime(2026, 3, 14, 9, 0, 0),
                                              std::vector<std::string>{"online", "Online"}),
              2.0f);
}

TEST_F(UEHistoryTest, ReadsOfAMissingDayCreateNothingWhileTotalsLeaveEmptyEntries) {
    UEHistory::PlusAmountToday("plus_gem", 1.0f);
    EXPECT_EQ(UEHistory::GetAmountOfDate(DateTime(2020, 1, 1), "plus_gem"), 0.0f);
    EXPECT_EQ(At({"date", "01-01-2020"}), std::nullopt);
    EXPECT_EQ(UEHistory::GetTotalAmount("watch_inter_ads"), 0.0f);
    EXPECT_NE(At({"total", "watch_inter_ads", "_empty"}), std::nullopt);
}

TEST_F(UEHistoryTest, SearchListsAreNormalisedInPlace) {
    UEHistory::PlusAmountToday("a", "b", 4.0f);
    // The list is passed by reference and its first entry is rewritten to "a" and "b". The second
    // has a blank name, so it logs one error and adds nothing to the 4.
    std::vector<UEHSearchData> list{{" A ", " B "}, {"  ", "x"}};
    EXPECT_EQ(UEHistory::GetTotalAmount(list), 4.0f);
    EXPECT_EQ(list[0].name, "a");
    EXPECT_EQ(list[0].parameter, "b");
    EXPECT_EQ(log.Count("EventName cannot empty!"), 1);
}

TEST_F(UEHistoryTest, FloatCountersStopGrowingAtTwoToTheTwentyFourth) {
    // A float has 24 significant bits, so the next value after 16777216 is 16777218; adding 1
    // rounds back to where it was.
    UEHistory::PlusAmountToday("big", 16777216.0f);
    UEHistory::PlusAmountToday("big", 1.0f);
    EXPECT_EQ(UEHistory::GetTotalAmount("big"), 16777216.0f);
}

TEST_F(UEHistoryTest, CountersSurviveARestart) {
    UEHistory::PlusAmountToday(UEHLibrary::purchase_iap, 1);
    UEHistory::PlusAmountToday(UEHLibrary::purchase_iap, 1);
    Morvane::RxSystem::MorvaneRx::onApplicationPause.Emit(true);  // a pause writes every change at once
    // Drops the state in memory, so the totals below can only come from what the pause wrote to
    // the folder.
    SaveGame::ResetForTesting();
    SaveGame::SetPersistentDataPath(data.str());
    SaveGame::Login();
    EXPECT_EQ(UEHistory::GetTotalAmount("purchase_iap"), 2.0f);
    EXPECT_EQ(UEHistory::GetAmountOfDate(DateClock::Today(), "purchase_iap"), 2.0f);
}

}  // namespace
