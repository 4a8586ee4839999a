#pragma once
// The ads facade: one per process, kept across scene loads. It starts every
// network once (five frames after its start), waits for them in list order,
// drops the ones that fail, and then keeps reloading every placement that is
// not ready. The game reaches the formats through its static getters:
//   AdsManager::Rewarded().Show("finish_level", "x2_coin");
//
// Main thread only. The getters of the formats and the network list need a
// live facade and throw std::logic_error without one; Instance, IsInitialized,
// Events, CurrentRealTime and the wait-token operations do not.
//
// The facade is built in many places, and its format managers hold 38
// streams: its constructor and destructor are defined out of line, so that
// the streams are built in one file only. The networks are only named here
// (include "ads/core/AdsService.h" to use one).

#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "ads/core/AdsManagerEvents.h"
#include "ads/formats/appopen/AppOpenTypes.h"
#include "ads/formats/banner/BannerTypes.h"
#include "ads/formats/fullscreen/FullScreenAdsManager.h"
#include "ads/formats/interstitial/InterstitialTypes.h"
#include "ads/formats/mrec/MRecTypes.h"
#include "ads/formats/native/NativeAdsManager.h"
#include "ads/formats/rewarded/RewardedTypes.h"
#include "ads/formats/view/ViewAdsManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

class AdsService;

class AdsManager : public platform::Behaviour {
public:
    AdsManager();
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static AdsManager* Instance() { return s_instance; }
    // True once every listed network's initialization has finished; never reset.
    static bool IsInitialized() { return s_isInitialized; }
    // The facade's network list itself (not a copy).
    static std::vector<platform::Ref<AdsService>>& ListAdsService() { return Require().listAdsService; }
    // Seconds of real time since the app started, whatever the time scale: the
    // clock of every ad timestamp. Any thread.
    static float CurrentRealTime();
    static BannerAdsManager& Banner() { return Require().banner; }
    static InterstitialAdsManager& Interstitial() { return Require().interstitial; }
    static RewardedAdsManager& Rewarded() { return Require().rewarded; }
    static AppOpenAdsManager& AppOpen() { return Require().appOpen; }
    static NativeAdsManager& Native() { return Require().native; }
    static MRecAdsManager& MRec() { return Require().mRec; }
    static AdsManagerEvents& Events();
    static bool IsShowingAnyFullScreenAds();

    // The first network with this id (ordinal), or nullptr.
    static AdsService* GetAdsService(std::string_view serviceId);
    // The same as a T; a network of another type with that id throws std::logic_error.
    template <class T>
    static T* GetAdsService(std::string_view serviceId);
    // The first network that is a T, or nullptr.
    template <class T>
    static T* GetAdsService();

    // Finishes when a facade exists (at once when one does).
    static std::shared_ptr<RxSystem::WaitToken<>> WaitHasInstance();
    static void OnHasInstance(std::function<void()> callBack);
    // Finishes when IsInitialized becomes true (at once when it is).
    static std::shared_ptr<RxSystem::WaitToken<>> WaitInitialized();
    static std::function<void()> OnInitialized(std::function<void()> callBack);
    // Every format manager loads its placements that are not ready.
    static void LoadAllAdsNotReady();

    // Tests: forgets the facade, the tokens and IsInitialized.
    static void ResetForTests();

    std::vector<platform::Ref<AdsService>> listAdsService;
    float adsCheckingInterval = 10;
    BannerAdsManager banner;
    InterstitialAdsManager interstitial;
    RewardedAdsManager rewarded;
    AppOpenAdsManager appOpen;
    NativeAdsManager native;
    MRecAdsManager mRec;

private:
    static AdsManager& Require();
    platform::Routine InitTimeline();
    platform::Routine CheckAndLoadAllAdsNotReadyLoop();
    std::vector<SubAdsManager*> AllFormatManagers();

    static inline AdsManager* s_instance = nullptr;
    static inline bool s_isInitialized = false;
    static inline std::shared_ptr<RxSystem::WaitToken<>> wtWaitHasInstance;
    static inline std::shared_ptr<RxSystem::WaitToken<>> wtWaitInitialized;
};

template <class T>
T* AdsManager::GetAdsService(std::string_view serviceId) {
    AdsService* service = GetAdsService(serviceId);
    if (!service) return nullptr;
    T* typed = dynamic_cast<T*>(service);
    if (!typed)
        throw std::logic_error("AdsService " + std::string(serviceId) + " is not of the requested type");
    return typed;
}

template <class T>
T* AdsManager::GetAdsService() {
    for (const auto& entry : ListAdsService())
        if (T* typed = dynamic_cast<T*>(entry.Lock())) return typed;
    return nullptr;
}

}  // namespace Morvane::AdsSystem
