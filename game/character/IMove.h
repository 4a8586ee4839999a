#pragma once
// A character that can be walked to a point.

#include <functional>

#include "platform/math/Math.h"

namespace CharacterSystem {

class IMove {
public:
    virtual void MoveToPosition(platform::Vector3 position) = 0;
    // Runs `callback` once the character has arrived.
    virtual void MoveToPositionCallback(platform::Vector3 position, std::function<void()> callback) = 0;

protected:
    ~IMove() = default;
};

}  // namespace CharacterSystem
