#pragma once
// Checks once, when its scene starts, that the game may play: with the remote
// switch "require_internet" on and no network, opens the window "popup no
// internet". Main thread only.

#include "platform/core/Behaviour.h"

namespace UI {

class CheckAndShowPopupNoInternet : public platform::Behaviour {
public:
    void Start() override;
};

}  // namespace UI
