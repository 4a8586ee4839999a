// The banner and the MRec through one table: show, a second request while
// one is accepted, hide during a load, a re-show reusing the cell and its
// position, a failed cell rebuilt, the slot kept or freed, conditions, and a
// network without the format; then each format's default position and size.

#include <gtest/gtest.h>

#include <sstream>

#include "reactive/SubscribeExtension.h"
#include "tests/ads/AdsTestDoubles.h"

using namespace adstest;

namespace {

// Runs the same scenarios against the banner and MRec managers, with Positions and the traits
// supplying what differs. A request passes from the manager to a network's service, which creates
// or reuses a cell; the test then plays the network by reporting a load or a failure on that cell,
// and runs a frame before reading the outcome. Results are compared as integers because each
// format has its own enumeration: 1 is not enough condition, 2 no ads ready, 3 failed and 4
// success.
template <class Traits>
struct Positions;
template <>
struct Positions<BannerTraits> {
    // The two positions differ so that a re-show with the second can prove that the cell kept the
    // first.
    static constexpr BannerPosition first = BannerPosition::Top, second = BannerPosition::BottomRight;
    static BannerSize Size() { return BannerSize::Leaderboard(); }
};
template <>
struct Positions<MRecTraits> {
    static constexpr MRecPosition first = MRecPosition::TopCenter, second = MRecPosition::BottomLeft;
    // Unlike the 300 by 250 default, so a size that was dropped on the way to the cell would be
    // noticed.
    static MRecSize Size() { return MRecSize(320, 480); }
};

// Sets up two networks, of which only A can show a view, and records both phase events in one
// journal so that their relative order can be checked. The subscriptions are made after
// initialization.
template <class Traits>
class ViewAdsTest : public AdsFixture {
public:
    using Manager = ViewAdsManager<Traits>;
    void SetUp() override {
        AdsFixture::SetUp();
        a = AddNetwork("A");
        a->WithKeyedPlacements();
        bare = engine->CreateObject("Bare")->AddComponent<TestNetworkWithoutViews>();
        bare->serviceId = "bare";
        // The network without views is listed first, so a show that reaches A proves that the
        // manager goes on past a network that cannot serve the format.
        AddFacade({bare, a}, 1000);
        RunUntilInitialized();
        // An entry reads result number, service id, where: "validate 3 A hud". A missing id or
        // where is written as "-", as for a refused request.
        subs.push_back(Morvane::RxSystem::Subscribe(M().PhaseEvents.OnAfterValidate, [this](const auto& d) {
            journal.push_back("validate " + std::to_string(static_cast<int>(d.validateResult)) + " " +
                              d.adsServiceIdWillShow.value_or("-") + " " + d.Where().value_or("-"));
        }));
        subs.push_back(Morvane::RxSystem::Subscribe(M().PhaseEvents.OnAfterShow, [this](const auto& d) {
            journal.push_back("show " + std::to_string(static_cast<int>(d.showResult)) + " " +
                              d.adsServiceIdShowed.value_or("-") + " " + d.Where().value_or("-"));
        }));
    }
    Manager& M() { return *Traits::Manager(); }
    TestViewQuickStart<Traits>& S() { return a->ViewService<Traits>(); }
    // The "hud" argument is the where value that the journal and the load records are expected to
    // carry.
    auto ShowFirst() { return M().Show("", Positions<Traits>::first, Positions<Traits>::Size(), "hud", ""); }

    // A network that keeps the not-supported banner and MRec services.
    class TestNetworkWithoutViews : public TestNetwork {
    public:
        // The base constructor has already run, so these assignments replace whatever view
        // services it made.
        TestNetworkWithoutViews() {
            m_banner = std::make_unique<ViewAdsService_NotSupport<BannerTraits>>();
            m_mRec = std::make_unique<ViewAdsService_NotSupport<MRecTraits>>();
        }
    };

    TestNetwork* a = nullptr;
    TestNetwork* bare = nullptr;
    std::vector<std::string> journal;
    std::vector<Morvane::RxSystem::DisposablePtr> subs;
};

using ViewFormats = ::testing::Types<BannerTraits, MRecTraits>;
TYPED_TEST_SUITE(ViewAdsTest, ViewFormats);

TYPED_TEST(ViewAdsTest, ShowLoadsTheViewOnDemandAndKeepsTheSlot) {
    using Status = typename TypeParam::CellStatus;
    // The token stays unfinished until the network reports, which lets the test look at the cell
    // while it is loading.
    auto token = this->ShowFirst();
    auto cell = this->S().Cell("default");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->AdsStatus(), Status::Loading);
    EXPECT_EQ(cell->position, Positions<TypeParam>::first);
    EXPECT_EQ(cell->size, Positions<TypeParam>::Size());
    // The slot is taken when the request is accepted, not when the view appears; that is what
    // blocks the second request below.
    EXPECT_EQ(this->M().singlePlacementNameShowing, "default");
    EXPECT_FALSE(token->IsFinished());
    // A second request while the first still loads is refused.
    auto second = this->M().Show();
    EXPECT_EQ(static_cast<int>(second->Result()), 0);
    EXPECT_TRUE(this->log.Contains(platform::LogLevel::Info,
                                   std::string("Another ") + TypeParam::text + " is showing"));

