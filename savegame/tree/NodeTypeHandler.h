#pragma once
// Moves a node's value between the node and its entry in a record ("val"),
// by the node's kind. Called by the record readers and writers under the
// database lock; nothing is marked changed.

#include "savegame/record/JsonValue.h"
#include "savegame/record/RecordSnapshot.h"
#include "savegame/tree/NodeType.h"

namespace Morvane::SaveGameSystem {

class SGNode;

class NodeTypeHandler {
public:
    // Gives a node built from a record entry its value.
    static void ImportJChildValueIntoNode(const JsonValue& jChildValue, SGNode& node, NodeType nodeType);
    // Sets "val" of a record entry from the node's value.
    static void ImportNodeIntoJChild(const SGNode& node, JsonValue& jChild);
    // Copies the node's value into a snapshot entry (the writer's form of the
    // above); a text goes into the snapshot's text.
    static void ImportNodeIntoEntry(const SGNode& node, RecordEntry& entry, RecordSnapshot& snapshot);
};

}  // namespace Morvane::SaveGameSystem
