#pragma once
// Shared handles of save nodes and databases. A handle keeps its object alive
// (a node removed from the tree stays valid for whoever holds it) and adds the
// child indexer, so that paths read as SaveGame::Default()["money"]["coin"].
// Indexing an empty handle gives an empty handle.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

namespace Morvane::SaveGameSystem {

class SGNode;
class Database;

class SGNodePtr : public std::shared_ptr<SGNode> {
public:
    SGNodePtr() = default;
    SGNodePtr(std::nullptr_t) {}
    SGNodePtr(std::shared_ptr<SGNode> node) : std::shared_ptr<SGNode>(std::move(node)) {}

    // The child with this key, created when missing (see SGNode::operator[]).
    SGNodePtr operator[](std::string_view childKey) const;
    template <std::integral K>
    requires(!std::same_as<K, char> && !std::same_as<K, bool>) SGNodePtr operator[](K childKey) const {
        return (*this)[std::string_view(std::to_string(childKey))];
    }
};

class DatabasePtr : public std::shared_ptr<Database> {
public:
    DatabasePtr() = default;
    DatabasePtr(std::nullptr_t) {}
    DatabasePtr(std::shared_ptr<Database> database) : std::shared_ptr<Database>(std::move(database)) {}

    // The top-level node with this key, created when missing (see Database::operator[]).
    SGNodePtr operator[](std::string_view childKey) const;
    template <std::integral K>
    requires(!std::same_as<K, char> && !std::same_as<K, bool>) SGNodePtr operator[](K childKey) const {
        return (*this)[std::string_view(std::to_string(childKey))];
    }
};

}  // namespace Morvane::SaveGameSystem
