#pragma once
// Typed tuning values by text key. Every key is first declared with a default,
// whose kind fixes the key's kind; the manager initializes its back end, runs
// the one fetch of the process, and from then on a read returns the fetched
// value when the fetch succeeded (fixed per key at its first read) and the
// default otherwise.
//
// All state but the two engine-data fields is static and lives for the
// process, so keys are declared and read before any manager exists. The
// manager is a scene singleton kept across loads (a second one destroys its
// whole object) that initializes itself at start. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "reactive/WaitToken.h"
#include "services/remoteconfig/ConfigObject.h"
#include "services/remoteconfig/RemoteConfigService.h"
#include "services/remoteconfig/RemoteConfigStatus.h"

namespace Morvane::RemoteConfigSystem {

class RemoteConfigManager : public platform::Behaviour {
public:
    using ConfigCollection = std::vector<std::pair<std::string, ConfigObject>>;

    platform::Ref<RemoteConfigService> remoteConfigService;  // set in engine data
    bool autoFetchConfig = true;                             // fetch once initialization succeeded
    void Fields(platform::FieldVisitor& v) override {
        v("remoteConfigService", remoteConfigService);
        v("autoFetchConfig", autoFetchConfig);
    }

    // The live manager, or nullptr.
    static RemoteConfigManager* Instance() { return instance.Lock(); }
    static RemoteConfigSystem::InitStatus InitStatus();
    static RemoteConfigSystem::FetchConfigStatus FetchConfigStatus();
    // Finished once, with InitSuccess or InitFailed.
    static std::shared_ptr<RxSystem::WaitToken<RemoteConfigSystem::InitStatus>> wtInit();
    // Finished once, with FetchSuccess or FetchFailed, if the fetch runs.
    static std::shared_ptr<RxSystem::WaitToken<RemoteConfigSystem::FetchConfigStatus>> wtFetchConfig();

    // Declares a key's default: false with an error log when the value is
    // null or the key is already declared (the first default stays).
    static bool AddDefaultConfig(const std::string& configKey, ConfigObject defaultConfigValue);
    // AddDefaultConfig for each entry in order; refused entries are skipped.
    static void AddDefaultConfigCollection(const ConfigCollection& collection);
    // Forgets every default and cached value, then declares the collection.
    static void SetDefaultConfigCollection(const ConfigCollection& collection);
    // Forgets the key's cached value and default; whether it was declared.
    static bool RemoveDefaultConfig(const std::string& configKey);

    // The key's value: its default until the fetch has succeeded, then the
    // fetched value, cached at the first read (the default when the back end
    // does not hold the key). Throws std::runtime_error for an undeclared key
    // or a T other than the default's kind.
    template <class T>
    static T GetValue(const std::string& configKey) {
        return Read(configKey, typeid(T)).Get<T>();
    }

    // Starts the one fetch of the process, or returns the token of the one
    // that started; a finished fetch is never repeated. Without a manager or
    // a service: an error log and a token already finished with FetchFailed.
    static std::shared_ptr<RxSystem::WaitToken<RemoteConfigSystem::FetchConfigStatus>> FetchConfig();
    static std::shared_ptr<RxSystem::WaitToken<RemoteConfigSystem::FetchConfigStatus>>
    GetWaitTokenFetchConfig() {
        return wtFetchConfig();
    }
    // A token of its own: finished when the fetch ends, or with the status
    // reached then once `secondsTimeout` of real time has passed after five
    // frames; already finished when the fetch has ended.
    static std::shared_ptr<RxSystem::WaitToken<RemoteConfigSystem::FetchConfigStatus>>
    GetWaitTokenFetchConfig(float secondsTimeout);

    // The declared defaults and the values served since the fetch succeeded.
    static const std::map<std::string, ConfigObject>& defaultConfig();
    static const std::map<std::string, ConfigObject>& finalConfig();

    // Starts initialization once; later calls only log the status reached.
    void Init();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tests: back to the state of a fresh process.
    static void ResetForTests();

private:
    // The typed read without its last step: the value a GetValue returns.
    static const ConfigObject& Read(const std::string& configKey, const std::type_info& type);
    platform::Routine InitTimeline();

    bool m_duplicate = false;
    static inline platform::Ref<RemoteConfigManager> instance;
};

}  // namespace Morvane::RemoteConfigSystem
