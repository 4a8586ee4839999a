// A show whose network object is deactivated or destroyed while the show
// runs: the show routine goes with it, yet the show ends as Failed with an
// error line, the manager is no longer showing, the placement's cell is
// dropped, and later requests are served (not refused as Pending). The
// full-screen formats while showing, the banner and MRec while loading.

#include <gtest/gtest.h>

#include "reactive/SubscribeExtension.h"
#include "tests/ads/AdsTestDoubles.h"

using namespace adstest;

namespace {

enum class GoesAway { Deactivated, Destroyed };

class AbandonedShowFixture : public AdsFixture {
public:
    void SetUp() override {
        AdsFixture::SetUp();
        a = AddNetwork("A");
        a->WithKeyedPlacements();
        AddFacade({a}, 1000);
        RunUntilInitialized();
    }
    // The network's object goes away in the middle of a frame's work, as game code would do it.
    void GoAway(GoesAway how) {
        if (how == GoesAway::Deactivated)
            a->gameObject()->SetActive(false);
        else
            engine->Destroy(a->gameObject());
        engine->RunFrame();
    }
    static std::string Ended(const char* format) {
        return std::string("A ") + format +
               " ads show ended as Failed: the network's object was deactivated or destroyed. Ads Placement: "
               "default";
    }

    TestNetwork* a = nullptr;
};

template <class Traits>
class AbandonedFullScreenShowTest : public AbandonedShowFixture {};

using FullScreenFormats = ::testing::Types<RewardedTraits, InterstitialTraits, AppOpenTraits>;
TYPED_TEST_SUITE(AbandonedFullScreenShowTest, FullScreenFormats);

TYPED_TEST(AbandonedFullScreenShowTest, TheShowEndsAsFailedAndLaterRequestsAreServed) {
    using Traits = TypeParam;
    for (GoesAway how : {GoesAway::Deactivated, GoesAway::Destroyed}) {
        SCOPED_TRACE(how == GoesAway::Deactivated ? "deactivated" : "destroyed");
        if (how == GoesAway::Destroyed) {
            this->TearDown();
            this->SetUp();
        }
        auto& service = this->a->template Service<Traits>();
        service.Load("default");
        auto cell = service.Cell("default");
        cell->SetAdsLoaded();
        std::vector<int> shown;
        auto sub = Morvane::RxSystem::Subscribe(
            Traits::Manager()->PhaseEvents.OnAfterShow,
            [&](const OnAfterShowData<Traits>& d) { shown.push_back(static_cast<int>(d.showResult)); });
        auto token = Traits::Manager()->Show("home", "bonus");
        this->engine->RunFrames(3);
        ASSERT_FALSE(token->IsFinished());
        ASSERT_TRUE(AdsManager::IsShowingAnyFullScreenAds());

        this->GoAway(how);

        ASSERT_TRUE(token->HasResulted());
        EXPECT_EQ(token->Result(), Traits::ShowResult::Failed);
        EXPECT_FALSE(Traits::Manager()->IsShowing);
        EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
        EXPECT_EQ(shown, std::vector<int>{3});
        EXPECT_TRUE(this->log.Contains(platform::LogLevel::Error, this->Ended(Traits::text)));
        EXPECT_EQ(cell->destroys, 1);
        // Every full-screen format takes requests again: nothing is ready, which is no Pending.
        this->log.Clear();
        EXPECT_EQ(static_cast<int>(AdsManager::Rewarded().Show()->Result()), 2);
        EXPECT_EQ(static_cast<int>(AdsManager::Interstitial().Show()->Result()), 2);
        EXPECT_EQ(static_cast<int>(AdsManager::AppOpen().Show()->Result()), 2);
        EXPECT_FALSE(this->log.Contains("Another ads is showing"));
        sub->Dispose();
        if (how == GoesAway::Deactivated) {
            // Back on: the placement loads a new cell and shows again.
            this->a->gameObject()->SetActive(true);
            service.Load("default");
            ASSERT_NE(service.Cell("default"), cell);
            service.Cell("default")->SetAdsLoaded();
            auto again = Traits::Manager()->Show();
            EXPECT_FALSE(again->IsFinished());
            EXPECT_TRUE(Traits::Manager()->IsShowing);
        }
    }
}

template <class Traits>
class AbandonedViewShowTest : public AbandonedShowFixture {};

using ViewFormats = ::testing::Types<BannerTraits, MRecTraits>;
TYPED_TEST_SUITE(AbandonedViewShowTest, ViewFormats);

TYPED_TEST(AbandonedViewShowTest, TheLoadingShowEndsAsFailedAndFreesTheSlot) {
    using Traits = TypeParam;
    for (GoesAway how : {GoesAway::Deactivated, GoesAway::Destroyed}) {
        SCOPED_TRACE(how == GoesAway::Deactivated ? "deactivated" : "destroyed");
        if (how == GoesAway::Destroyed) {
            this->TearDown();
            this->SetUp();
        }
        auto& service = this->a->template ViewService<Traits>();
        auto token = Traits::Manager()->Show();
        auto cell = service.Cell("default");
        ASSERT_NE(cell, nullptr);
        this->engine->RunFrames(3);
        ASSERT_FALSE(token->IsFinished());
        ASSERT_EQ(Traits::Manager()->singlePlacementNameShowing, "default");

        this->GoAway(how);

        ASSERT_TRUE(token->HasResulted());
        EXPECT_EQ(token->Result(), Traits::ShowResult::Failed);
        EXPECT_FALSE(Traits::Manager()->singlePlacementNameShowing);
        EXPECT_TRUE(this->log.Contains(platform::LogLevel::Error, this->Ended(Traits::text)));
        EXPECT_EQ(cell->destroys, 1);
        this->log.Clear();
        auto next = Traits::Manager()->Show();
        EXPECT_FALSE(this->log.Contains(std::string("Another ") + Traits::text + " is showing"));
        if (how == GoesAway::Destroyed) {
            EXPECT_EQ(static_cast<int>(next->Result()), 2);  // no network left
            continue;
        }
        // The inactive network still lists the placement: a new cell loads for the request.
        EXPECT_EQ(service.Cell("default"), nullptr);  // its routine cannot start on an inactive object
        EXPECT_EQ(static_cast<int>(next->Result()), 3);
        this->a->gameObject()->SetActive(true);
        auto again = Traits::Manager()->Show();
        ASSERT_NE(service.Cell("default"), nullptr);
        EXPECT_NE(service.Cell("default"), cell);
        EXPECT_FALSE(again->IsFinished());
    }
}

}  // namespace
