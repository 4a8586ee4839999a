#pragma once
// The index shared by the tables keyed by three or four ids: one nested
// dictionary level per id (id1 -> id2 -> ... -> row), built from the rows on
// the first lookup, with lookups below any number of leading ids. The keyed
// bases name their levels and their public lookups; this class holds the
// index code once. See SoTable for the table model.

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "framework/datatable/IdText.h"
#include "framework/datatable/OrderedDictionary.h"
#include "framework/datatable/SoTable.h"

namespace Morvane::DataTableSystem::SoTableSystem {

namespace detail {

// The dictionary of one id level over `Leaf`, nested for the ids after it.
template <class Leaf, class Id, class... Rest>
struct NestedDict {
    using type = OrderedDictionary<Id, typename NestedDict<Leaf, Rest...>::type>;
};
template <class Leaf, class Id>
struct NestedDict<Leaf, Id> {
    using type = OrderedDictionary<Id, Leaf>;
};

template <class Dict>
struct MappedOf;
template <class K, class V>
struct MappedOf<OrderedDictionary<K, V>> {
    using type = V;
};

// What a dictionary holds `Depth` levels down.
template <std::size_t Depth, class Dict>
struct Below {
    using type = typename Below<Depth - 1, typename MappedOf<Dict>::type>::type;
};
template <class Dict>
struct Below<0, Dict> {
    using type = Dict;
};

// The ids of a row as one text, " - " between them, for the duplicate log line.
template <class Tuple>
std::string JoinIds(const Tuple& ids) {
    std::string text;
    bool first = true;
    auto append = [&](const auto& id) {
        if (!first) text += " - ";
        first = false;
        text += IdText(id);
    };
    std::apply([&](const auto&... id) { (append(id), ...); }, ids);
    return text;
}

// Adds `leaf` under the ids, making the levels on the way; false when the last id is taken.
template <class Dict, class Leaf, class Id, class... Rest>
bool AddAt(Dict& dict, Leaf leaf, const Id& id, const Rest&... rest) {
    if constexpr (sizeof...(Rest) == 0)
        return dict.TryAdd(id, std::move(leaf));
    else
        return AddAt(dict.GetOrAdd(id), std::move(leaf), rest...);
}

}  // namespace detail

template <class TTable, class TRow, class... TIds>
class SoTableNestedId : public SoTable<TTable, TRow> {
    using Base = SoTable<TTable, TRow>;

public:
    using typename Base::RowList;
    using typename Base::RowPtr;
    using Dict = typename detail::NestedDict<RowPtr, TIds...>::type;

    static const Dict* DictRow() {
        SoTableNestedId* table = Indexed();
        return table ? &*table->m_dictRow : nullptr;
    }

    // Builds into a new index, committed only when complete (a missing row or
    // a repeated id tuple is logged and leaves the table as it was).
    void SetListRow(RowList rows) override {
        Dict dict;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i]) return detail::LogMissingRow(this->path(), i);
            const std::tuple<TIds...> ids = RowIds(*rows[i]);
            const bool added =
                std::apply([&](const auto&... id) { return detail::AddAt(dict, rows[i], id...); }, ids);
            if (!added) return detail::LogDuplicateRow(this->path(), detail::JoinIds(ids));
        }
        this->m_listRow = std::move(rows);
        m_dictRow = std::move(dict);
    }

protected:
    // The ids of a row, in level order.
    virtual std::tuple<TIds...> RowIds(const TRow& row) const = 0;

    // What the index holds below the given leading ids (the row itself for a
    // full tuple), or nullptr; with `log` the first missing id is logged as
    // "Id1 not exist: ", "Id2 not exist: ", ... with that id.
    template <class... Given>
    static const typename detail::Below<sizeof...(Given), Dict>::type* FindBelow(bool log,
                                                                                 const Given&... ids) {
        SoTableNestedId* table = Indexed();
        if (!table) return nullptr;
        return FindIn<1>(*table->m_dictRow, log, ids...);
    }
    // A new list of every row below the given leading ids, in index order; empty when one is missing.
    template <class... Given>
    static RowList ListBelow(const Given&... ids) {
        RowList out;
        if (const auto* below = FindBelow(false, ids...)) detail::AppendRows(*below, out);
        return out;
    }

    std::optional<Dict> m_dictRow;
    bool HasIndex() const override { return m_dictRow.has_value(); }

private:
    static SoTableNestedId* Indexed() { return Base::IndexedInstance(); }
    template <std::size_t Level, class D, class Id, class... Rest>
    static const typename detail::Below<sizeof...(Rest) + 1, D>::type* FindIn(const D& dict, bool log,
                                                                              const Id& id,
                                                                              const Rest&... rest) {
        const auto* found = dict.Find(id);
        if (!found) {
            if (log) platform::Log::Error("Id" + std::to_string(Level) + " not exist: " + IdText(id));
            return nullptr;
        }
        if constexpr (sizeof...(Rest) == 0)
            return found;
        else
            return FindIn<Level + 1>(*found, log, rest...);
    }
};

}  // namespace Morvane::DataTableSystem::SoTableSystem
