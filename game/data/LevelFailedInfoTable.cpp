#include "game/data/LevelFailedInfoTable.h"

#include "platform/core/Random.h"

namespace DataSystem {

std::string LevelFailedInfoTable::GetRandomInfoContent() {
    const RowList* rows = Rows();
    // Without rows there is nothing to draw from: no tip rather than a read
    // past the end of the list.
    if (!rows || rows->empty()) return {};
    const int index = platform::Random::Range(0, static_cast<int>(rows->size()));
    const RowPtr& row = (*rows)[static_cast<std::size_t>(index)];
    return row ? row->content : std::string();
}

}  // namespace DataSystem
