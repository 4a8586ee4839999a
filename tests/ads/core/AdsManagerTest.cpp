// The ads facade on the virtual clock: the start-up timeline with networks
// answering in and out of order, failing networks removed, the first reload
// sweep and the reload loop, the lazy wait tokens, the singleton rule, the
// network lookups, and the small helpers of the core.

#include <gtest/gtest.h>

#include "ads/core/AdsEventDataBase.h"
#include "ads/core/AdsPlacement.h"
#include "ads/core/AdsSystemUtility.h"
#include "ads/core/ParametersWhereReason.h"
#include "tests/ads/AdsTestDoubles.h"

using namespace adstest;

namespace {

// Drives the facade against test networks whose answer time and outcome are set per test, then
// reads the effect through the static AdsManager interface and the networks' own counters. A test
// adds its networks, hands them to AddFacade and then moves virtual time by frames or seconds. The
// facade is one static instance, so a test that needs several timelines goes through TearDown and
// SetUp between them.
class AdsManagerTest : public AdsFixture {};

TEST_F(AdsManagerTest, NetworksStartTogetherAreAwaitedInListOrderThenSweepAndLoop) {
    TestNetwork* slow = AddNetwork("slow", 5);
    TestNetwork* fast = AddNetwork("fast", 1);
    slow->WithKeyedPlacements();
    fast->WithKeyedPlacements();
    AddFacade({slow, fast}, 10);
    const float created = Now();

    // Both networks start five frames after the facade's start, before either answers.
    engine->RunFrames(7);
    // Seven frames cover the five-frame delay and leave both answers (1 s and 5 s) still pending,
    // so equal start times prove that neither start waited for the other's answer.
    ASSERT_EQ(slow->initializeCalls, 1);
    ASSERT_EQ(fast->initializeCalls, 1);
    EXPECT_FLOAT_EQ(slow->startedAt, fast->startedAt);
    EXPECT_LT(slow->startedAt - created, 0.15f);
    EXPECT_FALSE(AdsManager::IsInitialized());

    // The fast one has answered long ago, but the slow one is first in the list.
    engine->AdvanceSeconds(4.7f);
    EXPECT_FALSE(AdsManager::IsInitialized());
    RunUntilInitialized();
    const float initializedAt = Now();
    // The waits overlap: the total is the longest answer time, 5 s, and not the sum of 6 s that
    // starting one network after the other would give.
    EXPECT_NEAR(initializedAt - slow->startedAt, 5.0f, 0.05f);
    EXPECT_EQ(AdsManager::ListAdsService().size(), 2u);

    // The first sweep 1 s of real time later, then one every interval.
    auto& rewardedSlow = slow->Service<RewardedTraits>();
    // Measured from initialization, the steps stop at 0.95, 1.05, 10.95 and 11.15 s. They bracket
    // the first sweep at about 1 s and the second at about 11 s, which is the first plus the
    // interval of 10.
    engine->AdvanceSeconds(0.95f);
    EXPECT_EQ(rewardedSlow.sweeps, 0);
    EXPECT_TRUE(rewardedSlow.dictAdsCell.empty());
    engine->AdvanceSeconds(0.1f);
    EXPECT_EQ(rewardedSlow.sweeps, 1);
    EXPECT_EQ(fast->Service<AppOpenTraits>().sweeps, 1);
    // A sweep is what creates the cell: the dictionary was empty just before it, and no test code
    // has called Load.
    ASSERT_NE(rewardedSlow.Cell("default"), nullptr);
    EXPECT_EQ(rewardedSlow.Cell("default")->AdsStatus(), RewardedAdsCellStatus::Loading);
    engine->AdvanceSeconds(9.9f);
    EXPECT_EQ(rewardedSlow.sweeps, 1);
    engine->AdvanceSeconds(0.2f);
    EXPECT_EQ(rewardedSlow.sweeps, 2);
    // A cell still loading is never replaced by a sweep.
    EXPECT_EQ(rewardedSlow.cells.size(), 1u);
    // Two sweeps have passed, yet there is one cell with one load, so the second sweep neither
    // made a new cell nor restarted the pending one.
    EXPECT_EQ(rewardedSlow.cells[0]->loads, 1);
}

TEST_F(AdsManagerTest, ReloadIntervalBelowOneSecondCountsAsOne) {
    struct Case {
        float interval;
        int sweepsInTenSeconds;
    };
    // Over ten seconds, 0.5 and 0 give the same ten sweeps as 1, which shows the lower bound. An
    // interval of 2.5 is kept as it is and gives sweeps at about 3.5, 6, 8.5 and 11 s after
    // initialization, so four.
    for (Case c : {Case{0.5f, 10}, Case{0, 10}, Case{1, 10}, Case{2.5f, 4}, Case{10, 1}}) {
        // The framework has already called SetUp once and will call TearDown after the last pass,
        // so tearing down first keeps the calls paired while each interval gets a new facade.
        TearDown();
        SetUp();
        TestNetwork* network = AddNetwork("n");
        AddFacade({network}, c.interval);
        RunUntilInitialized();
        // The extra 0.01 s puts the window at about 1.01 to 11.01 s, so the sweep due at 11 s
        // falls inside it and the counts do not hang on a frame at the very edge.
        engine->AdvanceSeconds(1.01f);  // the first sweep
        auto& service = network->Service<InterstitialTraits>();
        ASSERT_EQ(service.sweeps, 1) << c.interval;
        engine->AdvanceSeconds(10.0f);
        // The first sweep comes after a fixed second whatever the interval is, so it is taken off
        // before the loop's own sweeps are counted.
        EXPECT_EQ(service.sweeps - 1, c.sweepsInTenSeconds) << "interval " << c.interval;
    }
}

TEST_F(AdsManagerTest, FailedCanceledFaultedAndThrowingNetworksAreRemovedAndTheTimelineGoesOn) {
    TestNetwork* refused = AddNetwork("refused", 0.5f, false);
    TestNetwork* canceled = AddNetwork("canceled", 0.5f);
    canceled->initMode = InitMode::Cancel;
    TestNetwork* faulted = AddNetwork("faulted", 0.5f);
    faulted->initMode = InitMode::Fault;
    TestNetwork* throwing = AddNetwork("throwing");
    throwing->initMode = InitMode::Throw;
    TestNetwork* good = AddNetwork("good", 0.5f);
    good->WithKeyedPlacements();
    // The failing networks get placements too; otherwise their zero sweep counts and empty cell
    // lists could come from having nothing to load rather than from being removed.
    for (TestNetwork* n : {refused, canceled, faulted, throwing}) n->WithKeyedPlacements();
    // The null entry and the four failures all stand before the good network, so the good one is
    // reached only if the timeline gets past each of them.
    AddFacade({refused, canceled, nullptr, faulted, throwing, good});

    RunUntilInitialized();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "There is null ads service in the list"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Exception, "sdk start exploded"));
    for (const char* id : {"refused", "canceled", "faulted", "throwing"})
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 std::string("AdsService ") + id + " init failed -> remove"))
            << id;
    // The network that answered well must not get the removal line, which rules out a log written
    // for every entry.
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "AdsService good init failed -> remove"));
    // The absent entry stays; the failed networks are gone for good.
    ASSERT_EQ(AdsManager::ListAdsService().size(), 2u);
    // The remaining entries keep their order: the null entry moves from index 2 to 0 as the two
    // before it are removed, and the good network from 5 to 1.
    EXPECT_TRUE(AdsManager::ListAdsService()[0].IsEmpty());
    EXPECT_EQ(AdsManager::ListAdsService()[1].Lock(), good);
    // The lookup walks a list that still holds the empty entry, so it has to pass over that entry
    // without using it.
    EXPECT_EQ(AdsManager::GetAdsService("refused"), nullptr);

    engine->AdvanceSeconds(1.05f);
    EXPECT_EQ(good->Service<RewardedTraits>().sweeps, 1);
    EXPECT_EQ(refused->Service<RewardedTraits>().sweeps, 0);
    // A removed network's placements are never offered or loaded again.
    AdsManager::Rewarded().Show();
    EXPECT_TRUE(refused->Service<RewardedTraits>().dictAdsCell.empty());
}

