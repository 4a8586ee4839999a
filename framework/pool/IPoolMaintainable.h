#pragma once
// What the pool manager needs of a pool of any kind for its scene-load sweep.

namespace Morvane::PoolSystem {

class IPoolMaintainable {
public:
    virtual ~IPoolMaintainable() = default;
    // True when the pool's model has been destroyed.
    virtual bool IsModelNull() const = 0;
    // Drops destroyed elements, with a log line per list that lost some.
    virtual void CheckAndRemoveAllNullObject() = 0;
};

}  // namespace Morvane::PoolSystem
