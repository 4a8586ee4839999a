// The full-screen show flow, one table run against the rewarded, the
// interstitial and the app-open format: refusals (another ad showing, a
// condition, no ready placement), a null condition, an accepted show and one
// that fails inside the show call, with their phase events, timestamps and the
// reload after the show; then the selection over two networks, the rewarded
// close rule on the virtual clock, and the cells' wrong-status reports.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "reactive/SubscribeExtension.h"
#include "tests/ads/AdsTestDoubles.h"

using namespace adstest;

namespace {

// What a format's successful show looks like, and how a network completes one.
template <class Traits>
struct Format;
template <>
struct Format<RewardedTraits> {
    static constexpr ShowRewardedResult success = ShowRewardedResult::Finished;
    static void Complete(TestCell<RewardedTraits>& cell) {
        cell.SetEarnedReward();
        cell.SetAdsClosed();
    }
    using Other = InterstitialTraits;
};
template <>
struct Format<InterstitialTraits> {
    // A completed interstitial is reported as Skipped.
    static constexpr ShowInterstitialResult success = ShowInterstitialResult::Skipped;
    static void Complete(TestCell<InterstitialTraits>& cell) { cell.SetAdsClosed(); }
    using Other = RewardedTraits;
};
template <>
struct Format<AppOpenTraits> {
    static constexpr ShowAppOpenResult success = ShowAppOpenResult::Success;
    static void Complete(TestCell<AppOpenTraits>& cell) { cell.SetAdsClosed(); }
    using Other = RewardedTraits;
};

template <class Traits>
class FullScreenShowTest : public AdsFixture {
public:
    using Manager = FullScreenAdsManager<Traits>;
    using ShowResult = typename Traits::ShowResult;

    void SetUp() override {
        AdsFixture::SetUp();
        Build();
    }
    // A facade over network "A" (and "B" when asked), initialized, after its
    // first sweep; then the placements "default" and "bonus" get keys, so that
    // nothing has loaded yet. The reload loop is far away.
    void Build(bool twoNetworks = false) {
        a = AddNetwork("A");
        std::vector<TestNetwork*> list{a};
        if (twoNetworks) list.push_back(b = AddNetwork("B"));
        AddFacade(list, 1000);
        RunUntilInitialized();
        engine->AdvanceSeconds(1.1f);
        for (TestNetwork* n : list) {
            n->WithKeyedPlacements();
            Service(*n).listPlacementAndroid.emplace_back("bonus", n->serviceId + "-bonus");
        }
        Listen();
    }
    void Rebuild(bool twoNetworks = false) {
        subscriptions.clear();
        journal.clear();
        AdsFixture::TearDown();
        AdsFixture::SetUp();
        Build(twoNetworks);
    }
    Manager& M() { return *Traits::Manager(); }
    TestQuickStart<Traits>& Service(TestNetwork& n) { return n.Service<Traits>(); }
    // Loads the placement on the network and reports it loaded.
    std::shared_ptr<TestCell<Traits>> Ready(TestNetwork& n, const std::string& name = "default") {
        Service(n).Load(name);
        auto cell = Service(n).Cell(name);
        cell->SetAdsLoaded();
        return cell;
    }
    void Listen() {
        subscriptions.push_back(Morvane::RxSystem::Subscribe(
            M().PhaseEvents.OnAfterValidate, [this](const OnAfterValidateData<Traits>& d) {
                journal.push_back("validate " + Line(static_cast<int>(d.validateResult),
                                                     d.adsServiceIdWillShow, d.adsPlacementNameWillShow, d));
            }));
        subscriptions.push_back(Morvane::RxSystem::Subscribe(
            M().PhaseEvents.OnAfterShow, [this](const OnAfterShowData<Traits>& d) {
                journal.push_back("show " + Line(static_cast<int>(d.showResult), d.adsServiceIdShowed,
                                                 d.adsPlacementNameShowed, d));
            }));
    }
    static std::string Line(int result, const std::optional<std::string>& id,
                            const std::optional<std::string>& name,
                            const Morvane::AdsSystem::Core::AdsEventDataBase& d) {
        std::ostringstream s;
        s << result << " " << id.value_or("-") << " " << name.value_or("-") << " " << d.Where().value_or("-")
          << " " << d.Reason().value_or("-");
        return s.str();
    }

