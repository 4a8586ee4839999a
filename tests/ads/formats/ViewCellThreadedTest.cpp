// Banner and MRec cells loaded by a network on its own thread while the main
// thread runs frames, asks whether the view is showing and hides it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "reactive/SubscribeExtension.h"
#include "tests/ads/AdsTestDoubles.h"

using namespace adstest;

namespace {

using Clock = std::chrono::steady_clock;

class ViewCellThreadedTest : public AdsFixture {};

TEST_F(ViewCellThreadedTest, LoadsReportedFromAWorkerWhileTheMainThreadPolls) {
    TestNetwork* network = AddNetwork("T");
    network->WithKeyedPlacements();
    AddFacade({network}, 1000);
    RunUntilInitialized();
    int loaded = 0;
    auto sub = Morvane::RxSystem::Subscribe(AdsManager::Banner().Events.OnLoaded,
                                            [&](const OnBannerLoadedData&) { ++loaded; });
    auto& service = network->ViewService<BannerTraits>();
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Every third round the network reports a failed load.
        auto token = AdsManager::Banner().Show();
        auto cell = service.Cell("default");
        ASSERT_NE(cell, nullptr);
        const bool fail = round % 3 == 2;
        std::thread worker([cell, fail] {
            if (fail)
                cell->SetAdsLoadFailed(1, "no fill");
            else
                cell->SetAdsLoaded();
            cell->NotifyAdsDisplayed();
        });
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (!token->IsFinished() && Clock::now() < end) {
            (void)AdsManager::Banner().IsAnyShowingOrWillShow();
            engine->RunFrame();
        }
        worker.join();
        ASSERT_TRUE(token->HasResulted());
        EXPECT_EQ(token->Result(), fail ? ShowBannerResult::Failed : ShowBannerResult::Success);
        if (!fail) {
            EXPECT_TRUE(AdsManager::Banner().IsShowing("default"));
            AdsManager::Banner().HideAll();
            cell->SetAdsLoadFailed(1, "late");  // wrong status: only logs
            service.dictAdsCell.clear();        // the next round starts from no cell
        }
        engine->RunFrame();
    }
    EXPECT_EQ(loaded, kRounds - kRounds / 3);
}

}  // namespace
