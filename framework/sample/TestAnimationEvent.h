#pragma once
// Sample target of a clip event; does nothing.

#include "platform/core/Behaviour.h"

class TestAnimationEvent : public platform::Behaviour {
public:
    void FireProjectile() {}
};
