#pragma once
// The content of a board cell: a character type and a level. Empty is
// (Null, 0); levels 0..9 are reached by merging, 10..12 are special
// characters that cover a cell for one level and are never saved.

#include <cstddef>
#include <functional>

#include "game/character/CharacterType.h"

namespace DataSystem::MergeBoardData {

struct CellInfo {
    CharacterSystem::CharacterType characterType = CharacterSystem::CharacterType::Null;
    int level = 0;

    CellInfo() = default;
    CellInfo(CharacterSystem::CharacterType ct, int lv) : characterType(ct), level(lv) {}

    bool operator==(const CellInfo&) const = default;
    static CellInfo Empty() { return {}; }
};

// The (type, level) key the board groups cells by.
struct CellInfoHash {
    std::size_t operator()(const CellInfo& info) const {
        return std::hash<int>()(static_cast<int>(info.characterType)) * 31u ^ std::hash<int>()(info.level);
    }
};

}  // namespace DataSystem::MergeBoardData