    TestNetwork* a = nullptr;
    TestNetwork* b = nullptr;
    std::vector<std::string> journal;
    std::vector<Morvane::RxSystem::DisposablePtr> subscriptions;
};

using Formats = ::testing::Types<RewardedTraits, InterstitialTraits, AppOpenTraits>;
TYPED_TEST_SUITE(FullScreenShowTest, Formats);

TYPED_TEST(FullScreenShowTest, ShowFlowTable) {
    using Traits = TypeParam;
    using ShowResult = typename Traits::ShowResult;
    const int success = static_cast<int>(Format<Traits>::success);
    const std::string text = Traits::text;

    struct Case {
        const char* name;
        std::function<void(FullScreenShowTest<Traits>&)> arrange;
        int validate;
        int show;  // the token's result once the show is over
        std::string logLine;
        bool conditionAsked;
        bool startsLoads;  // the request itself started loads
    };
    const std::vector<Case> cases = {
        {"another full-screen ad showing",
         [](auto& t) {
             using Other = typename Format<Traits>::Other;
             t.Ready(*t.a);
             t.a->template Service<Other>().Load("default");
             t.a->template Service<Other>().Cell("default")->SetAdsLoaded();
             Traits::Manager();  // the other format's show stays open
             Other::Manager()->Show();
         },
         0, 0, "Another ads is showing", false, false},
        {"this format already showing",
         [](auto& t) {
             t.Ready(*t.a);
             t.Ready(*t.a, "bonus");
             t.M().Show();
             t.journal.clear();
         },
         0, 0, "Another ads is showing", false, false},
        {"a condition refusing",
         [](auto& t) {
             auto* c = t.engine->CreateObject("no")->template AddComponent<TestCondition>();
             c->allow = false;
             t.M().listCondition.emplace_back(c);
         },
         1, 1, "Not enough condition to show " + text, true, false},
        {"nothing ready", [](auto&) {}, 2, 2, "No ads ready", true, true},
        {"a null condition allows",
         [](auto& t) {
             t.Ready(*t.a);
             auto* gone = t.engine->CreateObject("gone")->template AddComponent<TestCondition>();
             t.M().listCondition.emplace_back();
             t.M().listCondition.emplace_back(gone);
             t.engine->DestroyImmediate(gone->gameObject());
             t.M().listCondition.emplace_back(
                 t.engine->CreateObject("yes")->template AddComponent<TestCondition>());
         },
         3, success, "There is null " + text + " condition in the list", true, false},
        {"accepted", [](auto& t) { t.Ready(*t.a); }, 3, success, "", true, false},
        {"failed inside the show call", [](auto& t) { t.Ready(*t.a)->script.show = ShowMode::FailAtOnce; }, 4,
         3, "A " + text + " ads show failed: cannot show. Ads Placement: default", true, false},
        {"show call throws", [](auto& t) { t.Ready(*t.a)->script.show = ShowMode::Throw; }, 4, 3,
         "show exploded", true, false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->Rebuild();
        auto* condition = this->engine->CreateObject("counting")->template AddComponent<TestCondition>();
        this->M().listCondition.emplace_back(condition);
        c.arrange(*this);
        condition->asked = 0;
        this->log.Clear();
        this->journal.clear();
        const std::size_t cellsBefore = this->Service(*this->a).cells.size();
        const float startBefore = this->M().LastRealTimeStartShow;
        const float requestedAt = this->Now();

        auto token = this->M().Show("home", "finish_level");

        if (!c.logLine.empty()) {
            EXPECT_TRUE(this->log.Contains(c.logLine)) << c.logLine;
        }
        EXPECT_EQ(condition->asked > 0, c.conditionAsked);
        EXPECT_EQ(this->Service(*this->a).cells.size() > cellsBefore, c.startsLoads);
        const bool handedOver = c.validate >= 3;
        if (!handedOver) {
            // Refusals are plain log lines, finished at once, and change no timestamp.
            EXPECT_TRUE(this->log.Contains(platform::LogLevel::Info, c.logLine));
            ASSERT_TRUE(token->HasResulted());
            EXPECT_EQ(static_cast<int>(token->Result()), c.show);
            EXPECT_EQ(this->journal, (std::vector<std::string>{
                                         "validate " + std::to_string(c.validate) + " - - home finish_level",
                                         "show " + std::to_string(c.show) + " - - home finish_level"}));
            EXPECT_EQ(this->M().LastRealTimeStartShow, startBefore);
            continue;
        }
        EXPECT_FLOAT_EQ(this->M().LastRealTimeStartShow, requestedAt);
        const std::string handed = " A default home finish_level";
        if (c.validate == 3) {
            EXPECT_TRUE(this->M().IsShowing);
            EXPECT_TRUE(AdsManager::IsShowingAnyFullScreenAds());
            EXPECT_FALSE(token->IsFinished());
            EXPECT_EQ(this->journal, (std::vector<std::string>{"validate 3" + handed}));
            EXPECT_EQ(this->M().LastRealTimeEndShow, -999);
            this->engine->AdvanceSeconds(2);
            Format<Traits>::Complete(*this->Service(*this->a).Cell("default"));
            this->engine->RunFrames(60);
        }
        // Over: the timestamps, IsShowing, the after-show event and the result.
        ASSERT_TRUE(token->HasResulted());
        EXPECT_EQ(static_cast<int>(token->Result()), c.show);
        EXPECT_FALSE(this->M().IsShowing);
        EXPECT_EQ(this->journal, (std::vector<std::string>{"validate " + std::to_string(c.validate) + handed,
                                                           "show " + std::to_string(c.show) + handed}));
        const float endedAt = this->M().LastRealTimeEndShow;
        EXPECT_GE(endedAt, requestedAt);
        if (c.show == success)
            EXPECT_EQ(this->M().LastRealTimeEndShowSuccess, endedAt);
        else
            EXPECT_EQ(this->M().LastRealTimeEndShowSuccess, -999);
        // After the show the placement has no cell until the reload, 10 frames plus 3 s later.
        auto& service = this->Service(*this->a);
        ASSERT_EQ(service.Cell("default"), nullptr);
        EXPECT_EQ(service.cells.back()->destroys, 1);
        const std::size_t cellsAfterShow = service.cells.size();
        const float frameEnd = this->Now() - endedAt;  // frames already run since the end
        this->engine->RunFrames(10);
        this->engine->AdvanceSeconds(2.9f - frameEnd);
        EXPECT_EQ(service.Cell("default"), nullptr);
        this->engine->AdvanceSeconds(0.35f);
        ASSERT_NE(service.Cell("default"), nullptr);
        EXPECT_EQ(service.cells.size(), cellsAfterShow + 1);
        EXPECT_EQ(service.Cell("default")->AdsStatus(), Traits::CellStatus::Loading);
    }
    (void)sizeof(ShowResult);
}

// The reload after a show waits exactly 10 frames before its 3 s: with frames
// from the 10th on long enough for the 3 s to pass in one, it comes in the 11th
// frame after the show ended (the 3 s start in the 10th), not earlier or later.
TYPED_TEST(FullScreenShowTest, TheReloadAfterAShowWaitsTenFramesThenThreeSeconds) {
    auto& service = this->Service(*this->a);
    auto cell = this->Ready(*this->a);
    auto token = this->M().Show();
    Format<TypeParam>::Complete(*cell);
    this->engine->RunFrame(0.001f);  // the show routine sees the end
    ASSERT_TRUE(token->HasResulted());
    ASSERT_EQ(service.Cell("default"), nullptr);
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        // Short frames up to the 9th; from the 10th on, each lasts more than the 3 s.
        this->engine->RunFrame(frame < 10 ? 0.001f : 3.5f);
        EXPECT_EQ(service.Cell("default"), nullptr);
    }
    this->engine->RunFrame(3.5f);  // the 11th
    ASSERT_NE(service.Cell("default"), nullptr);
    EXPECT_EQ(service.Cell("default")->AdsStatus(), TypeParam::CellStatus::Loading);
}

TYPED_TEST(FullScreenShowTest, TimestampsStartAtMinus999AndEmptyWhereReasonPassNoParameters) {
    EXPECT_EQ(this->M().LastRealTimeStartShow, -999);
    EXPECT_EQ(this->M().LastRealTimeEndShow, -999);
    EXPECT_EQ(this->M().LastRealTimeEndShowSuccess, -999);
    this->M().Show("", "");
    EXPECT_EQ(this->journal, (std::vector<std::string>{"validate 2 - - - -", "show 2 - - - -"}));
}

TYPED_TEST(FullScreenShowTest, SelectionPrefersTheFirstReadyNetworkAndLoadsOnTheWay) {
    this->Rebuild(true);
    auto& onA = this->Service(*this->a);
    auto& onB = this->Service(*this->b);
    this->Ready(*this->b);
    auto token = this->M().Show();
    // A was asked to load both its placements on the way; B's first placement was ready.
    ASSERT_NE(onA.Cell("default"), nullptr);
    EXPECT_EQ(onA.Cell("default")->AdsStatus(), TypeParam::CellStatus::Loading);
    EXPECT_NE(onA.Cell("bonus"), nullptr);
    EXPECT_EQ(onB.Cell("bonus"), nullptr);  // placements after the ready one are not visited
    EXPECT_EQ(this->journal, (std::vector<std::string>{"validate 3 B default - -"}));

    // A named placement that no network lists: refused, nothing loaded.
    this->Rebuild(true);
    auto named = this->M().Show("nowhere");
    EXPECT_EQ(static_cast<int>(named->Result()), 2);
    EXPECT_TRUE(this->Service(*this->a).dictAdsCell.empty());
    EXPECT_TRUE(this->Service(*this->b).dictAdsCell.empty());

    // A named placement skips networks that do not list it.
    this->Service(*this->a).RemovePlacement("bonus");
    this->Ready(*this->b, "bonus");
    auto bonus = this->M().Show("bonus");
    EXPECT_EQ(this->journal.back(), "validate 3 B bonus - -");
    EXPECT_TRUE(this->Service(*this->a).dictAdsCell.empty());
}

TYPED_TEST(FullScreenShowTest, PlacementListOperations) {
    auto& service = this->Service(*this->a);
    EXPECT_TRUE(service.AddPlacement("extra", "k"));
    EXPECT_FALSE(service.AddPlacement("extra", "k2"));
    EXPECT_TRUE(this->log.Contains(platform::LogLevel::Error, std::string("Cannot add ") + TypeParam::text +
                                                                  " placement because exist: extra"));
    EXPECT_EQ(service.GetListPlacementName(), (std::vector<std::string>{"default", "bonus", "extra"}));
    EXPECT_TRUE(service.RemovePlacement("extra"));
    EXPECT_FALSE(service.RemovePlacement("extra"));
    // A placement without a key is never loaded.
    EXPECT_TRUE(service.AddPlacement("blank", "   "));
    service.Load("blank");
    EXPECT_EQ(service.Cell("blank"), nullptr);
    // A failed cell is replaced by the next load; a loading one is left alone.
    service.script.load = LoadMode::FailAtOnce;
    service.Load("default");
    auto failed = service.Cell("default");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->AdsStatus(), TypeParam::CellStatus::Failed);
    EXPECT_FALSE(service.IsAnyReady());
    service.script.load = LoadMode::Manual;
    service.Load("default");
    EXPECT_EQ(failed->destroys, 1);
    auto fresh = service.Cell("default");
    EXPECT_NE(fresh, failed);
    service.Load("default");
    EXPECT_EQ(service.Cell("default"), fresh);
    EXPECT_EQ(fresh->loads, 1);
    fresh->SetAdsLoaded();
    EXPECT_TRUE(this->M().IsReady("default"));
    EXPECT_TRUE(this->M().IsAnyReady());
    service.ClearListPlacement();
    EXPECT_TRUE(service.GetListPlacement().empty());
    EXPECT_TRUE(service.IsReady("default"));  // the cells stay
}

