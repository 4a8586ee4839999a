#pragma once
// Asks for the banner once at start, and hides every banner whenever the
// remove-ads flag is set (whatever its value). One per process, kept across
// scene loads; a second instance destroys its object. Main thread.

#include "platform/core/Behaviour.h"
#include "reactive/IDisposable.h"

namespace Morvane::AdsSystem {

class AutoShowBanner : public platform::Behaviour {
public:
    static AutoShowBanner* Instance() { return s_instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The banner request of the start: any placement, the banner manager's
    // default position and size, no parameters. Nothing without a facade.
    static void ShowBanner();

private:
    static inline AutoShowBanner* s_instance = nullptr;
};

}  // namespace Morvane::AdsSystem
