#pragma once
// The simulated network's per-format services. Each keeps its own placement
// list (one placement "default" at first) and ignores the placement, the
// position, the size and the parameters of a request; readiness is the
// network's. They reach their network through the back-link set when the
// facade initializes it. Main thread.

#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdsPlacement.h"
#include "ads/formats/appopen/AppOpenAds.h"
#include "ads/formats/banner/BannerAds.h"
#include "ads/formats/interstitial/InterstitialAds.h"
#include "ads/formats/mrec/MRecAds.h"
#include "ads/formats/native/NativeAdsService.h"
#include "ads/formats/rewarded/RewardedAds.h"

namespace Morvane::AdsSystem::FakeAds {

class FakeAdsService;

// The placement operations every simulated service shares, over its format's service base.
template <class Base>
class FakePlacements : public Base {
public:
    std::vector<AdsPlacement> GetListPlacement() override { return m_placements; }
    bool AddPlacement(const std::string& placementName, const std::string& placementKey) override;
    bool RemovePlacement(const std::string& placementName) override;
    void ClearListPlacement() override { m_placements.clear(); }

protected:
    // The owning network, or nullptr before its initialization (or after it is gone).
    FakeAdsService* Owner() const;
    bool OwnerIsReady() const;

private:
    std::vector<AdsPlacement> m_placements{
        AdsPlacement(AdsPlacement::defaultName, "fake_placement_id_default")};
};

// Interstitial, rewarded and app-open: a full-screen view with buttons after a delay.
template <class Traits>
class FakeFullScreenAdsService : public FakePlacements<FullScreenAdsService<Traits>> {
public:
    using ShowToken = typename FullScreenAdsService<Traits>::ShowToken;
    bool IsReady(const std::string&) override { return this->OwnerIsReady(); }
    void Load(const std::string&) override {}
    ShowToken Show(const std::string& placementName, OptionalAdsParameters parameters) override;
};

using FakeInterstitialAdsService = FakeFullScreenAdsService<InterstitialTraits>;
using FakeRewardedAdsService = FakeFullScreenAdsService<RewardedTraits>;
using FakeAppOpenAdsService = FakeFullScreenAdsService<AppOpenTraits>;

// A banner view that appears after a delay and stays until hidden.
class FakeBannerAdsService : public FakePlacements<BannerAdsService> {
public:
    bool IsReady(const std::string&) override { return OwnerIsReady(); }
    bool IsShowing(const std::string& placementName) override;
    bool IsShowingOrWillShow(const std::string& placementName) override;
    ShowToken Show(const std::string& placementName, Position position, Size size,
                   OptionalAdsParameters parameters) override;
    void Hide(const std::string& placementName) override;
};

// Draws nothing: every show succeeds at once.
class FakeMRecAdsService : public FakePlacements<MRecAdsService> {
public:
    bool IsReady(const std::string&) override { return OwnerIsReady(); }
    bool IsShowing(const std::string&) override { return false; }
    bool IsShowingOrWillShow(const std::string&) override { return false; }
    ShowToken Show(const std::string& placementName, Position position, Size size,
                   OptionalAdsParameters parameters) override;
    void Hide(const std::string&) override {}
};

// Fills a native layout with fixed texts and pictures after a delay.
class FakeNativeAdsService : public FakePlacements<NativeAdsService> {
public:
    bool IsReady(const std::string&) override { return OwnerIsReady(); }
    void Load(const std::string&) override {}
    ShowToken Show(const std::string& placementName, std::shared_ptr<NativeLayout> layout,
                   OptionalAdsParameters parameters) override;
};

}  // namespace Morvane::AdsSystem::FakeAds
