#pragma once
// A data table keyed by one id: an index id -> row, built from the rows on
// the first lookup. See SoTable for the table model.

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/datatable/IdText.h"
#include "framework/datatable/OrderedDictionary.h"
#include "framework/datatable/SoTable.h"

namespace Morvane::DataTableSystem::SoTableSystem {

template <class TTable, class TRow, class TId>
class SoTableOneId : public SoTable<TTable, TRow> {
    using Base = SoTable<TTable, TRow>;

public:
    using typename Base::RowList;
    using typename Base::RowPtr;
    using Dict = OrderedDictionary<TId, RowPtr>;

    // The index, built on first use; nullptr (logged) when it cannot be built.
    static const Dict* DictRow() {
        SoTableOneId* table = Indexed();
        return table ? &*table->m_dictRow : nullptr;
    }
    // The row, or nullptr without a log.
    static RowPtr GetRowById(const TId& id);
    // The row, or nullptr after the error "Cannot find row with id: " and the id.
    static RowPtr GetRowByIdWithLog(const TId& id);
    // Puts `newRow` in the place (in the list and the index) of the row under
    // `id`; false when there is none. The ids of `newRow` are not consulted.
    static bool PatchTable_ReplaceRow(const TId& id, RowPtr newRow);
    // Appends a row whose id is new; false (logged) when its id exists.
    static bool PatchTable_AddRow(RowPtr newRow);

    // Builds the index from `rows` into a new map; the rows and the index are
    // committed only when every row was indexed (a duplicate id is logged and
    // leaves the table as it was).
    void SetListRow(RowList rows) override;
    virtual TId GetRowId(const TRow& row) const = 0;

protected:
    std::optional<Dict> m_dictRow;  // the index; none until built
    bool HasIndex() const override { return m_dictRow.has_value(); }

private:
    static SoTableOneId* Indexed() { return Base::IndexedInstance(); }
};

template <class TTable, class TRow, class TId>
void SoTableOneId<TTable, TRow, TId>::SetListRow(RowList rows) {
    Dict dict;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) return detail::LogMissingRow(this->path(), i);
        TId id = GetRowId(*rows[i]);
        if (!dict.TryAdd(id, rows[i])) return detail::LogDuplicateRow(this->path(), IdText(id));
    }
    this->m_listRow = std::move(rows);
    m_dictRow = std::move(dict);
}

template <class TTable, class TRow, class TId>
typename SoTableOneId<TTable, TRow, TId>::RowPtr SoTableOneId<TTable, TRow, TId>::GetRowById(const TId& id) {
    SoTableOneId* table = Indexed();
    if (!table) return nullptr;
    const RowPtr* row = table->m_dictRow->Find(id);
    return row ? *row : nullptr;
}

template <class TTable, class TRow, class TId>
typename SoTableOneId<TTable, TRow, TId>::RowPtr SoTableOneId<TTable, TRow, TId>::GetRowByIdWithLog(
    const TId& id) {
    SoTableOneId* table = Indexed();
    if (!table) return nullptr;
    const RowPtr* row = table->m_dictRow->Find(id);
    if (!row) {
        platform::Log::Error("Cannot find row with id: " + IdText(id));
        return nullptr;
    }
    return *row;
}

template <class TTable, class TRow, class TId>
bool SoTableOneId<TTable, TRow, TId>::PatchTable_ReplaceRow(const TId& id, RowPtr newRow) {
    SoTableOneId* table = Indexed();
    if (!table || !newRow) return false;
    RowPtr* slot = table->m_dictRow->Find(id);
    if (!slot) return false;
    return detail::ReplaceIndexedRow(table->m_listRow, *slot, std::move(newRow));
}

template <class TTable, class TRow, class TId>
bool SoTableOneId<TTable, TRow, TId>::PatchTable_AddRow(RowPtr newRow) {
    SoTableOneId* table = Indexed();
    if (!table || !newRow) return false;
    TId id = table->GetRowId(*newRow);
    if (table->m_dictRow->ContainsKey(id)) {
        platform::Log::Info("Đã tồn tại row với id này trong table: " + IdText(id));
        return false;
    }
    table->m_dictRow->TryAdd(id, newRow);
    table->m_listRow.push_back(std::move(newRow));
    return true;
}

}  // namespace Morvane::DataTableSystem::SoTableSystem