    // The load was started by a show request, so once the frame has run the cell goes directly to
    // Showing, with no further call from the manager.
    cell->SetAdsLoaded();
    this->engine->RunFrame();
    EXPECT_EQ(cell->AdsStatus(), Status::Showing);
    EXPECT_EQ(cell->shows, 1);
    EXPECT_EQ(cell->hides, 0);
    EXPECT_EQ(static_cast<int>(token->Result()), 4);
    // Both entries of the refused request lie between the two of the first one: a refusal is
    // settled within the call, while the first request ends only after its load.
    EXPECT_EQ(this->journal,
              (std::vector<std::string>{"validate 3 A hud", "validate 0 - -", "show 0 - -", "show 4 A hud"}));
    // Success keeps the slot; hiding another name leaves it, hiding this one frees it.
    this->M().Hide("other");
    EXPECT_EQ(this->M().singlePlacementNameShowing, "default");
    this->M().Hide("default");
    EXPECT_FALSE(this->M().singlePlacementNameShowing);
    EXPECT_EQ(cell->AdsStatus(), Status::Hiding);
    EXPECT_EQ(cell->hides, 1);

    // Showing the hidden view again reuses the cell at its first position, at once and without a load.
    auto again = this->M().Show("", Positions<TypeParam>::second, Positions<TypeParam>::Size());
    // Read without running a frame, so the result has to be there when Show returns.
    EXPECT_EQ(static_cast<int>(again->Result()), 4);
    EXPECT_EQ(this->S().Cell("default"), cell);
    EXPECT_EQ(cell->position, Positions<TypeParam>::first);
    EXPECT_EQ(cell->loads, 1);
    EXPECT_EQ(cell->shows, 2);
    this->M().HideAll();
    EXPECT_FALSE(this->M().singlePlacementNameShowing);
    EXPECT_EQ(cell->AdsStatus(), Status::Hiding);
}

TYPED_TEST(ViewAdsTest, HideDuringTheLoadCallsOnlyTheNetworksHide) {
    using Status = typename TypeParam::CellStatus;
    // The hide arrives while the cell is still loading. It cannot act yet, so it replaces the
    // action to take after the load, and the loaded cell goes straight to Hiding without one show.
    auto token = this->ShowFirst();
    auto cell = this->S().Cell("default");
    this->M().HideAll();
    EXPECT_EQ(cell->actionAfterLoaded(), TypeParam::Action::Hide);
    cell->SetAdsLoaded();
    this->engine->RunFrame();
    EXPECT_EQ(cell->AdsStatus(), Status::Hiding);
    EXPECT_EQ(cell->shows, 0);
    EXPECT_EQ(cell->hides, 1);
    // The request still counts as a success, though the view never appeared.
    EXPECT_EQ(static_cast<int>(token->Result()), 4);
}

// The load records of a view name the show request that built or reuses it.
TYPED_TEST(ViewAdsTest, LoadRecordsCarryTheShowRequestsParameters) {
    std::vector<std::optional<std::string>> wheres;
    this->subs.push_back(Morvane::RxSystem::Subscribe(
        this->M().Events.OnLoaded, [&](const CellLoadedData<TypeParam>& d) { wheres.push_back(d.Where()); }));
    this->subs.push_back(Morvane::RxSystem::Subscribe(
        this->M().Events.OnLoadFailed,
        [&](const CellLoadFailedData<TypeParam>& d) { wheres.push_back(d.Where()); }));
    this->ShowFirst();
    this->S().Cell("default")->SetAdsLoadFailed(std::nullopt, "no fill");
    this->engine->RunFrame();
    // Accepted because the failure before it freed the slot; with the first cell still loading
    // this request would be refused.
    this->ShowFirst();  // a new cell in place of the failed one
    this->S().Cell("default")->SetAdsLoaded();
    this->engine->RunFrame();
    // One entry comes from the failure of the first cell and one from the load of the second, so a
    // rebuilt cell carries its request's where as well.
    EXPECT_EQ(wheres, (std::vector<std::optional<std::string>>{"hud", "hud"}));
}

