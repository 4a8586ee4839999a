#pragma once
// A road object that reacts when a crowd member touches it. The object finds
// the member (Character) and the crowd (CharacterManager) in the parents of
// info.activator.

#include "game/collect/TriggerInfo.h"

namespace CollectSystem {

class ITriggerable {
public:
    virtual void Activate(TriggerInfo info) = 0;

protected:
    ~ITriggerable() = default;
};

}  // namespace CollectSystem
