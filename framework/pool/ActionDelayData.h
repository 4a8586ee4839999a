#pragma once
// One pending delayed put-in of the pool manager.

#include <functional>

namespace Morvane::PoolSystem {

struct ActionDelayData {
    // Clock reading when the put-in was asked for: scaled game time or unscaled
    // time, as the registry that holds the record counts.
    float timeStart = 0;
    float delay = 0;               // seconds to wait from timeStart
    std::function<void()> action;  // the immediate put-in of the element on its pool
};

}  // namespace Morvane::PoolSystem