// A full-screen cell's load records name no show request, even when the cell holds one's parameters.
TYPED_TEST(FullScreenShowTest, LoadRecordsCarryNoParameters) {
    std::vector<std::optional<std::string>> wheres;
    auto loaded = Morvane::RxSystem::Subscribe(
        this->M().Events.OnLoaded, [&](const CellLoadedData<TypeParam>& d) { wheres.push_back(d.Where()); });
    auto failed = Morvane::RxSystem::Subscribe(
        this->M().Events.OnLoadFailed,
        [&](const CellLoadFailedData<TypeParam>& d) { wheres.push_back(d.Where()); });
    auto& service = this->Service(*this->a);
    for (const char* name : {"default", "bonus"}) {
        service.Load(name);
        service.Cell(name)->Parameters = AdsParameters{{"where", "hud"}};
    }
    service.Cell("default")->SetAdsLoaded();
    service.Cell("bonus")->SetAdsLoadFailed(1, "no fill");
    this->engine->RunFrame();
    EXPECT_EQ(wheres, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
}

TYPED_TEST(FullScreenShowTest, CellWrongStatusReportsOnlyLog) {
    const std::string id = std::string("A ") + TypeParam::text + " ads ";
    auto cell = this->Ready(*this->a);
    this->log.Clear();
    cell->SetAdsLoaded();
    cell->SetAdsLoadFailed(1, "late");
    cell->SetAdsDisplayFailed(2, "nope");
    cell->SetAdsClosed();
    EXPECT_EQ(cell->AdsStatus(), TypeParam::CellStatus::WaitToShow);
    EXPECT_EQ(this->log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{
                  id + "cannot SetAdsLoaded because AdsStatus is not Loading. Ads Placement: default",
                  id + "cannot SetAdsLoadFailed because AdsStatus is not Loading. Ads Placement: default",
                  id + "cannot SetAdsShowFailed because AdsStatus is not Showing. Ads Placement: default",
                  id + "cannot SetAdsClosed because AdsStatus is not Showing. Ads Placement: default"}));
    // Load failures log the network's message and emit the record with its code.
    std::vector<std::pair<std::optional<int>, std::string>> failures;
    auto sub = Morvane::RxSystem::Subscribe(this->M().Events.OnLoadFailed,
                                            [&](const CellLoadFailedData<TypeParam>& d) {
                                                failures.emplace_back(d.errorCode, d.errorMessage);
                                                EXPECT_EQ(d.Where(), std::nullopt);
                                            });
    auto& service = this->Service(*this->a);
    service.script.load = LoadMode::FailAtOnce;
    service.Load("bonus");
    EXPECT_TRUE(
        this->log.Contains(platform::LogLevel::Error, id + "load failed: no fill. Ads Placement: bonus"));
    EXPECT_EQ(failures, (std::vector<std::pair<std::optional<int>, std::string>>{{7, "no fill"}}));
    // An exception of the network's load fails the cell and is logged, not thrown.
    service.script.load = LoadMode::Throw;
    service.Load("bonus");
    EXPECT_EQ(service.Cell("bonus")->AdsStatus(), TypeParam::CellStatus::Failed);
    EXPECT_TRUE(this->log.Contains(platform::LogLevel::Exception, "load exploded"));
    // A cell not ready to show refuses at once.
    service.Cell("bonus")->Show();
    EXPECT_TRUE(this->log.Contains(id + "cannot show because not wait to show. Ads Placement: bonus"));
}