TYPED_TEST(ViewAdsTest, AFailedCellFreesTheSlotAndIsRebuiltAtTheNextShow) {
    using Status = typename TypeParam::CellStatus;
    auto token = this->ShowFirst();
    auto cell = this->S().Cell("default");
    cell->SetAdsLoadFailed(std::nullopt, "no fill");
    // The first report wins: this one leaves the result at 3 and adds an error to the log.
    cell->SetAdsLoaded();  // late: only logs
    this->engine->RunFrame();
    EXPECT_EQ(static_cast<int>(token->Result()), 3);
    EXPECT_FALSE(this->M().singlePlacementNameShowing);
    const std::string id = std::string("A ") + TypeParam::text + " ads ";
    EXPECT_TRUE(
        this->log.Contains(platform::LogLevel::Error, id + "load failed: no fill. Ads Placement: default"));
    EXPECT_TRUE(this->log.Contains(
        platform::LogLevel::Error,
        id + "cannot SetAdsLoaded because AdsStatus is not Loading. Ads Placement: default"));
    auto next = this->M().Show();
    auto rebuilt = this->S().Cell("default");
    ASSERT_NE(rebuilt, cell);
    // The replaced cell is destroyed exactly once, and the new one begins its own single load.
    EXPECT_EQ(cell->destroys, 1);
    EXPECT_EQ(rebuilt->AdsStatus(), Status::Loading);
    EXPECT_EQ(rebuilt->loads, 1);
}

TYPED_TEST(ViewAdsTest, ConditionsAndANetworkWithoutTheFormat) {
    // The template keyword is required because engine is reached through a dependent type; without
    // it the < would be parsed as less-than.
    auto* no = this->engine->CreateObject("no")->template AddComponent<TestCondition>();
    no->allow = false;
    // A null entry next to a real condition: it is reported in the log, and the refusal of the
    // real one still decides the result.
    this->M().listCondition.emplace_back();
    this->M().listCondition.emplace_back(no);
    EXPECT_EQ(static_cast<int>(this->M().Show()->Result()), 1);
    EXPECT_TRUE(
        this->log.Contains(platform::LogLevel::Error,
                           std::string("There is null ") + TypeParam::text + " condition in the list"));
    EXPECT_TRUE(this->log.Contains(platform::LogLevel::Info,
                                   std::string("Not enough condition to show ") + TypeParam::text));
    // The conditions are checked before any service is asked, so a refusal leaves no cell behind.
    EXPECT_TRUE(this->S().dictAdsCell.empty());
    // The network without the format: Failed, and hiding all on it is silent.
    auto& none = *TypeParam::ServiceOf(*this->bare);
    EXPECT_EQ(static_cast<int>(none.Show("default", Positions<TypeParam>::first, Positions<TypeParam>::Size(),
                                         std::nullopt)
                                   ->Result()),
              3);
    none.HideAll();
    EXPECT_FALSE(none.IsReady("default"));
    // A named placement that no network lists: no ads ready.
    this->M().listCondition.clear();
    EXPECT_EQ(static_cast<int>(this->M().Show("nowhere")->Result()), 2);
}

TYPED_TEST(ViewAdsTest, AllowMultipleTakesNoSlot) {
    this->M().allowMultiple = true;
    this->ShowFirst();
    EXPECT_FALSE(this->M().singlePlacementNameShowing);
    // The second placement gives the second request a cell of its own, so two views load side by
    // side.
    this->S().AddPlacement("second", "unit-2");
    auto other = this->M().Show("second");
    EXPECT_NE(this->S().Cell("second"), nullptr);
    // Unfinished because its view is still loading; a cell exists for it, which a refused request
    // would not have.
    EXPECT_FALSE(other->IsFinished());
}

class ViewDefaultsTest : public AdsFixture {};

TEST_F(ViewDefaultsTest, DefaultPositionsAndSizes) {
    TestNetwork* a = AddNetwork("A");
    a->WithKeyedPlacements();
    AddFacade({a});
    RunUntilInitialized();
    // Only the position is passed, so the size comes from the default. The position differs from
    // defaultPosition, CenterLeft, which shows that the argument takes precedence.
    AdsManager::MRec().Show(MRecPosition::Centered);
    auto mrec = a->ViewService<MRecTraits>().Cell("default");
    ASSERT_NE(mrec, nullptr);
    EXPECT_EQ(mrec->position, MRecPosition::Centered);
    EXPECT_EQ(mrec->size, MRecSize(300, 250));
    AdsManager::Banner().Show();
    auto banner = a->ViewService<BannerTraits>().Cell("default");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, BannerPosition::Bottom);
    EXPECT_TRUE(banner->size.isSmartBanner);
    EXPECT_EQ(AdsManager::MRec().defaultPosition, MRecPosition::CenterLeft);
    // A loading banner counts as one that will show but not as one showing, so the two questions
    // differ until the load is reported.
    EXPECT_TRUE(AdsManager::Banner().IsAnyShowingOrWillShow());
    EXPECT_FALSE(AdsManager::Banner().IsAnyShowing());
    // The facade's sweep leaves banners alone.
    engine->AdvanceSeconds(25);
    EXPECT_EQ(a->ViewService<BannerTraits>().cells.size(), 1u);
}

}  // namespace
