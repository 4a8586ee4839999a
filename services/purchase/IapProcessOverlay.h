#pragma once
// Shows the processing overlay for the life of every purchase and restore
// request: the before-events open it ("Transaction in progress...",
// "Restoring purchase..."), the after-events close it. The overlay is made on
// first use from its template, as a child of this component's transform; a
// missing template is logged and tried again at the next event. Main thread.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "services/purchase/IapProcessOverlayUI.h"

namespace Morvane::IAPSystem {

class IapProcessOverlay : public platform::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Morvane/IAPSystem/IapProcessOverlay/Iap Process Overlay UI";

    platform::Ref<IapProcessOverlayUI> iapProcessOverlayUI;  // made on first use

    void Start() override;
    // The overlay, made from its template when there is none yet; nullptr (logged) when it is missing.
    IapProcessOverlayUI* Overlay();

private:
    void Open(const char* content);
    void Close();
};

}  // namespace Morvane::IAPSystem