// The rewarded close rule, on the virtual clock.
class RewardedCloseTest : public FullScreenShowTest<RewardedTraits> {};

TEST_F(RewardedCloseTest, CloseRuleTable) {
    struct Case {
        const char* name;
        float closeAfter;  // seconds after the show started
        float rewardAt;    // seconds after the close (negative: before it); NaN: never
        ShowRewardedResult result;
    };
    const float never = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"reward before the close", 10, -0.5f, ShowRewardedResult::Finished},
        {"reward 0.3 s after the close", 10, 0.3f, ShowRewardedResult::Finished},
        {"reward after the window", 10, 1.0f, ShowRewardedResult::Skipped},
        {"no reward, 10 s", 10, never, ShowRewardedResult::Skipped},
        {"no reward, 29.9 s", 29.9f, never, ShowRewardedResult::Skipped},
        {"no reward, 30.1 s", 30.1f, never, ShowRewardedResult::Finished},
        {"no reward, 40 s", 40, never, ShowRewardedResult::Finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        int rewards = 0, closes = 0;
        auto s1 = Morvane::RxSystem::Subscribe(M().Events.OnEarnedReward, [&](const OnEarnedRewardData& d) {
            ++rewards;
            EXPECT_EQ(d.Reason(), "x2");
        });
        auto s2 =
            Morvane::RxSystem::Subscribe(M().Events.OnClosed, [&](const OnRewardedClosedData&) { ++closes; });
        auto cell = Ready(*a);
        auto token = M().Show("shop", "x2");
        const bool rewardFirst = c.rewardAt == c.rewardAt && c.rewardAt < 0;
        engine->AdvanceSeconds(c.closeAfter + (rewardFirst ? c.rewardAt : 0));
        if (rewardFirst) {
            cell->SetEarnedReward();
            engine->AdvanceSeconds(-c.rewardAt);
        }
        cell->SetAdsClosed();
        if (rewardFirst) {
            EXPECT_EQ(cell->AdsStatus(), RewardedAdsCellStatus::Finished);  // at once
        }
        if (c.rewardAt == c.rewardAt && c.rewardAt > 0) {
            engine->AdvanceSeconds(c.rewardAt);
            cell->SetEarnedReward();
        }
        engine->AdvanceSeconds(1.5f);
        ASSERT_TRUE(token->HasResulted());
        EXPECT_EQ(token->Result(), c.result);
        EXPECT_EQ(rewards, c.result == ShowRewardedResult::Finished ? 1 : 0);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(RewardedCloseTest, ASecondCloseInsideTheWindowIsReportedOnce) {
    int closes = 0;
    auto s =
        Morvane::RxSystem::Subscribe(M().Events.OnClosed, [&](const OnRewardedClosedData&) { ++closes; });
    auto cell = Ready(*a);
    auto token = M().Show();
    engine->AdvanceSeconds(5);
    cell->SetAdsClosed();
    engine->AdvanceSeconds(0.2f);
    cell->SetAdsClosed();
    EXPECT_TRUE(log.Contains(
        platform::LogLevel::Error,
        "A rewarded ads cannot SetAdsClosed because AdsStatus is not Showing. Ads Placement: default"));
    engine->AdvanceSeconds(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(token->Result(), ShowRewardedResult::Skipped);
    // There is no time limit on a show: a network that never closes keeps every format refused.
    auto cell2 = Ready(*a, "bonus");
    auto open = M().Show("bonus");
    engine->AdvanceSeconds(120);
    EXPECT_FALSE(open->IsFinished());
    EXPECT_EQ(AdsManager::AppOpen().Show()->Result(), ShowAppOpenResult::Pending);
}

}  // namespace