TEST_F(AdsManagerTest, EveryNetworkFailingStillInitializesWithAnEmptyList) {
    TestNetwork* network = AddNetwork("only", 0.2f, false);
    network->WithKeyedPlacements();
    AddFacade({network});
    RunUntilInitialized();
    EXPECT_TRUE(AdsManager::ListAdsService().empty());
    // Twelve seconds is well past the first sweep at 1 s, so the zero below means that the sweep
    // had no network to visit.
    engine->AdvanceSeconds(12);
    EXPECT_EQ(network->Service<RewardedTraits>().sweeps, 0);
    auto token = AdsManager::Rewarded().Show("where", "reason");
    // No frame runs between the request and this read: with no network to ask, the token already
    // has its result when Show returns.
    EXPECT_EQ(token->Result(), ShowRewardedResult::NoAdsServiceReady);
}

TEST_F(AdsManagerTest, LazyTokensBeforeDuringAndAfterTheFacade) {
    // Both tokens are requested before any facade exists, so the static side has to keep them
    // until one appears.
    auto hasInstance = AdsManager::WaitHasInstance();
    auto initialized = AdsManager::WaitInitialized();
    int hasInstanceCalls = 0, initializedCalls = 0;
    AdsManager::OnHasInstance([&] { ++hasInstanceCalls; });
    AdsManager::OnInitialized([&] { ++initializedCalls; });
    EXPECT_FALSE(hasInstance->IsFinished());
    EXPECT_FALSE(initialized->IsFinished());
    EXPECT_EQ(AdsManager::WaitHasInstance(), hasInstance);  // one token while pending

    TestNetwork* network = AddNetwork("n", 1);
    AddFacade({network});
    // The instance token finishes inside AddFacade, before any frame runs, while the initialized
    // token still waits for the network's 1 s answer.
    EXPECT_TRUE(hasInstance->IsFinished());
    EXPECT_EQ(hasInstanceCalls, 1);
    EXPECT_FALSE(initialized->IsFinished());

    RunUntilInitialized();
    EXPECT_TRUE(initialized->IsFinished());
    EXPECT_EQ(initializedCalls, 1);
    // Asked after the fact: finished at once, and the callback runs at once.
    EXPECT_TRUE(AdsManager::WaitInitialized()->IsFinished());
    int late = 0;
    // OnInitialized hands back a callable for the same callback. Registration runs it once because
    // the facade is ready, and calling the returned value runs it again, so the count goes from 1
    // to 2.
    auto callback = AdsManager::OnInitialized([&] { ++late; });
    EXPECT_EQ(late, 1);
    callback();
    EXPECT_EQ(late, 2);

    // Once the facade is gone its tokens are forgotten; IsInitialized stays.
    engine->DestroyImmediate(facade->gameObject());
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    EXPECT_TRUE(AdsManager::IsInitialized());
    auto again = AdsManager::WaitHasInstance();
    // The old token had finished; handing it out again would tell a new waiter that a facade
    // exists. The new one is therefore a different, pending token.
    EXPECT_NE(again, hasInstance);
    EXPECT_FALSE(again->IsFinished());
    EXPECT_TRUE(AdsManager::WaitInitialized()->IsFinished());
    // The format managers need a live facade: access throws, even though IsInitialized still
    // answers true at this point.
    EXPECT_THROW(AdsManager::Rewarded(), std::logic_error);
}

