#pragma once
// The consent popup, on the view "popup gdrp": opened once, it hands out a
// token that finishes with true when the user accepts. Its Terms of Service
// and Privacy Policy buttons open the web addresses set in engine data. Main
// thread only.

#include <memory>
#include <string>

#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "reactive/WaitToken.h"

namespace Morvane::AdsSystem {

class PopupGDRPManager : public platform::Behaviour {
public:
    static constexpr const char* viewName = "popup gdrp";

    // --- engine data ---
    platform::Ref<ViewAnimSystem::ViewAnim> window;
    platform::Ref<platform::Button> buttonTermOfService;
    platform::Ref<platform::Button> buttonPrivacyPolicy;
    platform::Ref<platform::Button> buttonAccept;
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    // --- run time: none until the first opening, then kept ---
    std::shared_ptr<RxSystem::WaitToken<bool>> wtWaitAccept;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;

    // The view "popup gdrp" (made from its template when needed) opened; null,
    // logged, when engine data has no such view or it lacks this component.
    static std::shared_ptr<RxSystem::WaitToken<bool>> OpenStatic();
    // Opens the view once; a second call logs and returns the token already held.
    std::shared_ptr<RxSystem::WaitToken<bool>> Open();

private:
    void Accept();
    static void OpenPage(const std::string& url, const char* what);
};

}  // namespace Morvane::AdsSystem
