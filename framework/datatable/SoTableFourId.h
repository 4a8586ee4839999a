#pragma once
// A data table keyed by four ids: id1 -> (id2 -> (id3 -> (id4 -> row))),
// dictionary and list lookups only. The index is SoTableNestedId's; see
// SoTable for the table model.

#include <tuple>

#include "framework/datatable/SoTableNestedId.h"

namespace Morvane::DataTableSystem::SoTableSystem {

template <class TTable, class TRow, class TId1, class TId2, class TId3, class TId4>
class SoTableFourId : public SoTableNestedId<TTable, TRow, TId1, TId2, TId3, TId4> {
    using Base = SoTableNestedId<TTable, TRow, TId1, TId2, TId3, TId4>;

public:
    using typename Base::Dict;
    using typename Base::RowList;
    using typename Base::RowPtr;
    using Dict4 = OrderedDictionary<TId4, RowPtr>;
    using Dict3 = OrderedDictionary<TId3, Dict4>;
    using Dict2 = OrderedDictionary<TId2, Dict3>;

    // The dictionary one level below the last id given, or nullptr; the
    // WithLog twins log "Id1 not exist: ", "Id2 not exist: " or "Id3 not exist: ".
    static const Dict2* GetDictRowById(const TId1& id1) { return Base::FindBelow(false, id1); }
    static const Dict2* GetDictRowByIdWithLog(const TId1& id1) { return Base::FindBelow(true, id1); }
    static const Dict3* GetDictRowById(const TId1& id1, const TId2& id2) {
        return Base::FindBelow(false, id1, id2);
    }
    static const Dict3* GetDictRowByIdWithLog(const TId1& id1, const TId2& id2) {
        return Base::FindBelow(true, id1, id2);
    }
    static const Dict4* GetDictRowById(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Base::FindBelow(false, id1, id2, id3);
    }
    static const Dict4* GetDictRowByIdWithLog(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Base::FindBelow(true, id1, id2, id3);
    }
    // New lists of every row below the given ids, flattened level by level.
    static RowList GetListRowById(const TId1& id1) { return Base::ListBelow(id1); }
    static RowList GetListRowById(const TId1& id1, const TId2& id2) { return Base::ListBelow(id1, id2); }
    static RowList GetListRowById(const TId1& id1, const TId2& id2, const TId3& id3) {
        return Base::ListBelow(id1, id2, id3);
    }

    virtual void GetRowId(const TRow& row, TId1& id1, TId2& id2, TId3& id3, TId4& id4) const = 0;

protected:
    std::tuple<TId1, TId2, TId3, TId4> RowIds(const TRow& row) const override {
        std::tuple<TId1, TId2, TId3, TId4> ids{};
        GetRowId(row, std::get<0>(ids), std::get<1>(ids), std::get<2>(ids), std::get<3>(ids));
        return ids;
    }
};

}  // namespace Morvane::DataTableSystem::SoTableSystem
