#pragma once
// The save values' part of a run's state hash: a save tree walked in key
// order (not insertion or map order), each node's key and kind, then its value
// or its children. Node ids are left out: they count allocations, not state.
// Thread: main thread (takes the database lock as every tree operation does).

#include "platform/core/StateHash.h"
#include "savegame/tree/SGHolder.h"

namespace Morvane::SaveGameSystem {

void HashSaveTree(SGHolder& holder, platform::StateHash& hash);
// The default database's tree, or a marker when no default database is logged
// in (none is opened for the hash).
void HashDefaultSaveTree(platform::StateHash& hash);

}  // namespace Morvane::SaveGameSystem