TEST_F(AdsManagerTest, ASecondFacadeDestroysItselfAndNeverStarts) {
    TestNetwork* network = AddNetwork("n");
    AdsManager* first = AddFacade({network});
    auto* secondObject = engine->CreateObject("Second");
    auto* second = secondObject->AddComponent<AdsManager>();
    // The second facade lists the same network, so a start-up of its own would show as a second
    // initialize call on it.
    second->listAdsService.emplace_back(network);
    // The reference is taken while the object is alive because the raw pointer cannot be used once
    // the object has destroyed itself; the reference can still be asked.
    platform::Ref<platform::SceneObject> secondRef(secondObject);
    RunUntilInitialized();
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(network->initializeCalls, 1);
}

TEST_F(AdsManagerTest, TheFacadeSurvivesASceneLoad) {
    TestNetwork* network = AddNetwork("n");
    // The test marks only the network's object to be kept. It does nothing of the kind for the
    // facade, whose survival is what is being checked.
    engine->KeepAcrossSceneLoads(network->gameObject());
    AddFacade({network});
    RunUntilInitialized();
    engine->LoadEmptyScene("Next");
    engine->RunFrame();
    EXPECT_NE(AdsManager::Instance(), nullptr);
    // Comparing with the stored pointer shows that the same facade is still there, not a new one
    // made after the load.
    EXPECT_EQ(AdsManager::Instance(), facade);
}

