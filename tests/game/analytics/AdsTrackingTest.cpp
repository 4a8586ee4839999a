// The ads trackers on the ads facade's streams: the ad funnel per phase event
// and result, the first-day and level milestones with their saved counts and
// once-flags, the reward events of finished rewarded ads (sent again by the
// screen that asked, the gift events once), revenue records forwarded with
// their fields, and trackers that find no facade.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/ParametersWhereReason.h"
#include "ads/policy/AdsDI.h"
#include "game/analytics/AnalyticsDI.h"
#include "game/analytics/AnalyticsLogEventLibrary.h"
#include "game/analytics/BackendAdsTracking.h"
#include "game/analytics/TundrelAttributionTracker.h"
#include "game/analytics/TundrelTrackingAds.h"
#include "game/data/OpenGameDI.h"
#include "tests/game/GameServicesFixture.h"

namespace {

using namespace Morvane::AdsSystem;
using AnalyticsSystem::BackendAdsTracking;
using AnalyticsSystem::TundrelAttributionTracker;
using AnalyticsSystem::TundrelTrackingAds;
using platform::LogLevel;
using Strings = std::vector<std::string>;

// The where/reason pair travels inside the phase event, and the trackers read it back to name the
// placement or choose a reward event. An empty reason still makes a parameters object here;
// std::nullopt is how a test sends none at all.
OptionalAdsParameters Request(const std::string& where, const std::string& reason) {
    return Core::ParametersWhereReason::Create(where, reason);
}

// Tests drive the trackers by emitting phase events straight on the AdsManager streams, so a
// result such as Pending can be produced without an ad being played. The expectations are read
// right after the emit, which relies on handlers running inside Emit.
class AdsTrackingTest : public gametest::GameServicesTest {
protected:
    // The order matters: analytics comes first, then the facade, then the tracker components,
    // because a tracker that finds no facade when it subscribes logs a warning and tracks nothing.
    // The two flags choose the trackers, so a test sees the events of one without those of the
    // other.
    void Start(bool funnel, bool milestones, bool withFacade = true) {
        StartAnalytics();
        if (withFacade) StartAds();
        platform::SceneObject* o = engine->CreateObject("Ads Tracking");
        if (funnel) o->AddComponent<BackendAdsTracking>();
        if (milestones) o->AddComponent<TundrelTrackingAds>();
        // Five frames leave a margin of two. An event emitted before the subscription would reach
        // no tracker, and the test would see an empty record.
        engine->RunFrames(5);  // the trackers subscribe three frames after their start
        // Sending the user properties now means that a later event's refresh finds nothing
        // changed. ClearRecords then drops whatever the start-up sent, so the test body begins
        // with an empty record.
        AnalyticsSetUserProperty::SetAll();
        ClearRecords();
    }
    // Only the result and the parameters vary between cases; the two optionals between them stay
    // empty. The parameters are taken by value and moved on, so each call needs its own request.
    static void InterValidate(ValidateInterstitialResult result, OptionalAdsParameters parameters) {
        AdsManager::Interstitial().PhaseEvents.OnAfterValidate.Emit(OnAfterValidateData<InterstitialTraits>(
            result, std::nullopt, std::nullopt, std::move(parameters)));
    }
    static void InterShow(ShowInterstitialResult result, OptionalAdsParameters parameters) {
        AdsManager::Interstitial().PhaseEvents.OnAfterShow.Emit(
            OnAfterShowData<InterstitialTraits>(result, std::nullopt, std::nullopt, std::move(parameters)));
    }
    static void RewardedValidate(ValidateRewardedResult result, OptionalAdsParameters parameters) {
        AdsManager::Rewarded().PhaseEvents.OnAfterValidate.Emit(
            OnAfterValidateData<RewardedTraits>(result, std::nullopt, std::nullopt, std::move(parameters)));
    }
    // This announces the end of a rewarded ad without a Show call. A change in the saved rewarded
    // count after it therefore comes from handling the event, not from playing an ad.
    static void RewardedShow(ShowRewardedResult result, OptionalAdsParameters parameters) {
        AdsManager::Rewarded().PhaseEvents.OnAfterShow.Emit(
            OnAfterShowData<RewardedTraits>(result, std::nullopt, std::nullopt, std::move(parameters)));
    }
    // App-open ads carry no where/reason here, and their success event accordingly has no
    // placement.
    static void AppOpenShow(ShowAppOpenResult result) {
        AdsManager::AppOpen().PhaseEvents.OnAfterShow.Emit(
            OnAfterShowData<AppOpenTraits>(result, std::nullopt, std::nullopt, std::nullopt));
    }
};

// Gives the recorder's text for an event with a single placement parameter: Placed("inter_end",
// "a_b") is LogEvent("inter_end", "placement", "a_b"). The comparison is between whole strings, so
// the spacing and quotes must match the recorder's format exactly.
std::string Placed(const char* event, const char* placement) {
    return std::string("LogEvent(\"") + event + "\", \"placement\", \"" + placement + "\")";
}

// One row of the funnel table. The emit is stored as a function so that it runs inside the loop,
// after the records are cleared, and not while the table is being built.
struct FunnelCase {
    const char* name;
    std::function<void()> emit;
    Strings events;
    Strings attributions;
    // Such a row expects exactly one logged exception, together with the attempt event that went
    // out before the handler stopped.
    bool failureLogged = false;  // a missing where/reason stopped the handler
};

// Only the funnel tracker is attached, so the milestone tracker's reward_impression and reward
// events cannot appear in the exact lists below.
TEST_F(AdsTrackingTest, EachPhaseEventAndResultSendsItsFunnelEvents) {
    Start(true, false);
    // Mixed case and spaces are deliberate: "In Game" and "Finish Level" must arrive as
    // in_game_finish_level. The rewarded pair is already in its final form and is only joined with
    // an underscore.
    const auto inter = [] { return Request("In Game", "Finish Level"); };
    const auto reward = [] { return Request("lucky_spin", "spin"); };
    const char* ip = "in_game_finish_level";
    const char* rp = "lucky_spin_spin";
    // The attempt events have no placement. They are expected even when the request lacks its
    // where/reason, so they must be sent before the parameters are read.
    const Strings interAttempt{R"(LogEvent("inter_attempt"))"};
    const Strings rewardAttempt{R"(LogEvent("reward_attempt"))"};
    // The first list is taken by value, so appending to it leaves the shared attempt lists
    // unchanged for the other rows.
    auto plus = [](Strings a, const Strings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    using VI = ValidateInterstitialResult;
    using SI = ShowInterstitialResult;
    using VR = ValidateRewardedResult;
    using SR = ShowRewardedResult;
    using SA = ShowAppOpenResult;
    // A validation sends the attempt first, then whatever its result calls for. Success adds
    // available and start plus one attribution event; SuccessButFailedOnShow adds available and
    // start_fail with no attribution; NoAdsServiceReady adds only not_available; Null, Pending and
    // NotEnoughCondition add nothing. A skipped interstitial ends like a finished one, while a
    // skipped rewarded ad has an event of its own.
    const std::vector<FunnelCase> cases = {
        {"inter NoAdsServiceReady",
         [&] { InterValidate(VI::NoAdsServiceReady, inter()); },
         plus(interAttempt, {Placed("inter_not_available", ip)}),
         {}},
        {"inter Success",
         [&] { InterValidate(VI::Success, inter()); },
         plus(interAttempt, {Placed("inter_available", ip), Placed("inter_start", ip)}),
         {R"(SendEvent("af_inters", null))"}},
        {"inter SuccessButFailedOnShow",
         [&] { InterValidate(VI::SuccessButFailedOnShow, inter()); },
         plus(interAttempt, {Placed("inter_available", ip), Placed("inter_start_fail", ip)}),
         {}},
        {"inter Null", [&] { InterValidate(VI::Null, inter()); }, interAttempt, {}},
        {"inter Pending", [&] { InterValidate(VI::Pending, inter()); }, interAttempt, {}},
        {"inter NotEnoughCondition",
         [&] { InterValidate(VI::NotEnoughCondition, inter()); },
         interAttempt,
         {}},
        {"inter Success without where",
         [&] { InterValidate(VI::Success, std::nullopt); },
         interAttempt,
         {},
         true},
        {"inter end Skipped", [&] { InterShow(SI::Skipped, inter()); }, {Placed("inter_end", ip)}, {}},
        {"inter end Finished", [&] { InterShow(SI::Finished, inter()); }, {Placed("inter_end", ip)}, {}},
        {"inter end Failed", [&] { InterShow(SI::Failed, inter()); }, {}, {}},
        {"inter end NotEnoughCondition", [&] { InterShow(SI::NotEnoughCondition, inter()); }, {}, {}},
        {"rewarded NoAdsServiceReady",
         [&] { RewardedValidate(VR::NoAdsServiceReady, reward()); },
         plus(rewardAttempt, {Placed("rewarded_not_available", rp)}),
         {}},
        {"rewarded Success",
         [&] { RewardedValidate(VR::Success, reward()); },
         plus(rewardAttempt, {Placed("rewarded_available", rp), Placed("rewarded_start", rp)}),
         {R"(SendEvent("af_reward", null))"}},
        {"rewarded SuccessButFailedOnShow",
         [&] { RewardedValidate(VR::SuccessButFailedOnShow, reward()); },
         plus(rewardAttempt, {Placed("rewarded_available", rp), Placed("rewarded_start_fail", rp)}),
         {}},
        {"rewarded NotEnoughCondition",
         [&] { RewardedValidate(VR::NotEnoughCondition, reward()); },
         rewardAttempt,
         {}},
        {"rewarded Success without reason",
         [&] { RewardedValidate(VR::Success, Request("lucky_spin", "")); },
         rewardAttempt,
         {},
         true},
        {"rewarded end Finished",
         [&] { RewardedShow(SR::Finished, reward()); },
         {Placed("rewarded_finish", rp)},
         {}},
        {"rewarded end Skipped",
         [&] { RewardedShow(SR::Skipped, reward()); },
         {Placed("rewarded_skip", rp)},
         {}},
        {"rewarded end Failed", [&] { RewardedShow(SR::Failed, reward()); }, {}, {}},
        {"app-open end Success",
         [&] { AppOpenShow(SA::Success); },
         {R"(LogEvent("open_app_ads_success"))"},
         {R"(SendEvent("af_AOA", null))"}},
        {"app-open end Failed", [&] { AppOpenShow(SA::Failed); }, {}, {}},
        {"app-open end NotEnoughCondition", [&] { AppOpenShow(SA::NotEnoughCondition); }, {}, {}},
    };
    for (const FunnelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This empties the engine log as well as the SDK records. Without it, the exception of a
        // "without where" row would be counted again in the row after it, which expects none.
        ClearRecords();
        c.emit();
        // Whole lists are compared, so a missing, extra or reordered event fails the row.
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(Attributions(), c.attributions);
        // The failure must end up in the log and not leave Emit, since an exception escaping from
        // c.emit() would abort the test before this check.
        EXPECT_EQ(log.Texts(LogLevel::Exception).size(), c.failureLogged ? 1u : 0u);
    }
}

// What the milestone tracker does with one phase event or level milestone.
enum class Trigger { InterEnd, InterFailed, RewardFinished, RewardSkipped, Level10, Level5 };

// A row holds the complete state before the trigger and what must be true after it. The loop
// writes all of that state each time, so rows do not depend on their order.
struct MilestoneCase {
    const char* name;
    // Days 0 and 1 both count as the first day, 0 being a save in which no day has been counted
    // yet. From day 2 on, the first-day milestones stay silent although the counts still rise.
    int day;
    int inters, rewarded;  // saved counts before
    bool fired10, fired15;
    Trigger trigger;
    Strings attributions;
    int intersAfter, rewardedAfter;
};

// On the first day af_event_10inters goes out at ten interstitials, and af_event_15ads in the rows
// where both counts together make 15 or more: 10+5, 11+5 and 10+6. Saved flags keep these two from
// being repeated. The fourth and fifth rewarded ads send their own events, and the sixth sends
// neither.
TEST_F(AdsTrackingTest, MilestonesByDayAndCount) {
    Start(false, true);
    using T = Trigger;
    const char* a10 = R"(SendEvent("af_event_10inters", null))";
    const char* a15 = R"(SendEvent("af_event_15ads", null))";
    const char* r4 = R"(SendEvent("Af_reward_4_d0", null))";
    const char* r5 = R"(SendEvent("Af_reward_5_d0", null))";
    const char* l10 = R"(SendEvent("Af_pass_l10_d0", null))";
    const char* l5 = R"(SendEvent("Af_level_finish5", null))";
    // The order inside an expected list is checked too: a10 before a15, a15 before r5, and l10
    // before l5. The rows with 15 not yet sent show that this milestone can still be caught up
    // after the total has passed 15, for example at 11+5.
    const std::vector<MilestoneCase> cases = {
        {"day 1, ninth interstitial", 1, 8, 0, false, false, T::InterEnd, {}, 9, 0},
        {"day 1, tenth interstitial", 1, 9, 0, false, false, T::InterEnd, {a10}, 10, 0},
        {"day 1, eleventh interstitial", 1, 10, 0, true, false, T::InterEnd, {}, 11, 0},
        {"day 1, tenth interstitial after five rewarded",
         1,
         9,
         5,
         false,
         false,
         T::InterEnd,
         {a10, a15},
         10,
         5},
        {"day 1, eleventh interstitial, 15 not yet sent", 1, 10, 5, true, false, T::InterEnd, {a15}, 11, 5},
        {"fresh save (day 0), tenth interstitial", 0, 9, 0, false, false, T::InterEnd, {a10}, 10, 0},
        {"day 2, tenth interstitial", 2, 9, 5, false, false, T::InterEnd, {}, 10, 5},
        {"a failed interstitial counts nothing", 1, 9, 0, false, false, T::InterFailed, {}, 9, 0},
        {"day 1, fourth rewarded", 1, 0, 3, false, false, T::RewardFinished, {r4}, 0, 4},
        {"day 1, fifth rewarded", 1, 0, 4, false, false, T::RewardFinished, {r5}, 0, 5},
        {"day 1, fifth rewarded after ten interstitials",
         1,
         10,
         4,
         true,
         false,
         T::RewardFinished,
         {a15, r5},
         10,
         5},
        {"day 1, sixth rewarded", 1, 10, 5, true, true, T::RewardFinished, {}, 10, 6},
        {"day 1, sixth rewarded, 15 not yet sent", 1, 10, 5, true, false, T::RewardFinished, {a15}, 10, 6},
        {"day 2, fourth and fifth rewarded", 2, 10, 3, false, false, T::RewardFinished, {}, 10, 4},
        {"a skipped rewarded counts nothing", 1, 0, 3, false, false, T::RewardSkipped, {}, 0, 3},
        {"day 1, level 10", 1, 0, 0, false, false, T::Level10, {l10, l5}, 0, 0},
        {"day 2, level 10", 2, 0, 0, false, false, T::Level10, {l5}, 0, 0},
        {"day 3, level 15", 3, 0, 0, false, false, T::Level5, {l5}, 0, 0},
    };
    for (const MilestoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Day, counts and flags are all set again for each row, because the trigger of the row
        // before has changed the saved values.
        DataSystem::OpenGameDI::NumberOfDayOpenGame(c.day);
        AdsDI::SetInterShown(c.inters);
        AdsDI::SetRewardedShown(c.rewarded);
        // The flags are written straight to their save nodes but read back through AnalyticsDI
        // below, so these key names have to match the ones AnalyticsDI uses.
        Morvane::SaveGameSystem::SaveGame::Default()["analytics"]["event10fired"]->SetBool(c.fired10);
        Morvane::SaveGameSystem::SaveGame::Default()["analytics"]["event15fired"]->SetBool(c.fired15);
        ClearRecords();
        switch (c.trigger) {
            case T::InterEnd:
                InterShow(ShowInterstitialResult::Skipped, Request("in_game", "finish_level"));
                break;
            case T::InterFailed:
                InterShow(ShowInterstitialResult::Failed, Request("in_game", "finish_level"));
                break;
            case T::RewardFinished:
                RewardedShow(ShowRewardedResult::Finished, Request("x", "y"));
                break;
            case T::RewardSkipped:
                RewardedShow(ShowRewardedResult::Skipped, Request("x", "y"));
                break;
            case T::Level10:  // as the level flow settles a won level 10
                // Level 10 raises both signals in this order. On day 1 both events follow, l10
                // then l5; on day 2 only l5 remains, because just the level 10 milestone is tied
                // to the first day.
                TundrelAttributionTracker::onLevel10Complete.Emit();
                TundrelAttributionTracker::onComplete5Level.Emit();
                break;
            case T::Level5:
                TundrelAttributionTracker::onComplete5Level.Emit();
                break;
        }
        EXPECT_EQ(Attributions(), c.attributions);
        EXPECT_EQ(AdsDI::InterShown(), c.intersAfter);
        EXPECT_EQ(AdsDI::RewardedShown(), c.rewardedAfter);
        // A flag must be set afterwards if it was set before or if its event went out in this row.
        // On day 2 the tenth interstitial sends nothing and must leave both flags false, so a
        // milestone missed by day is not marked as sent.
        const bool sent10 = std::count(c.attributions.begin(), c.attributions.end(), std::string(a10)) > 0;
        const bool sent15 = std::count(c.attributions.begin(), c.attributions.end(), std::string(a15)) > 0;
        EXPECT_EQ(AnalyticsDI::IsEvent10Fired(), c.fired10 || sent10);
        EXPECT_EQ(AnalyticsDI::IsEvent15Fired(), c.fired15 || sent15);
    }
}

// Skipped and NoAdsServiceReady still send the impression; only the reward event depends on a
// Finished result. The funnel tracker is left out so that its placement events do not mix with
// these.
TEST_F(AdsTrackingTest, EveryRewardedEndSendsAnImpressionAndAFinishedOneTheRewardEventOfItsRequest) {
    Start(false, true);
    // Where and reason must match together: lucky_spin/spin sends reward_spin, but in_game/spin
    // and an empty where with the same reason send only the impression.
    const std::tuple<const char*, const char*, ShowRewardedResult, Strings> cases[] = {
        {"in_game", "free_melee", ShowRewardedResult::Finished, {R"(LogEvent("reward_melee"))"}},
        {"in_game", "free_range", ShowRewardedResult::Finished, {R"(LogEvent("reward_range"))"}},
        {"level_finished",
         "claim_bonus_win",
         ShowRewardedResult::Finished,
         {R"(LogEvent("reward_end_win"))"}},
        {"level_finished",
         "claim_bonus_lose",
         ShowRewardedResult::Finished,
         {R"(LogEvent("reward_end_lose"))"}},
        {"lucky_spin", "spin", ShowRewardedResult::Finished, {R"(LogEvent("reward_spin"))"}},
        {"keys_unbox", "get_more_keys", ShowRewardedResult::Finished, {R"(LogEvent("reward_key"))"}},
        {"in_game", "gift_coin", ShowRewardedResult::Finished, {R"(LogEvent("gift_coin_rw"))"}},
        {"in_game",
         "gift_special_character",
         ShowRewardedResult::Finished,
         {R"(LogEvent("gift_letter_rw"))"}},
        {"in_game", "spin", ShowRewardedResult::Finished, {}},
        {"", "spin", ShowRewardedResult::Finished, {}},
        {"lucky_spin", "spin", ShowRewardedResult::Skipped, {}},
        {"lucky_spin", "spin", ShowRewardedResult::NoAdsServiceReady, {}},
    };
    for (const auto& [where, reason, result, reward] : cases) {
        SCOPED_TRACE(std::string(where) + "/" + reason);
        ClearRecords();
        RewardedShow(result, Request(where, reason));
        // The impression is expected ahead of the reward event, so swapping the two sends would
        // fail every row that has a reward.
        Strings expected{R"(LogEvent("reward_impression"))"};
        expected.insert(expected.end(), reward.begin(), reward.end());
        EXPECT_EQ(Events(), expected);
        // A pair without a reward event is passed over silently, unlike the funnel, where an empty
        // reason stops the handler with a logged exception.
        EXPECT_TRUE(log.Texts(LogLevel::Exception).empty());
    }
}

// Here the ad goes through the facade's own Show with both trackers attached, so the phase events
// come from a played ad and the screen's callback takes part.
TEST_F(AdsTrackingTest, AFinishedRewardedAdSendsTheScreensRewardEventTwiceAndAGiftEventOnce) {
    Start(true, true);
    // The result screen after a lost battle: its own event once the ad has finished.
    auto token = AdsManager::Rewarded().Show("level_finished", "claim_bonus_lose");
    // The callback is attached after Show but before the frame runs, in time for the result. It
    // checks for Finished itself, since OnFinish alone does not say that the player earned the
    // reward.
    token->OnFinish([](auto& t) {
        if (t.HasResulted() && t.Result() == ShowRewardedResult::Finished)
            AnalyticsLogEventLibrary::RewardFinishLevel(false);
    });
    engine->RunFrame();
    const Strings events = Events();
    // One copy comes from the milestone tracker, which maps level_finished/claim_bonus_lose to
    // this event, and one from the callback. The duplicate is expected behaviour, so dropping
    // either sender changes the reported totals.
    EXPECT_EQ(std::count(events.begin(), events.end(), R"(LogEvent("reward_end_lose"))"), 2);
    EXPECT_EQ(events.back(), R"(LogEvent("reward_end_lose"))") << "the screen's comes last";
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         Placed("rewarded_finish", "level_finished_claim_bonus_lose")),
              1);
    // A single rewarded ad is far from the first-day thresholds, so only the funnel's start event
    // reaches attribution.
    EXPECT_EQ(Attributions(), (Strings{R"(SendEvent("af_reward", null))"}));
    // The ad is counted once, although two trackers listened and its reward event went out twice.
    EXPECT_EQ(AdsDI::RewardedShown(), 1);

