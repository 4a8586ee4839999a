/*
 * Runs the overlay's view: Open and Close switch the whole object's active state, and Update turns
 * the icon.
 */
#include "services/purchase/IapProcessOverlayUI.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Morvane::IAPSystem {

void IapProcessOverlayUI::Update() {
    // At 180 degrees per second a frame of 0.02 s turns the icon by 3.6 degrees.
    if (platform::Transform* icon = loadingIcon.Lock())
        icon->Rotate(platform::Vector3(0, 0, rotateSpeed * platform::Time::unscaledDeltaTime()));
}

void IapProcessOverlayUI::Open(const std::string& content) {
    // The text is set before activation, so the overlay does not appear with the previous message.
    if (platform::TextLabel* label = textNotify.Lock()) label->set_text(content);
    gameObject()->SetActive(true);
}

void IapProcessOverlayUI::Close() {
    gameObject()->SetActive(false);
}

}  // namespace Morvane::IAPSystem
