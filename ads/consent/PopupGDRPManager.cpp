/*
 * Connects the consent view's three buttons to their actions and turns the user's acceptance into
 * a token that callers can wait on. Awake attaches the listeners. OpenStatic finds the view and
 * the component on it, Open creates the token and opens the window, and Accept finishes the token
 * and closes the window. The token stays in its field afterwards, so one popup object goes through
 * this sequence once.
 */
#include "ads/consent/PopupGDRPManager.h"

#include "framework/ui/view/ViewManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Morvane::AdsSystem {

void PopupGDRPManager::Fields(platform::FieldVisitor& v) {
    v("window", window);
    v("buttonTermOfService", buttonTermOfService);
    v("buttonPrivacyPolicy", buttonPrivacyPolicy);
    v("buttonAccept", buttonAccept);
    v("termsOfServiceUrl", termsOfServiceUrl);
    v("privacyPolicyUrl", privacyPolicyUrl);
}

void PopupGDRPManager::Awake() {
    // The listeners capture this Ref, so a click after the component is gone does nothing.
    const platform::Ref<PopupGDRPManager> self(this);
    if (auto* b = buttonAccept.Lock())
        b->onClick.AddListener([self] {
            if (auto* p = self.Lock()) p->Accept();
        });
    if (auto* b = buttonTermOfService.Lock())
        b->onClick.AddListener([self] {
            if (auto* p = self.Lock()) OpenPage(p->termsOfServiceUrl, "terms of service");
        });
    if (auto* b = buttonPrivacyPolicy.Lock())
        b->onClick.AddListener([self] {
            if (auto* p = self.Lock()) OpenPage(p->privacyPolicyUrl, "privacy policy");
        });
}

std::shared_ptr<RxSystem::WaitToken<bool>> PopupGDRPManager::OpenStatic() {
    ViewAnimSystem::ViewAnim* view = ViewAnimSystem::ViewManager::GetView(viewName);
    if (!view) return nullptr;  // the view manager has logged the missing template
    auto* popup = view->gameObject()->GetComponent<PopupGDRPManager>();
    if (!popup) {
        platform::Log::Error(std::string("The view \"") + viewName + "\" has no PopupGDRPManager");
        return nullptr;
    }
    return popup->Open();
}

std::shared_ptr<RxSystem::WaitToken<bool>> PopupGDRPManager::Open() {
    // Nothing here resets the token, so this branch also catches a call made after acceptance: the
    // caller gets the finished token and the window stays closed.
    if (wtWaitAccept) {
        platform::Log::Error("Popup GDRP đang show rồi");
        return wtWaitAccept;
    }
    // Created before the window opens, so Accept has a token to finish from the first possible
    // click.
    wtWaitAccept = RxSystem::WaitToken<bool>::Create();
    if (auto* v = window.Lock()) v->Open();
    return wtWaitAccept;
}

void PopupGDRPManager::Accept() {
    // Without an earlier Open there is no token to finish, and the click only closes the window.
    if (wtWaitAccept) wtWaitAccept->SetResult(true);
    if (auto* v = window.Lock()) v->Close();
}

void PopupGDRPManager::OpenPage(const std::string& url, const char* what) {
    // An address left unset in engine data ends in a log line; `what` serves only to name the page
    // there.
    if (url.empty()) {
        platform::Log::Error(std::string("The consent popup has no ") + what + " address");
        return;
    }
    platform::Application::OpenWebURL(url);
}

}  // namespace Morvane::AdsSystem
