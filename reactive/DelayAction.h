#pragma once
// One action that the dispatcher runs after a delay. Its clock starts when the
// dispatcher's per-frame pass first sees it (not at the call). Main thread only,
// except construction (any thread, under the dispatcher lock).

#include <functional>

namespace Morvane::RxSystem {

class DelayAction {
public:
    DelayAction(std::function<void()> action, float delayTime, bool ignoreTimeScale);

    // Starts the entry's clock: due at now + delayTime.
    void Initialize();
    // True once the entry's clock has reached its due time.
    bool IsTimeToExecute() const;

    float delayTime;
    bool ignoreTimeScale;  // true: unscaled game time; false: scaled game time
    bool initialized = false;
    float timeExecute = 0;
    std::function<void()> action;

private:
    float Now() const;
};

}  // namespace Morvane::RxSystem
