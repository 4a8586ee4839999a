/*
 * Builds ad networks whose start is scripted by the test, and the engine they run in. SetUp must
 * come first, since AddNetwork and AddFacade create their objects in its engine; the networks are
 * made before the facade that lists them. RunUntilInitialized then runs frames, during which the
 * delayed answer scheduled by ExecuteInitialize finishes its token.
 */
#include "tests/ads/AdsTestDoubles.h"

namespace adstest {

TestNetwork::TestNetwork() {
    // Service, ViewService and NativeService downcast to these exact types with an unchecked
    // static_cast, so a service of another type here would make those casts undefined.
    m_interstitial = std::make_unique<TestQuickStart<InterstitialTraits>>();
    m_rewarded = std::make_unique<TestQuickStart<RewardedTraits>>();
    m_appOpen = std::make_unique<TestQuickStart<AppOpenTraits>>();
    m_banner = std::make_unique<TestViewQuickStart<BannerTraits>>();
    m_mRec = std::make_unique<TestViewQuickStart<MRecTraits>>();
    m_native = std::make_unique<TestNativeQuickStart>();
}

TestNetwork::~TestNetwork() = default;

void TestNetwork::WithKeyedPlacements(CellScript script) {
    // Keys are built from serviceId, so it must be set before: "a" gives "a-unit" and "a-banner".
    // The script reaches only full-screen cells created afterwards, because each cell copies it.
    SetUp<InterstitialTraits>(script);
    SetUp<RewardedTraits>(script);
    SetUp<AppOpenTraits>(script);
    ViewService<BannerTraits>().listPlacementAndroid = {AdsPlacement("default", serviceId + "-banner")};
    ViewService<MRecTraits>().listPlacementAndroid = {AdsPlacement("default", serviceId + "-mrec")};
    NativeService().listPlacementAndroid = {AdsPlacement("default", serviceId + "-native")};
}

std::shared_ptr<WaitToken<bool>> TestNetwork::ExecuteInitialize() {
    ++initializeCalls;
    startedAt = platform::Time::realtimeSinceStartup();
    if (initMode == InitMode::Throw) throw std::runtime_error("sdk start exploded");
    auto token = WaitToken<bool>::Create();
    // The delayed action captures copies and shares the token, so changing initMode after this
    // call does not alter an answer already under way.
    const InitMode mode = initMode;
    const bool result = initResult;
    MorvaneRx::RunActionDelayUnscaledTime(
        [token, mode, result] {
            if (mode == InitMode::Cancel)
                token->Cancel();
            else if (mode == InitMode::Fault)
                token->SetFault("sdk fault");
            else
                token->SetResult(result);
        },
        initSeconds);
    return token;
}

void AdsFixture::SetUp() {
    MorvaneRx::ResetForTests();
    AdsManager::ResetForTests();
    // The tree's assets, wherever the test program is started from.
    engine = std::make_unique<platform::Engine>(platform::EngineOptions{::test::SourceDir() / "assets"});
    engine->LoadEmptyScene("Ads");
    MorvaneRx::AutoInitialize();
    engine->RunFrame();
}

void AdsFixture::TearDown() {
    // The engine goes before the static state is reset, so its components are torn down while that
    // state is still in place.
    engine.reset();
    AdsManager::ResetForTests();
    MorvaneRx::ResetForTests();
}

TestNetwork* AdsFixture::AddNetwork(const std::string& id, float initSeconds, bool result) {
    auto* network = engine->CreateObject("Network " + id)->AddComponent<TestNetwork>();
    network->serviceId = id;
    network->initSeconds = initSeconds;
    network->initResult = result;
    return network;
}

AdsManager* AdsFixture::AddFacade(const std::vector<TestNetwork*>& networks, float interval) {
    facade = engine->CreateObject("Ads Manager")->AddComponent<AdsManager>();
    for (TestNetwork* n : networks) facade->listAdsService.emplace_back(n);
    facade->adsCheckingInterval = interval;
    return facade;
}

void AdsFixture::RunUntilInitialized(float limit) {
    const float end = platform::Time::realtimeSinceStartup() + limit;
    while (!AdsManager::IsInitialized() && platform::Time::realtimeSinceStartup() < end) engine->RunFrame();
    // ASSERT_TRUE returns only from this helper. The failure is recorded, but the calling test
    // runs on unless it checks for it.
    ASSERT_TRUE(AdsManager::IsInitialized());
}

}  // namespace adstest
