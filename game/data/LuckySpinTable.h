#pragma once
// The lucky wheel's prizes, read from "Database/Lucky Spin Table" and keyed
// by an int id. The prize is drawn as an index and looked up as an id, so the
// ids must be 0 .. row count - 1: a table whose ids are not is refused when
// it loads (logged) and then holds no prize. Main thread.

#include <optional>
#include <string>

#include "framework/datatable/SoTableOneId.h"

namespace DataSystem {

struct LuckySpinRow {
    int id = 0;
    std::string itemName;  // "coin" or "character"
    float amount = 0;      // characters won
    float multiplier = 0;  // coin multiplier

    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("itemName", itemName);
        v("amount", amount);
        v("multiplier", multiplier);
    }
};

class LuckySpinTable final
    : public Morvane::DataTableSystem::SoTableSystem::SoTableOneId<LuckySpinTable, LuckySpinRow, int> {
public:
    std::string InstancePath() const override { return "Database/Lucky Spin Table"; }
    int GetRowId(const LuckySpinRow& row) const override { return row.id; }
    // Indexes the rows only when their ids are exactly 0 .. count - 1.
    void SetListRow(RowList rows) override;

    // The number of prizes (0 when the table was refused or is missing).
    static int NumberOfItems();
    // The row's values; a missing row logs "row no available" and gives none or 0.
    static std::optional<std::string> GetItemName(int id);
    static float GetAmount(int id);
    static float GetMultiplier(int id);
    // A uniformly drawn id in 0 .. NumberOfItems - 1 (0 when there is none).
    static int GetRandomPrizeId();

private:
    static RowPtr FindRow(int id);
};

}  // namespace DataSystem
