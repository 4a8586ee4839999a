#pragma once
// The kinds of save node. The numbers are stored in the records ("nType"), so
// they never change. A node may carry a number outside the named ones (set
// through SGNode::SetNodeType or read from a record); getters report it.

#include <cstdint>
#include <string>

namespace Morvane::SaveGameSystem {

enum class NodeType : std::int32_t {
    Undefined = 0,
    Object = 1,
    String = 10,
    Int = 20,
    Float = 21,
    Long = 22,
    Decimal = 23,
    Bool = 50,
};

// The name of a kind, or its number for a number without a name.
std::string NodeTypeName(NodeType type);

}  // namespace Morvane::SaveGameSystem
