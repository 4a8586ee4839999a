#pragma once
// Turns the next click of a UI button into a wait token. Main thread.

#include <memory>

#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "reactive/WaitToken.h"

namespace Morvane::RxSystem {

struct ButtonExtension {
    // A pending token finished by the button's next click; the listener then
    // removes itself. A missing button throws NullReferenceException.
    static std::shared_ptr<WaitToken<>> WaitClick(platform::Button* button);
    // The same on a click event itself.
    static std::shared_ptr<WaitToken<>> WaitClick(platform::Event<>& onClick);
};

}  // namespace Morvane::RxSystem