    ClearRecords();
    AdsManager::Rewarded().Show("in_game", "gift_coin");  // the gift screens send none of their own
    engine->RunFrame();
    const Strings gift = Events();
    EXPECT_EQ(std::count(gift.begin(), gift.end(), R"(LogEvent("gift_coin_rw"))"), 1);
}

// Two records give four LogEvent calls, each record sending ad_impression and then
// ad_impression_abi before the next one is handled.
TEST_F(AdsTrackingTest, EveryRevenueRecordIsForwardedWithItsFields) {
    Start(false, true);
    // The first field, "fake", is not forwarded; the other six become the parameters.
    AdsManager::Events().OnAdsPaid.Emit(
        OnAdsPaidData{"fake", "Simulated", "Net", "u1", "INTER", 0.25, "EUR"});
    AdsManager::Events().OnAdsPaid.Emit(
        OnAdsPaidData{"m", "Mediation", "Other", "u2", "BANNER", 1e-6, "USD"});
    const std::vector<platform::sdk::CallRecord> calls = analytics().recorder().Calls("LogEvent");
    // An assertion and not an expectation, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(calls.size(), 4u);
    using platform::sdk::NamedValue;
    // Names, order and value types are all part of the comparison. The amount stays a double, and
    // 0.25 is exact in binary, so equality is reliable.
    const std::vector<NamedValue> first = {{"ad_platform", std::string("Simulated")},
                                           {"ad_source", std::string("Net")},
                                           {"ad_unit_name", std::string("u1")},
                                           {"ad_format", std::string("INTER")},
                                           {"value", 0.25},
                                           {"currency", std::string("EUR")}};
    EXPECT_EQ(calls[0], (platform::sdk::CallRecord{"LogEvent", {std::string("ad_impression"), first}}));
    EXPECT_EQ(calls[1], (platform::sdk::CallRecord{"LogEvent", {std::string("ad_impression_abi"), first}}));
    EXPECT_EQ(calls[2].args[0], platform::sdk::Arg(std::string("ad_impression")));
    // Index 4 is "value" in the parameter order above, so reordering the parameters breaks this
    // access. The tiny 1e-6 shows that small revenues are neither rounded nor turned into zero.
    EXPECT_EQ(std::get<std::vector<NamedValue>>(calls[3].args[1])[4].value, platform::sdk::ParamValue(1e-6));
}

// The facade is looked up when the trackers subscribe, so the frames must run before the warnings
// can be expected.
TEST_F(AdsTrackingTest, TrackersWithoutAnAdsFacadeLogAndTrackNothing) {
    StartAnalytics();
    platform::SceneObject* o = engine->CreateObject("Ads Tracking");
    o->AddComponent<BackendAdsTracking>();
    o->AddComponent<TundrelTrackingAds>();
    engine->RunFrames(5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "BackendAdsTracking cannot track ads: AdsManager Instance not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "TundrelTrackingAds cannot track ads: AdsManager Instance not exist"));
    EXPECT_TRUE(log.Texts(LogLevel::Exception).empty());
    // The log checks come before this call, as clearing the records also empties the log.
    ClearRecords();
    // The level signal needs no ads facade, yet it goes unanswered too: a tracker that finds no
    // facade gives up all its subscriptions, not just the ad ones. The static ads streams can
    // still be emitted on.
    TundrelAttributionTracker::onComplete5Level.Emit();
    AdsManager::Events().OnAdsPaid.Emit(OnAdsPaidData{});
    EXPECT_TRUE(Attributions().empty());
    EXPECT_TRUE(Events().empty());
}

}  // namespace
