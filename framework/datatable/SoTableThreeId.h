#pragma once
// A data table keyed by three ids: id1 -> (id2 -> (id3 -> row)), lookups
// only. See SoTable for the table model.

#include <optional>
#include <utility>

#include "framework/datatable/IdText.h"
#include "framework/datatable/OrderedDictionary.h"
#include "framework/datatable/SoTable.h"

namespace Morvane::DataTableSystem::SoTableSystem {

template <class TTable, class TRow, class TId1, class TId2, class TId3>
class SoTableThreeId : public SoTable<TTable, TRow> {
    using Base = SoTable<TTable, TRow>;

public:
    using typename Base::RowList;
    using typename Base::RowPtr;
    using Dict3 = OrderedDictionary<TId3, RowPtr>;
    using Dict2 = OrderedDictionary<TId2, Dict3>;
    using Dict = OrderedDictionary<TId1, Dict2>;

    static const Dict* DictRow() {
        SoTableThreeId* table = Indexed();
        return table ? &*table->m_dictRow : nullptr;
    }
    static RowPtr GetRowById(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Lookup(id1, id2, id3, false);
    }
    // Logs "Id1 not exist: ", "Id2 not exist: " or "Id3 not exist: " with the first missing id.
    static RowPtr GetRowByIdWithLog(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Lookup(id1, id2, id3, true);
    }
    static const Dict2* GetDictRowById(const TId1& id1) { return Find1(id1, false); }
    static const Dict2* GetDictRowByIdWithLog(const TId1& id1) { return Find1(id1, true); }
    static const Dict3* GetDictRowById(const TId1& id1, const TId2& id2) { return Find2(id1, id2, false); }
    static const Dict3* GetDictRowByIdWithLog(const TId1& id1, const TId2& id2) { return Find2(id1, id2, true); }
    // New lists, flattened in index order; empty when an id is missing.
    static RowList GetListRowById(const TId1& id1) {
        RowList out;
        if (const Dict2* d = Find1(id1, false)) detail::AppendRows(*d, out);
        return out;
    }
    static RowList GetListRowById(const TId1& id1, const TId2& id2) {
        RowList out;
        if (const Dict3* d = Find2(id1, id2, false)) detail::AppendRows(*d, out);
        return out;
    }

    // Builds into a new index, committed only when complete.
    void SetListRow(RowList rows) override {
        Dict dict;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i]) return detail::LogMissingRow(this->path(), i);
            TId1 id1{};
            TId2 id2{};
            TId3 id3{};
            GetRowId(*rows[i], id1, id2, id3);
            if (!dict.GetOrAdd(id1).GetOrAdd(id2).TryAdd(id3, rows[i]))
                return detail::LogDuplicateRow(this->path(),
                                               IdText(id1) + " - " + IdText(id2) + " - " + IdText(id3));
        }
        this->m_listRow = std::move(rows);
        m_dictRow = std::move(dict);
    }
    virtual void GetRowId(const TRow& row, TId1& id1, TId2& id2, TId3& id3) const = 0;

protected:
    std::optional<Dict> m_dictRow;

private:
    static SoTableThreeId* Indexed() {
        SoTableThreeId* table = Base::Instance();
        if (!table) return nullptr;
        if (!table->m_dictRow) table->SetListRow(table->LoadListRow());
        if (!table->m_dictRow) {
            platform::Log::Error(kInitTableFailed);
            return nullptr;
        }
        return table;
    }
    static void LogMissing(const char* which, const std::string& id) {
        platform::Log::Error(std::string(which) + " not exist: " + id);
    }
    static const Dict2* Find1(const TId1& id1, bool log) {
        SoTableThreeId* table = Indexed();
        if (!table) return nullptr;
        const Dict2* d = table->m_dictRow->Find(id1);
        if (!d && log) LogMissing("Id1", IdText(id1));
        return d;
    }
    static const Dict3* Find2(const TId1& id1, const TId2& id2, bool log) {
        const Dict2* d2 = Find1(id1, log);
        if (!d2) return nullptr;
        const Dict3* d3 = d2->Find(id2);
        if (!d3 && log) LogMissing("Id2", IdText(id2));
        return d3;
    }
    static RowPtr Lookup(const TId1& id1, const TId2& id2, const TId3& id3, bool log) {
        const Dict3* d3 = Find2(id1, id2, log);
        if (!d3) return nullptr;
        const RowPtr* row = d3->Find(id3);
        if (!row && log) LogMissing("Id3", IdText(id3));
        return row ? *row : nullptr;
    }
};

}  // namespace Morvane::DataTableSystem::SoTableSystem
