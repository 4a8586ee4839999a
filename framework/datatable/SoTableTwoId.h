#pragma once
// A data table keyed by two ids: an index id1 -> (id2 -> row), built from the
// rows on the first lookup. See SoTable for the table model.

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/datatable/IdText.h"
#include "framework/datatable/OrderedDictionary.h"
#include "framework/datatable/SoTable.h"

namespace Morvane::DataTableSystem::SoTableSystem {

template <class TTable, class TRow, class TId1, class TId2>
class SoTableTwoId : public SoTable<TTable, TRow> {
    using Base = SoTable<TTable, TRow>;

public:
    using typename Base::RowList;
    using typename Base::RowPtr;
    using InnerDict = OrderedDictionary<TId2, RowPtr>;
    using Dict = OrderedDictionary<TId1, InnerDict>;

    static const Dict* DictRow() {
        SoTableTwoId* table = Indexed();
        return table ? &*table->m_dictRow : nullptr;
    }
    static RowPtr GetRowById(const TId1& id1, const TId2& id2);
    // Logs "Id1 not exist: " or "Id2 not exist: " with the first missing id.
    static RowPtr GetRowByIdWithLog(const TId1& id1, const TId2& id2);
    // The table's own inner dictionary of id1, or nullptr.
    static const InnerDict* GetDictRowById(const TId1& id1);
    static const InnerDict* GetDictRowByIdWithLog(const TId1& id1);
    // A new list of the rows under id1, in index order (empty when missing).
    static RowList GetListRowById(const TId1& id1);
    static RowList GetListRowByIdWithLog(const TId1& id1);
    static bool PatchTable_ReplaceRow(const TId1& id1, const TId2& id2, RowPtr newRow);
    static bool PatchTable_AddRow(RowPtr newRow);
    // Replaces the inner dictionary of id1 by a copy of `dict`: the old rows
    // of id1 leave the row list and the rows of `dict` are appended in order.
    static bool PathTable_ReplaceDictRowById1(const TId1& id1, const InnerDict& dict);

    // Builds into a new index, committed only when complete (a duplicate pair
    // of ids is logged and leaves the table as it was).
    void SetListRow(RowList rows) override;
    virtual void GetRowId(const TRow& row, TId1& id1, TId2& id2) const = 0;

protected:
    std::optional<Dict> m_dictRow;
    bool HasIndex() const override { return m_dictRow.has_value(); }

private:
    static SoTableTwoId* Indexed() { return Base::IndexedInstance(); }
    static void LogMissing(const char* which, const std::string& id) {
        platform::Log::Error(std::string(which) + " not exist: " + id);
    }
};

template <class TTable, class TRow, class TId1, class TId2>
void SoTableTwoId<TTable, TRow, TId1, TId2>::SetListRow(RowList rows) {
    Dict dict;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) return detail::LogMissingRow(this->path(), i);
        TId1 id1{};
        TId2 id2{};
        GetRowId(*rows[i], id1, id2);
        if (!dict.GetOrAdd(id1).TryAdd(id2, rows[i]))
            return detail::LogDuplicateRow(this->path(), IdText(id1) + " - " + IdText(id2));
    }
    this->m_listRow = std::move(rows);
    m_dictRow = std::move(dict);
}

template <class TTable, class TRow, class TId1, class TId2>
auto SoTableTwoId<TTable, TRow, TId1, TId2>::GetRowById(const TId1& id1, const TId2& id2) -> RowPtr {
    SoTableTwoId* table = Indexed();
    if (!table) return nullptr;
    const InnerDict* inner = table->m_dictRow->Find(id1);
    const RowPtr* row = inner ? inner->Find(id2) : nullptr;
    return row ? *row : nullptr;
}

template <class TTable, class TRow, class TId1, class TId2>
auto SoTableTwoId<TTable, TRow, TId1, TId2>::GetRowByIdWithLog(const TId1& id1, const TId2& id2) -> RowPtr {
    SoTableTwoId* table = Indexed();
    if (!table) return nullptr;
    const InnerDict* inner = table->m_dictRow->Find(id1);
    if (!inner) {
        LogMissing("Id1", IdText(id1));
        return nullptr;
    }
    const RowPtr* row = inner->Find(id2);
    if (!row) {
        LogMissing("Id2", IdText(id2));
        return nullptr;
    }
    return *row;
}

