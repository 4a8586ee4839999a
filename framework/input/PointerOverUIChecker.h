#pragma once
// Whether the pointer is over the UI. Main thread.

class PointerOverUIChecker {
public:
    // False without a UI event system; else true when a UI raycast at the first
    // touch (or the mouse when there are no touches) hits anything.
    static bool IsOverUI();
};
