/*
 * Prepares an engine, a save database and the simulated SDKs for tests of the mediation network,
 * and clears the static state at both ends of a test. StartMediationWithLoadsByHand is the usual
 * way in: it scripts the SDK, adds the network and the facade, then runs frames until the facade
 * is initialized.
 */
#include "tests/ads/MediationFixture.h"

namespace mediationtest {

void MediationFixture::SetUp() {
    ResetStatics();
    // The path has to be set before Login below, so that the database is opened in this test's own
    // temporary folder.
    Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(data.str());
    Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
    engine = std::make_unique<platform::Engine>(platform::EngineOptions{::test::SourceDir() / "assets"});
    // Types are registered before the scene is loaded and before any test creates objects from
    // engine data that names them.
    platform::RegisterRenderTypes(engine->registry());
    platform::RegisterUiTypes(engine->registry());
    Morvane::RegisterFrameworkUiTypes(engine->registry());
    Morvane::ToastSystem::RegisterToastTypes(engine->registry());
    RegisterAdsTypes(engine->registry());
    engine->LoadEmptyScene("Ads");
    MorvaneRx::AutoInitialize();
    engine->RunFrame();
    Morvane::SaveGameSystem::SaveGame::Login();
    platform::Application::ClearOpenedUrls();
}

void MediationFixture::TearDown() {
    engine.reset();
    ResetStatics();
    Morvane::SaveGameSystem::SaveGame::ResetForTesting();
}

void MediationFixture::ResetStatics() {
    MorvaneRx::ResetForTests();
    AdsManager::ResetForTests();
    platform::sdk::SimulatedSdks::ResetAll();
    Morvane::ViewAnimSystem::ViewManager::ResetForTests();
    Morvane::WindowSystem::WindowManager::ResetForTests();
    Morvane::ViewAnimSystem::ViewAnim::Sorting().Clear();
    Morvane::WindowSystem::Window::Sorting().Clear();
    Morvane::SceneTransitionerSystem::SceneTransitionerEvents::ResetForTests();
    AdsDI::onRemoveAdsForeverChanged.ResetForTests();
    // The time is shared by the class. A value left by an earlier test would count towards the gap
    // before the first MRec of the next one.
    AutoShowMRecAds::lastTimeEndShowMRec = 0;
}

MediationAdsService* MediationFixture::AddMediation(const std::string& id) {
    auto* service = engine->CreateObject("Mediation")->AddComponent<MediationAdsService>();
    service->serviceId = id;
    service->sdkKey = "sdk-key-0123456789";
    // Tests raise SDK events and look up ad views by these unit names, so a renamed unit must be
    // renamed in the tests too.
    service->banner->listPlacementAndroid = {AdsPlacement("default", "banner-unit")};
    service->mRec->listPlacementAndroid = {AdsPlacement("default", "mrec-unit")};
    service->interstitial->listPlacementAndroid = {AdsPlacement("default", "inter-unit")};
    service->rewarded->listPlacementAndroid = {AdsPlacement("default", "rewarded-unit")};
    service->appOpen->listPlacementAndroid = {AdsPlacement("default", "appopen-unit")};
    return service;
}

MediationAdsService* MediationFixture::StartMediationWithLoadsByHand() {
    // Both scripts are set before the facade exists, because initialization may already ask for
    // consent and start loads while RunUntil runs frames.
    Sdk().SetConsentDialogState(platform::sdk::ConsentDialogState::DoesNotApply);
    Sdk().SetDefaultLoad(platform::sdk::AdLoadScript::Never());
    MediationAdsService* service = AddMediation();
    AddFacade({service});
    RunUntil([] { return AdsManager::IsInitialized(); });
    return service;
}

AdsManager* MediationFixture::AddFacade(const std::vector<AdsService*>& networks, float interval) {
    facade = engine->CreateObject("Ads Manager")->AddComponent<AdsManager>();
    for (AdsService* n : networks) facade->listAdsService.emplace_back(n);
    facade->adsCheckingInterval = interval;
    return facade;
}

}  // namespace mediationtest