template <class TTable, class TRow, class TId1, class TId2>
auto SoTableTwoId<TTable, TRow, TId1, TId2>::GetDictRowById(const TId1& id1) -> const InnerDict* {
    SoTableTwoId* table = Indexed();
    return table ? table->m_dictRow->Find(id1) : nullptr;
}

template <class TTable, class TRow, class TId1, class TId2>
auto SoTableTwoId<TTable, TRow, TId1, TId2>::GetDictRowByIdWithLog(const TId1& id1) -> const InnerDict* {
    SoTableTwoId* table = Indexed();
    if (!table) return nullptr;
    const InnerDict* inner = table->m_dictRow->Find(id1);
    if (!inner) LogMissing("Id1", IdText(id1));
    return inner;
}

template <class TTable, class TRow, class TId1, class TId2>
auto SoTableTwoId<TTable, TRow, TId1, TId2>::GetListRowById(const TId1& id1) -> RowList {
    RowList out;
    if (const InnerDict* inner = GetDictRowById(id1)) detail::AppendRows(*inner, out);
    return out;
}

template <class TTable, class TRow, class TId1, class TId2>
auto SoTableTwoId<TTable, TRow, TId1, TId2>::GetListRowByIdWithLog(const TId1& id1) -> RowList {
    RowList out;
    if (const InnerDict* inner = GetDictRowByIdWithLog(id1)) detail::AppendRows(*inner, out);
    return out;
}

template <class TTable, class TRow, class TId1, class TId2>
bool SoTableTwoId<TTable, TRow, TId1, TId2>::PatchTable_ReplaceRow(const TId1& id1, const TId2& id2,
                                                                   RowPtr newRow) {
    SoTableTwoId* table = Indexed();
    if (!table || !newRow) return false;
    InnerDict* inner = table->m_dictRow->Find(id1);
    if (!inner) {
        LogMissing("Id1", IdText(id1));
        return false;
    }
    RowPtr* slot = inner->Find(id2);
    if (!slot) return false;
    return detail::ReplaceIndexedRow(table->m_listRow, *slot, std::move(newRow));
}

template <class TTable, class TRow, class TId1, class TId2>
bool SoTableTwoId<TTable, TRow, TId1, TId2>::PatchTable_AddRow(RowPtr newRow) {
    SoTableTwoId* table = Indexed();
    if (!table || !newRow) return false;
    TId1 id1{};
    TId2 id2{};
    table->GetRowId(*newRow, id1, id2);
    InnerDict& inner = table->m_dictRow->GetOrAdd(id1);
    if (inner.ContainsKey(id2)) {
        platform::Log::Error("Đã tồn tại row này trong table: " + IdText(id1) + " - " + IdText(id2));
        return false;
    }
    inner.TryAdd(id2, newRow);
    table->m_listRow.push_back(std::move(newRow));
    return true;
}

template <class TTable, class TRow, class TId1, class TId2>
bool SoTableTwoId<TTable, TRow, TId1, TId2>::PathTable_ReplaceDictRowById1(const TId1& id1,
                                                                           const InnerDict& dict) {
    SoTableTwoId* table = Indexed();
    if (!table) return false;
    InnerDict* inner = table->m_dictRow->Find(id1);
    if (!inner) {
        LogMissing("Id1", IdText(id1));
        return false;
    }
    // Copied first: `dict` may be the table's own inner dictionary.
    InnerDict replacement = dict;
    RowList& list = table->m_listRow;
    for (const auto& [id2, oldRow] : *inner) {
        auto found = std::find(list.begin(), list.end(), oldRow);
        if (found == list.end())
            platform::Log::Error("Wtf, trong list không có row có trong dict");
        else
            list.erase(found);  // the replaced rows leave the list with the index
    }
    for (const auto& [id2, row] : replacement) list.push_back(row);
    *inner = std::move(replacement);
    return true;
}

}  // namespace Morvane::DataTableSystem::SoTableSystem
