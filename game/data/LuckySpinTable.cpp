/*
 * Checks prize row ids as the table loads, then answers lookups and random draws by id. SetListRow
 * keeps rows with an out-of-range id from reaching the base, and the draw relies on that: a number
 * below the row count can then be looked up as an id.
 */
#include "game/data/LuckySpinTable.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace DataSystem {

void LuckySpinTable::SetListRow(RowList rows) {
    // Every id within 0 .. count - 1 and none twice (the base refuses
    // duplicates) is exactly the ids 0 .. count - 1.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) break;  // the base logs the missing row
        const int id = rows[i]->id;
        // Negative ids are tested first because the cast would turn them into huge values. With 3
        // rows, ids 0, 1 and 3 fail at 3.
        if (id < 0 || static_cast<std::size_t>(id) >= rows.size()) {
            platform::Log::Error("Prize row id " + std::to_string(id) + " at index " + std::to_string(i) +
                                 " in table '" + path() + "' is outside 0.." +
                                 std::to_string(rows.size() - 1) + "; the table is not indexed");
            return;
        }
    }
    SoTableOneId::SetListRow(std::move(rows));
}

int LuckySpinTable::NumberOfItems() {
    const Dict* dict = DictRow();
    return dict ? static_cast<int>(dict->size()) : 0;
}

LuckySpinTable::RowPtr LuckySpinTable::FindRow(int id) {
    RowPtr row = GetRowById(id);
    if (!row) platform::Log::Error("row no available");
    return row;
}

std::optional<std::string> LuckySpinTable::GetItemName(int id) {
    RowPtr row = FindRow(id);
    if (!row) return std::nullopt;
    return row->itemName;
}
float LuckySpinTable::GetAmount(int id) {
    RowPtr row = FindRow(id);
    return row ? row->amount : 0;
}
float LuckySpinTable::GetMultiplier(int id) {
    RowPtr row = FindRow(id);
    return row ? row->multiplier : 0;
}

int LuckySpinTable::GetRandomPrizeId() {
    // The upper bound is exclusive: 8 prizes give 0 to 7.
    return platform::Random::Range(0, NumberOfItems());
}

}  // namespace DataSystem