// Adds no behaviour; it is a distinct type that lets the typed lookups tell networks apart.
class OtherNetwork : public TestNetwork {};

TEST_F(AdsManagerTest, NetworkLookupsByIdAndByType) {
    TestNetwork* a = AddNetwork("a");
    // These two are built by hand because the lookup needs the derived type, so their ids have to
    // be set here as well.
    auto* b = engine->CreateObject("b")->AddComponent<OtherNetwork>();
    b->serviceId = "b";
    auto* c = engine->CreateObject("c")->AddComponent<OtherNetwork>();
    c->serviceId = "c";
    AddFacade({a, b, c});
    EXPECT_EQ(AdsManager::GetAdsService("a"), a);
    EXPECT_EQ(AdsManager::GetAdsService("A"), nullptr);  // ordinal
    EXPECT_EQ(AdsManager::GetAdsService("zz"), nullptr);
    EXPECT_EQ(AdsManager::GetAdsService<OtherNetwork>("c"), c);
    EXPECT_EQ(AdsManager::GetAdsService<OtherNetwork>("zz"), nullptr);
    // An unknown id gives null, but an id that exists under another type throws, so callers can
    // tell an absent network from a wrong type argument.
    EXPECT_THROW(AdsManager::GetAdsService<OtherNetwork>("a"), std::logic_error);
    // Without an id, the first entry of the requested type in list order wins: a is passed over,
    // and b comes before c.
    EXPECT_EQ(AdsManager::GetAdsService<OtherNetwork>(), b);
    // The addresses are compared because the accessor returns the facade's own list, so changes to
    // that list show through it.
    EXPECT_EQ(&AdsManager::ListAdsService(), &facade->listAdsService);
}

TEST_F(AdsManagerTest, CurrentRealTimeIgnoresTheTimeScale) {
    // The time scale is static state that outlives the engine calls here, so it is put back to 1
    // at the end. The check in between is non-fatal, so the reset is reached even if it fails.
    platform::Time::set_timeScale(0);
    const float before = AdsManager::CurrentRealTime();
    engine->AdvanceSeconds(2);
    EXPECT_NEAR(AdsManager::CurrentRealTime() - before, 2.0f, 0.02f);
    platform::Time::set_timeScale(1);
}

TEST(AdsCoreValues, WhereReasonDictionaryAndRecords) {
    using Morvane::AdsSystem::Core::AdsEventDataBase;
    using Morvane::AdsSystem::Core::ParametersWhereReason;
    // An empty string counts as not given and gets no key at all, so two empty strings make an
    // empty dictionary.
    EXPECT_EQ(ParametersWhereReason::Create("", "finish_level"), (AdsParameters{{"reason", "finish_level"}}));
    EXPECT_EQ(ParametersWhereReason::Create("home", ""), (AdsParameters{{"where", "home"}}));
    EXPECT_TRUE(ParametersWhereReason::Create("", "").empty());

    AdsEventDataBase none;
    EXPECT_EQ(none.Where(), std::nullopt);
    EXPECT_EQ(none.Reason(), std::nullopt);
    AdsEventDataBase some(ParametersWhereReason::Create("home", ""));
    EXPECT_EQ(some.Where(), "home");
    EXPECT_EQ(some.Reason(), std::nullopt);
    // The setter differs from Create: an empty reason is stored as a value, so reading it gives an
    // empty string and not nullopt.
    none.SetReason("");
    EXPECT_EQ(none.Reason(), "");

    EXPECT_TRUE(AdsPlacement::IsDefault("default"));
    EXPECT_FALSE(AdsPlacement::IsDefault("Default"));
    // The argument becomes the key, the network's unit id, while the name is the fixed default;
    // IsDefault looks at the name.
    EXPECT_TRUE(AdsPlacement::CreateDefault("unit-1").IsDefault());
    EXPECT_EQ(AdsPlacement::CreateDefault("unit-1").key, "unit-1");
}

TEST_F(AdsManagerTest, SceneNameAsWhereParameter) {
    // The name is put in lower case, its spaces become underscores and "scene_" goes in front, so
    // the word Scene in the name itself stays at the end.
    engine->LoadEmptyScene("Main Menu Scene");
    EXPECT_EQ(AdsSystemUtility::CurrentSceneNameToWhereParameter(), "scene_main_menu_scene");
}

}  // namespace
