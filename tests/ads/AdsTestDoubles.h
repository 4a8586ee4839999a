#pragma once
// Small ad networks of the tests' own. A TestNetwork answers its start after a
// set delay of unscaled time (or cancels, faults or throws), and has a
// quick-start service for each full-screen format whose cells the test drives
// by hand or lets load and fail on their own. AdsFixture builds an engine with
// the dispatcher, a facade and networks, all in code. What builds the facade
// and the networks is compiled once, in AdsTestDoubles.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/core/AdsCondition.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsService.h"
#include "ads/formats/appopen/AppOpenAds.h"
#include "ads/formats/banner/BannerAds.h"
#include "ads/formats/interstitial/InterstitialAds.h"
#include "ads/formats/mrec/MRecAds.h"
#include "ads/formats/native/NativeAdsService.h"
#include "ads/formats/rewarded/RewardedAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "reactive/MorvaneRx.h"
#include "tests/support/SourceDir.h"

namespace adstest {

using namespace Morvane::AdsSystem;
using Morvane::RxSystem::MorvaneRx;
using Morvane::RxSystem::WaitToken;

enum class LoadMode { Manual, LoadAtOnce, FailAtOnce, Throw };
enum class ShowMode { Manual, FailAtOnce, Throw };
enum class InitMode { Answer, Cancel, Fault, Throw };

struct CellScript {
    LoadMode load = LoadMode::Manual;
    ShowMode show = ShowMode::Manual;
};

template <class Traits>
class TestCell : public FullScreenAdsCell<Traits> {
public:
    TestCell(platform::Ref<AdsService> network, AdsPlacement placement, CellScript script)
        : FullScreenAdsCell<Traits>(network, std::move(placement)), script(script) {}
    CellScript script;
    int loads = 0, shows = 0, destroys = 0;

public:
    void ExecuteLoad() override {
        ++loads;
        if (script.load == LoadMode::LoadAtOnce) this->SetAdsLoaded();
        if (script.load == LoadMode::FailAtOnce) this->SetAdsLoadFailed(7, "no fill");
        if (script.load == LoadMode::Throw) throw std::runtime_error("load exploded");
    }
    void ExecuteShow() override {
        ++shows;
        if (script.show == ShowMode::FailAtOnce) this->SetAdsDisplayFailed(std::nullopt, "cannot show");
        if (script.show == ShowMode::Throw) throw std::runtime_error("show exploded");
    }
    void ExecuteDestroy() override { ++destroys; }
};

template <class Traits>
class TestQuickStart : public FullScreenAdsServiceQuickStart<Traits> {
public:
    std::shared_ptr<FullScreenAdsCell<Traits>> CreateAdsCell(const AdsPlacement& placement) override {
        auto cell = std::make_shared<TestCell<Traits>>(this->adsService, placement, script);
        cells.push_back(cell);
        return cell;
    }
    void LoadAllPlacementNotReady() override {
        ++sweeps;
        FullScreenAdsServiceQuickStart<Traits>::LoadAllPlacementNotReady();
    }
    // The live cell of a placement, or null.
    std::shared_ptr<TestCell<Traits>> Cell(const std::string& name) {
        auto it = this->dictAdsCell.find(name);
        return it == this->dictAdsCell.end() ? nullptr
                                             : std::static_pointer_cast<TestCell<Traits>>(it->second);
    }
    CellScript script;
    int sweeps = 0;
    std::vector<std::shared_ptr<TestCell<Traits>>> cells;
};

// A banner or MRec cell that counts the network's calls; the test reports its load.
template <class Traits>
class TestViewCell : public ViewAdsCell<Traits> {
public:
    using ViewAdsCell<Traits>::ViewAdsCell;
    int loads = 0, shows = 0, hides = 0, destroys = 0;

protected:
    void ExecuteLoad() override { ++loads; }
    void ExecuteShow() override { ++shows; }
    void ExecuteHide() override { ++hides; }
    void ExecuteDestroy() override { ++destroys; }
};

template <class Traits>
class TestViewQuickStart : public ViewAdsServiceQuickStart<Traits> {
public:
    std::shared_ptr<ViewAdsCell<Traits>> CreateAdsCell(const AdsPlacement& placement,
                                                       typename Traits::Position position,
                                                       typename Traits::Size size) override {
        auto cell = std::make_shared<TestViewCell<Traits>>(this->adsService, placement, position, size);
        cells.push_back(cell);
        return cell;
    }
    std::shared_ptr<TestViewCell<Traits>> Cell(const std::string& name) {
        auto it = this->dictAdsCell.find(name);
        return it == this->dictAdsCell.end() ? nullptr
                                             : std::static_pointer_cast<TestViewCell<Traits>>(it->second);
    }
    std::vector<std::shared_ptr<TestViewCell<Traits>>> cells;
};

// A native cell that fills the layout's headline and rating when shown.
class TestNativeCell : public NativeAdsCell {
public:
    using NativeAdsCell::NativeAdsCell;
    bool throwOnShow = false;
    int loads = 0, shows = 0, destroys = 0;

protected:
    void ExecuteLoad() override { ++loads; }
    void ExecuteShow(NativeLayout& layout) override {
        ++shows;
        if (throwOnShow) throw std::runtime_error("native show exploded");
        layout.textHeadline.SetContent("Play now");
        layout.starRating.SetContent(4.0f);
    }
    void ExecuteDestroy() override { ++destroys; }
};

class TestNativeQuickStart : public NativeAdsServiceQuickStart {
public:
    std::shared_ptr<NativeAdsCell> CreateAdsCell(const AdsPlacement& placement) override {
        auto cell = std::make_shared<TestNativeCell>(adsService, placement);
        cells.push_back(cell);
        return cell;
    }
    std::shared_ptr<TestNativeCell> Cell(const std::string& name) {
        auto it = dictAdsCell.find(name);
        return it == dictAdsCell.end() ? nullptr : std::static_pointer_cast<TestNativeCell>(it->second);
    }
    std::vector<std::shared_ptr<TestNativeCell>> cells;
};

class TestNetwork : public AdsService {
public:
    TestNetwork();
    ~TestNetwork() override;
    TestNativeQuickStart& NativeService() { return static_cast<TestNativeQuickStart&>(*Native()); }
    template <class Traits>
    TestQuickStart<Traits>& Service() {
        return static_cast<TestQuickStart<Traits>&>(*Traits::ServiceOf(*this));
    }
    template <class Traits>
    TestViewQuickStart<Traits>& ViewService() {
        return static_cast<TestViewQuickStart<Traits>&>(*Traits::ServiceOf(*this));
    }
    // Gives every format one placement "default" with a key, so it can load.
    void WithKeyedPlacements(CellScript script = {});
    template <class Traits>
    void SetUp(CellScript script) {
        auto& s = Service<Traits>();
        s.listPlacementAndroid = {AdsPlacement("default", serviceId + "-unit")};
        s.script = script;
    }

    // Answers as initMode says, initSeconds of unscaled time later.
    std::shared_ptr<WaitToken<bool>> ExecuteInitialize() override;

    float initSeconds = 0;
    bool initResult = true;
    InitMode initMode = InitMode::Answer;
    int initializeCalls = 0;
    float startedAt = -1;
};

class TestCondition : public AdsCondition {
public:
    bool allow = true;
    int asked = 0;
    bool CanShow() override {
        ++asked;
        return allow;
    }
};

class AdsFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;
    TestNetwork* AddNetwork(const std::string& id, float initSeconds = 0, bool result = true);
    // A facade over the networks; its start runs in the next frame.
    AdsManager* AddFacade(const std::vector<TestNetwork*>& networks, float interval = 10);
    // Frames until the facade is initialized (at most `limit` seconds).
    void RunUntilInitialized(float limit = 20);
    static float Now() { return platform::Time::realtimeSinceStartup(); }

    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    AdsManager* facade = nullptr;
};

}  // namespace adstest
