#pragma once
// The base of read-only data tables: a data asset holding rows (plain records
// with their own Fields), read by path from engine data on first use and kept
// for the process. A concrete table derives from one of the keyed bases
// (SoTableOneId ... SoTableFourId) with itself as TTable, supplies its asset
// path (InstancePath) and the ids of a row (GetRowId), and is registered as an
// asset type. Everything else is static and per table class.
//
// Rows are shared objects with a stable identity: lookups hand out the
// table's own rows, and a row stays valid for its holder even after a patch
// replaces it. Main thread only; nothing locks.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace Morvane::DataTableSystem::SoTableSystem {

inline constexpr const char* kGetInstanceFailed = "Get Instance failed!";
inline constexpr const char* kInitTableFailed = "InitTable failed, table not inited!";

template <class TTable, class TRow>
class SoTable : public platform::Asset {
public:
    using RowPtr = std::shared_ptr<TRow>;
    using RowList = std::vector<RowPtr>;

    // The table's row list itself (not a copy), or nullptr when the table
    // cannot be loaded. Does not build the index.
    static RowList* Rows();
    // Replaces the rows (and, for the keyed bases, rebuilds the index).
    static void InitTable(RowList rows);
    // Loads the asset now.
    static void CacheTable() { (void)Rows(); }

    // Path of the table's asset in engine data ("Database/Enemy Table").
    virtual std::string InstancePath() const = 0;
    // The table asset; by default the asset of type TTable at InstancePath.
    virtual TTable* LoadInstance();
    // Makes `rows` the row list; the keyed bases also rebuild their index.
    virtual void SetListRow(RowList rows) { m_listRow = std::move(rows); }
    // The rows from which the index is built; by default this asset's own.
    virtual RowList LoadListRow() { return m_listRow; }

    void Fields(platform::FieldVisitor& v) override;

protected:
    // The loaded asset, loaded on first use; nullptr (logged) when it cannot be
    // loaded, and a later call tries again.
    static TTable* Instance();
    // The loaded table with its index built on first use; nullptr (logged)
    // when it cannot be loaded or indexed.
    static TTable* IndexedInstance();
    // Whether the keyed bases have built their index; a table without one has nothing to build.
    virtual bool HasIndex() const { return true; }
    RowList& listRow() { return m_listRow; }
    const RowList& listRow() const { return m_listRow; }

    RowList m_listRow;  // serialized as "m_listRow", in engine-data order

private:
    // The row list as engine data sees it: a list of records.
    struct RowListAccess final : platform::ListAccess {
        RowList& list;
        explicit RowListAccess(RowList& l) : list(l) {}
        std::size_t Size() const override { return list.size(); }
        void Resize(std::size_t size) override {
            list.resize(size);
            for (auto& row : list)
                if (!row) row = std::make_shared<TRow>();
        }
        void VisitElement(std::size_t i, platform::FieldVisitor& v) override {
            if (!list[i]) list[i] = std::make_shared<TRow>();
            v("", *list[i]);
        }
    };

    static inline platform::Ref<TTable> m_instance;
};

template <class TTable, class TRow>
TTable* SoTable<TTable, TRow>::Instance() {
    if (TTable* loaded = m_instance.Lock()) return loaded;
    {
        // A stand-in of the class, only so that its InstancePath and LoadInstance can be asked.
        TTable probe;
        m_instance = probe.LoadInstance();
    }
    TTable* loaded = m_instance.Lock();
    if (!loaded) platform::Log::Error(kGetInstanceFailed);
    return loaded;
}

template <class TTable, class TRow>
TTable* SoTable<TTable, TRow>::IndexedInstance() {
    TTable* table = Instance();
    if (!table) return nullptr;
    SoTable* base = table;  // HasIndex is reached as this class declares it
    if (!base->HasIndex()) base->SetListRow(base->LoadListRow());
    if (!base->HasIndex()) {
        platform::Log::Error(kInitTableFailed);
        return nullptr;
    }
    return table;
}

template <class TTable, class TRow>
TTable* SoTable<TTable, TRow>::LoadInstance() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    return engine->resources().template Load<TTable>(InstancePath());
}

template <class TTable, class TRow>
typename SoTable<TTable, TRow>::RowList* SoTable<TTable, TRow>::Rows() {
    SoTable* table = Instance();
    return table ? &table->m_listRow : nullptr;
}

template <class TTable, class TRow>
void SoTable<TTable, TRow>::InitTable(RowList rows) {
    if (SoTable* table = Instance()) table->SetListRow(std::move(rows));
}

template <class TTable, class TRow>
void SoTable<TTable, TRow>::Fields(platform::FieldVisitor& v) {
    Asset::Fields(v);
    RowListAccess access(m_listRow);
    v.VisitList("m_listRow", access);
}

namespace detail {

// Every row below a dictionary level, flattened level by level in index order.
template <class Dict, class RowList>
void AppendRows(const Dict& dict, RowList& out) {
    for (const auto& [key, value] : dict) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, typename RowList::value_type>)
            out.push_back(value);
        else
            AppendRows(value, out);
    }
}

// Puts `newRow` in place of the row in the index slot, in the slot and at the
// same place of the row list; false (logged) when the list lacks that row.
template <class RowList>
bool ReplaceIndexedRow(RowList& list, typename RowList::value_type& slot,
                       typename RowList::value_type newRow) {
    auto old = std::find(list.begin(), list.end(), slot);
    if (old == list.end()) {
        platform::Log::Error("WTF, trong dict có mà trong list không có!");
        return false;
    }
    *old = newRow;
    slot = std::move(newRow);
    return true;
}

// Logs a duplicate full id tuple met while an index is built.
void LogDuplicateRow(const std::string& tablePath, const std::string& ids);
// Logs a row list entry that holds no row.
void LogMissingRow(const std::string& tablePath, std::size_t index);

}  // namespace detail

}  // namespace Morvane::DataTableSystem::SoTableSystem
