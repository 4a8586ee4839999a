#pragma once
// Blocks play behind the window "popup no internet" while the device has no
// network: the game is paused and merge input is off while the window is
// open; it re-checks reachability once a second and closes itself when the
// network is back. Main thread only.

#include "platform/core/Behaviour.h"

namespace UI {

class PopupNoInternetManager : public platform::Behaviour {
public:
    // Restarts the re-check timer and opens the window (ignored while it opens or is open).
    void Open();
};

}  // namespace UI
