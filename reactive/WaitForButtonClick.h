#pragma once
// A step-routine wait for `required` clicks of a UI button. A missing button
// logs "Button to wait is null!" and ends the wait at once; a destroyed button
// ends it too. The click listener removes itself at the last click, or when
// the wait is destroyed first. Main thread.

#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace Morvane::RxSystem {

class WaitForButtonClick : public platform::CustomWait {
public:
    explicit WaitForButtonClick(platform::Button* button, std::int32_t required = 1);
    ~WaitForButtonClick() override;
    WaitForButtonClick(const WaitForButtonClick&) = delete;
    WaitForButtonClick& operator=(const WaitForButtonClick&) = delete;

    bool keepWaiting() override;
    std::int32_t required() const { return m_state->required; }
    std::int32_t progress() const { return m_state->progress; }

private:
    struct State {
        std::int32_t required = 1;
        std::int32_t progress = 0;
        platform::Ref<platform::Button> button;
        std::uint64_t actButtonClick = 0;  // listener id; 0 when none is registered
    };
    // Shared with the listener, so a click after the wait is gone touches nothing freed.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace Morvane::RxSystem
