#pragma once
// The sell area on the screen: a dragged character dropped while it hovers
// is sold. Its content grows to 1.1 while hovered. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace BattleBoardSystem {

class CharacterDeleteArea : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> content;
    bool isHover = false;

    void Fields(platform::FieldVisitor& v) override { v("content", content); }

    void SetHover(bool hover);
};

}  // namespace BattleBoardSystem
