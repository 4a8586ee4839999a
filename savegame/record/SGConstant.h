#pragma once
// Defaults of the save records and their member names. Stored in every save
// file: they never change.

#include <cstdint>
#include <string_view>

namespace Morvane::SaveGameSystem {

struct SGConstant {
    static constexpr std::int64_t defaultChildKeySeq = -1;
    static constexpr std::int64_t defaultNodeIdSeq = 100;
    static constexpr std::int64_t defaultNodeId = 0;
};

struct KeyDefine {
    static constexpr std::string_view nodeIdSequence = "nIdSeq";
    static constexpr std::string_view childKeySeq = "cSeq";
    static constexpr std::string_view listChild = "childs";
    static constexpr std::string_view nodeType = "nType";
    static constexpr std::string_view nodeId = "nId";
    static constexpr std::string_view value = "val";
};

}  // namespace Morvane::SaveGameSystem
