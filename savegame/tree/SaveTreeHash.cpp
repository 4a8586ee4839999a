/*
 * Feeds a save tree into a running state hash, so that two runs holding the same values give the
 * same hash. The tree walk recurses through object nodes and hands each other node to a value
 * helper, which picks the hash call by node kind. A separate entry point finds the database and
 * starts the walk at its root.
 */
#include "savegame/tree/SaveTreeHash.h"

#include <algorithm>
#include <string>
#include <vector>

#include "savegame/tree/SGNode.h"
#include "savegame/tree/SaveGame.h"

namespace Morvane::SaveGameSystem {
namespace {

void HashValue(const SGNode& node, platform::StateHash& hash) {
    switch (node.GetNodeType()) {
        case NodeType::String:
            hash.Text(node.GetString());
            break;
        case NodeType::Int:
            hash.Integer(node.GetInt());
            break;
        case NodeType::Bool:
            hash.Integer(node.GetBool() ? 1 : 0);
            break;
        case NodeType::Long:
            hash.Integer(node.GetLong());
            break;
        case NodeType::Float:
            // Floats go in through the hash's quantising call, unlike the exact integers and
            // texts.
            hash.Quantised(node.GetFloat());
            break;
        case NodeType::Decimal:
            hash.Text(node.GetDecimal().ToString());
            break;
        default:  // Undefined, or a kind without a value of its own
            break;
    }
}

}  // namespace

void HashSaveTree(SGHolder& holder, platform::StateHash& hash) {
    std::vector<std::string> keys = holder.ChildKeys();
    std::sort(keys.begin(), keys.end());
    // The count marks where a level ends. Without it, a{b}, c and a{b, c} would feed the same
    // sequence; with it they start 2, a, 1 and 1, a, 2.
    hash.Integer(static_cast<std::int64_t>(keys.size()));
    for (const std::string& key : keys) {
        SGNodePtr child;
        // TryGetChild is used because operator[] would create a missing node, and hashing must not
        // change the tree.
        if (!holder.TryGetChild(key, child) || !child) continue;
        hash.Text(key);
        // The kind goes in before the value, so an Int of 1 and a Bool true hash differently.
        hash.Integer(static_cast<std::int32_t>(child->GetNodeType()));
        if (child->GetNodeType() == NodeType::Object)
            HashSaveTree(*child, hash);
        else
            HashValue(*child, hash);
    }
}

void HashDefaultSaveTree(platform::StateHash& hash) {
    DatabasePtr database = SaveGame::GetDatabaseLoggedIn(SaveGame::DefaultDatabaseId());
    if (!database) {
        // The marker differs from a database that is open but empty, which hashes a count of 0.
        hash.Text("no default database");
        return;
    }
    HashSaveTree(*database, hash);
}

}  // namespace Morvane::SaveGameSystem
