// The services of a network that lacks a format, before and without any
// network: every placement-list operation answers its neutral value and a
// show is already Failed, for each kind of format service.

#include <gtest/gtest.h>

#include <memory>

#include "ads/formats/appopen/AppOpenAds.h"
#include "ads/formats/banner/BannerAds.h"
#include "ads/formats/interstitial/InterstitialAds.h"
#include "ads/formats/mrec/MRecAds.h"
#include "ads/formats/native/NativeAdsService.h"
#include "ads/formats/rewarded/RewardedAds.h"

using namespace Morvane::AdsSystem;

namespace {

// Checks the placeholder services directly, with no engine, facade or frames.
// ExpectNeutralPlacementList is the part shared by every service kind, and each test runs it
// before the calls whose signatures differ by format. A typed suite covers the three full-screen
// formats, while the view and native services have their own tests because their Show takes other
// arguments. Results are read straight after Show, so a token has to be finished when it is
// returned.
template <class Service>
void ExpectNeutralPlacementList(Service& service) {
    EXPECT_TRUE(service.GetListPlacement().empty());
    EXPECT_FALSE(service.AddPlacement("default", "unit-1"));
    EXPECT_TRUE(service.GetListPlacementName().empty());  // the refused add kept nothing
    EXPECT_FALSE(service.RemovePlacement("default"));
    service.ClearListPlacement();
    EXPECT_FALSE(service.IsReady("default"));
    EXPECT_FALSE(service.IsAnyReady());
}

// Holds no state; it exists to carry the service type into the typed tests.
template <class Service>
class NotSupportServiceTest : public ::testing::Test {};

using FullScreenServices = ::testing::Types<FullScreenAdsService_NotSupport<RewardedTraits>,
                                            FullScreenAdsService_NotSupport<InterstitialTraits>,
                                            FullScreenAdsService_NotSupport<AppOpenTraits>>;
TYPED_TEST_SUITE(NotSupportServiceTest, FullScreenServices);

TYPED_TEST(NotSupportServiceTest, FullScreenAnswersNeutralValues) {
    TypeParam service;
    ExpectNeutralPlacementList(service);
    // Neither load call returns anything; the point is that both may be made and the show after
    // them still fails.
    service.Load("default");
    service.LoadAllPlacementNotReady();
    auto token = service.Show("default", std::nullopt);
    // Asserted, so that Result() is not read from a token that has none yet.
    ASSERT_TRUE(token->HasResulted());
    EXPECT_EQ(token->Result(), TypeParam::ShowResult::Failed);
}

TEST(NotSupportViewServiceTest, BannerAndMRecAnswerNeutralValues) {
    ViewAdsService_NotSupport<BannerTraits> banner;
    ExpectNeutralPlacementList(banner);
    EXPECT_FALSE(banner.IsShowing("default"));
    EXPECT_FALSE(banner.IsAnyShowingOrWillShow());
    // Hiding with nothing shown is allowed and does not disturb the show that follows.
    banner.HideAll();
    EXPECT_EQ(banner.Show("default", BannerPosition::Top, BannerSize::Banner(), std::nullopt)->Result(),
              ShowBannerResult::Failed);
    ViewAdsService_NotSupport<MRecTraits> mRec;
    ExpectNeutralPlacementList(mRec);
    EXPECT_EQ(mRec.Show("default", MRecPosition::Centered, MRecSize::Default(), std::nullopt)->Result(),
              ShowMRecResult::Failed);
}

TEST(NotSupportNativeServiceTest, AnswersNeutralValues) {
    NativeAdsService_NotSupport native;
    ExpectNeutralPlacementList(native);
    native.Load("default");
    // A null second argument changes nothing: the result is still Failed.
    EXPECT_EQ(native.Show("default", nullptr, std::nullopt)->Result(), ShowNativeResult::Failed);
}

}  // namespace
