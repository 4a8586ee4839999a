#pragma once
// Demo helper of the sample scenes: turns each release of the pointer (the
// mouse or the first finger, as the player's input script drives them) into
// a click of the current event system at that point, so buttons in engine
// data can be pressed from a script.

#include "platform/core/Behaviour.h"

namespace Morvane::PanelSystem {

class DemoPointerClicks : public platform::Behaviour {
public:
    void Update() override;
};

}  // namespace Morvane::PanelSystem
