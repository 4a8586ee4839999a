#pragma once
// A clickable button. onClick holds the persistent listeners set in engine data
// and the listeners added at run time; a click runs them in that order.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable {
public:
    // Raised by a click that the button accepts.
    Event<> onClick;

    // A programmatic or pointer click: refused (false, nothing runs) when the
    // button is not active in the hierarchy, disabled, or not interactable
    // (itself or through a canvas group). An exception from a listener reaches the caller.
    bool Click();

    void Fields(FieldVisitor& v) override;
};

}  // namespace platform
