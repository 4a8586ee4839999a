/*
 * Turns a node kind into text for messages; a number outside the named kinds comes back as its
 * digits, so a kind of 7 read from a record gives "7".
 */
#include "savegame/tree/NodeType.h"

namespace Morvane::SaveGameSystem {

std::string NodeTypeName(NodeType type) {
    switch (type) {
        case NodeType::Undefined:
            return "Undefined";
        case NodeType::Object:
            return "Object";
        case NodeType::String:
            return "String";
        case NodeType::Int:
            return "Int";
        case NodeType::Float:
            return "Float";
        case NodeType::Long:
            return "Long";
        case NodeType::Decimal:
            return "Decimal";
        case NodeType::Bool:
            return "Bool";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Morvane::SaveGameSystem
