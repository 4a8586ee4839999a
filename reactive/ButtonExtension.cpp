#include "reactive/ButtonExtension.h"

namespace Morvane::RxSystem {

std::shared_ptr<WaitToken<>> ButtonExtension::WaitClick(platform::Event<>& onClick) {
    auto token = WaitToken<>::Create();
    // The listener needs its own id to remove itself; the id is known only
    // once AddListener returns, so it is shared with the listener.
    auto id = std::make_shared<std::uint64_t>(0);
    platform::Event<>* event = &onClick;
    *id = onClick.AddListener([token, id, event] {
        std::uint64_t mine = *id;
        if (!token->IsFinished()) token->SetResult();
        // Invoke runs a copy of the listener list, so removing this one here is safe;
        // `id` and `token` are kept alive by that copy until the call ends.
        event->RemoveListener(mine);
    });
    return token;
}

std::shared_ptr<WaitToken<>> ButtonExtension::WaitClick(platform::Button* button) {
    if (!button || button->IsDestroyed())
        throw NullReferenceException("Object reference not set to an instance of an object");
    return WaitClick(button->onClick);
}

}  // namespace Morvane::RxSystem
