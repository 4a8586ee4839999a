#pragma once
// The one entry for analytics: events by name with no parameter, one, a list
// or a dictionary of parameters, and user properties as texts. Every call is
// checked once (AnalyticsUtility) and then handed to each back end of the
// engine-data list in order; a back end that throws is logged and the next
// still gets the call. Until the manager exists and has initialized, every
// call is refused with an error log and lost (nothing is queued).
//
// A scene singleton kept across loads (a second one destroys its whole
// object) that initializes itself at start: it starts every back end and
// waits for each in list order; it fails when an entry is missing or a back
// end could not start. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "reactive/WaitToken.h"
#include "services/analytics/AnalyticsInitStatus.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/ParameterObject.h"

namespace Morvane::AnalyticsSystem {

class AnalyticsManager : public platform::Behaviour {
public:
    std::vector<platform::Ref<AnalyticsService>> listAnalyticsService;  // set in engine data
    void Fields(platform::FieldVisitor& v) override { v("listAnalyticsService", listAnalyticsService); }

    // The live manager, or nullptr.
    static AnalyticsManager* Instance() { return instance.Lock(); }

    AnalyticsSystem::InitStatus InitStatus() const { return m_initStatus; }
    // Finished once, with InitSuccess or InitFailed.
    const std::shared_ptr<RxSystem::WaitToken<AnalyticsSystem::InitStatus>> wtInit =
        RxSystem::WaitToken<AnalyticsSystem::InitStatus>::Create();
    std::shared_ptr<RxSystem::WaitToken<AnalyticsSystem::InitStatus>> GetWaitTokenInit() const {
        return wtInit;
    }
    // A token of its own: finished when initialization ends, or with the
    // status reached then once `secondsTimeout` of real time has passed after
    // five frames; already finished when initialization has ended.
    std::shared_ptr<RxSystem::WaitToken<AnalyticsSystem::InitStatus>> GetWaitTokenInit(float secondsTimeout);

    // Starts initialization once; later calls only log the status reached.
    void Init();

    // The first two checks of every call, each with its error log.
    static bool CheckInstanceExist();
    static bool CheckInitialize();
    // The same test without a log: whether calls would be let through now.
    static bool IsInitialized();

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const ParameterObject* parameter);
    static void LogEvent(const std::string& eventName, const ParameterObject& parameter) {
        LogEvent(eventName, &parameter);
    }
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         const std::string& parameterValue);
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         const char* parameterValue);
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         std::int32_t parameterValue);
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         std::int64_t parameterValue);
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         double parameterValue);
    static void LogEvent(const std::string& eventName, const std::string& parameterName,
                         float parameterValue);
    static void LogEvent(const std::string& eventName, const std::vector<ParameterObject>* listParameter);
    static void LogEvent(const std::string& eventName, const std::vector<ParameterObject>& listParameter) {
        LogEvent(eventName, &listParameter);
    }
    static void LogEvent(const std::string& eventName, const DictParameter* dictParameter);
    static void LogEvent(const std::string& eventName, const DictParameter& dictParameter) {
        LogEvent(eventName, &dictParameter);
    }
    static void SetUserProperty(const std::string& propertyName, const std::string& propertyValue);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tests: forgets the live manager.
    static void ResetForTests() { instance.Reset(); }

private:
    template <class Call>
    static void SendToEach(const Call& call);
    platform::Routine InitTimeline();
    void FinishInit(AnalyticsSystem::InitStatus status);

    AnalyticsSystem::InitStatus m_initStatus = AnalyticsSystem::InitStatus::NotInit;
    bool m_duplicate = false;
    static inline platform::Ref<AnalyticsManager> instance;
};

}  // namespace Morvane::AnalyticsSystem
