#pragma once
// A data table keyed by three ids: id1 -> (id2 -> (id3 -> row)), lookups
// only. The index is SoTableNestedId's; see SoTable for the table model.

#include <tuple>

#include "framework/datatable/SoTableNestedId.h"

namespace Morvane::DataTableSystem::SoTableSystem {

template <class TTable, class TRow, class TId1, class TId2, class TId3>
class SoTableThreeId : public SoTableNestedId<TTable, TRow, TId1, TId2, TId3> {
    using Base = SoTableNestedId<TTable, TRow, TId1, TId2, TId3>;

public:
    using typename Base::Dict;
    using typename Base::RowList;
    using typename Base::RowPtr;
    using Dict3 = OrderedDictionary<TId3, RowPtr>;
    using Dict2 = OrderedDictionary<TId2, Dict3>;

    static RowPtr GetRowById(const TId1& id1, const TId2& id2, const TId3& id3) {
        const RowPtr* row = Base::FindBelow(false, id1, id2, id3);
        return row ? *row : nullptr;
    }
    // Logs "Id1 not exist: ", "Id2 not exist: " or "Id3 not exist: " with the first missing id.
    static RowPtr GetRowByIdWithLog(const TId1& id1, const TId2& id2, const TId3& id3) {
        const RowPtr* row = Base::FindBelow(true, id1, id2, id3);
        return row ? *row : nullptr;
    }
    static const Dict2* GetDictRowById(const TId1& id1) { return Base::FindBelow(false, id1); }
    static const Dict2* GetDictRowByIdWithLog(const TId1& id1) { return Base::FindBelow(true, id1); }
    static const Dict3* GetDictRowById(const TId1& id1, const TId2& id2) {
        return Base::FindBelow(false, id1, id2);
    }
    static const Dict3* GetDictRowByIdWithLog(const TId1& id1, const TId2& id2) {
        return Base::FindBelow(true, id1, id2);
    }
    // New lists, flattened in index order; empty when an id is missing.
    static RowList GetListRowById(const TId1& id1) { return Base::ListBelow(id1); }
    static RowList GetListRowById(const TId1& id1, const TId2& id2) { return Base::ListBelow(id1, id2); }

    virtual void GetRowId(const TRow& row, TId1& id1, TId2& id2, TId3& id3) const = 0;

protected:
    std::tuple<TId1, TId2, TId3> RowIds(const TRow& row) const override {
        std::tuple<TId1, TId2, TId3> ids{};
        GetRowId(row, std::get<0>(ids), std::get<1>(ids), std::get<2>(ids));
        return ids;
    }
};

}  // namespace Morvane::DataTableSystem::SoTableSystem
