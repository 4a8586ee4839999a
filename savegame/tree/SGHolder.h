#pragma once
// What the database and an object node share: children by key in insertion
// order, the child-key sequence, lazy initialization, and the child operations
// built on them. Every operation takes the database's reentrant lock and
// initializes the holder first.

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "savegame/list/SGChildValueLists.h"
#include "savegame/record/JsonValue.h"
#include "savegame/record/RecordSnapshot.h"
#include "savegame/tree/SGNodePtr.h"

namespace Morvane::SaveGameSystem {

class SGHolder;

// Lets the child map be searched with a string_view key, without building a std::string.
struct SGKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
using SGChildMap = std::unordered_map<std::string, SGNodePtr, SGKeyHash, std::equal_to<>>;

// Steps through a holder's children; holds the database lock from the first
// MoveNext until the end is reached or the enumerator is destroyed. Step and
// destroy it on one thread. Changing the children while it runs makes the next
// step throw std::logic_error.
class SGNodeEnumerator {
public:
    SGNodeEnumerator(std::shared_ptr<void> keepAlive, SGHolder* holder, bool exactOrder);
    SGNodeEnumerator(SGNodeEnumerator&&) noexcept = default;
    SGNodeEnumerator& operator=(SGNodeEnumerator&&) noexcept = default;
    ~SGNodeEnumerator() = default;

    bool MoveNext();
    const SGNodePtr& Current() const { return m_current; }
    // Releases the lock; later steps return false.
    void Dispose();
    // Reset is not supported.
    [[noreturn]] void Reset();

    // Range-for support: for (auto& node : holder.GetEnumerator()).
    class iterator {
    public:
        iterator() = default;
        explicit iterator(SGNodeEnumerator* e) : m_e(e) {
            if (!m_e->MoveNext()) m_e = nullptr;
        }
        const SGNodePtr& operator*() const { return m_e->Current(); }
        iterator& operator++() {
            if (!m_e->MoveNext()) m_e = nullptr;
            return *this;
        }
        bool operator==(const iterator& o) const { return m_e == o.m_e; }

    private:
        SGNodeEnumerator* m_e = nullptr;
    };
    iterator begin() { return iterator(this); }
    iterator end() { return iterator(); }

private:
    std::shared_ptr<void> m_keepAlive;
    SGHolder* m_holder;
    bool m_exactOrder;
    bool m_started = false;
    bool m_finished = false;
    std::shared_ptr<Database> m_database;
    std::unique_lock<std::recursive_mutex> m_lock;
    std::uint64_t m_version = 0;
    std::size_t m_index = 0;
    SGChildMap::const_iterator m_mapIt;
    SGNodePtr m_current;
};

class SGHolder : public SGChildValueLists {
public:
    virtual ~SGHolder() = default;

    // False for an empty key (no log); otherwise whether the key is present.
    bool HasChild(std::string_view childKey);
    // Number of children (loads the holder first).
    int ChildCount();
    // The child at this position of the insertion order; throws std::out_of_range outside it.
    SGNodePtr GetChildAt(int childIndex);
    // The child with this key, created when missing; an empty key logs
    // "Child key cannot empty" and gives an empty handle.
    virtual SGNodePtr operator[](std::string_view childKey) = 0;
    template <std::integral K>
    requires(!std::same_as<K, char> && !std::same_as<K, bool>) SGNodePtr operator[](K childKey) {
        return (*this)[std::string_view(std::to_string(childKey))];
    }
    SGNodePtr AddChild(std::string_view childKey) { return (*this)[childKey]; }
    // A new child under the next free numeric key.
    SGNodePtr AddChild();
    // The existing child of this key; never creates.
    bool TryGetChild(std::string_view childKey, SGNodePtr& childNode);
    template <std::integral K>
    requires(!std::same_as<K, char> && !std::same_as<K, bool>) bool TryGetChild(K childKey,
                                                                                SGNodePtr& childNode) {
        return TryGetChild(std::string_view(std::to_string(childKey)), childNode);
    }
    // Follows a path of keys downward; never creates.
    bool TryGetChild(SGNodePtr& childNode, std::initializer_list<std::string_view> childKeys);
    bool TryGetChild(SGNodePtr& childNode, const std::vector<std::string>& childKeys);
    void DeleteChild(std::string_view childKey);
    void DeleteChildAt(int childIndex);
    void DeleteAllChild();
    // Deletes the children for which match(child) is true; returns how many.
    // match runs under the database lock.
    int DeleteAllChild(const std::function<bool(const SGNodePtr&)>& match);
    // Children in the map's own order / in insertion order.
    SGNodeEnumerator GetEnumerator();
    SGNodeEnumerator GetEnumerableExactOrder();
    // Loads the records of the children at positions fromIndex..toIndex (both
    // included), or of all children, on worker threads. The caller must not hold
    // the database lock.
    void InitializeChildRange(int fromIndex, int toIndex);
    void InitializeAllChild();
    void BeginTransaction() {}
    void Commit() {}

    // Loads the holder's record once (or starts it empty).
    virtual void InitializeIfNot() = 0;
    bool IsInitialized() const;
    // Keys in insertion order (a copy, taken under the lock).
    std::vector<std::string> ChildKeys();

    // Records: the holder's own record (the database record or a node record).
    virtual std::optional<JsonValue> ToJsonNode() = 0;
    // The record as text; "" when there is none.
    std::string ToJson();
    virtual void FromJsonNodeInternal(const std::optional<JsonValue>& record, bool setChanged) = 0;
    void FromJsonNode(const std::optional<JsonValue>& record) { FromJsonNodeInternal(record, true); }
    // An empty text reads as no record.
    void FromJsonInternal(std::string_view text, bool setChanged);
    void FromJson(std::string_view text);

protected:
    friend class SGNodeEnumerator;
    template <class Kind>
    friend class SGChildValueList;
    friend class Database;
    friend class SGNode;

    // The database lock, with the database kept alive while it is held. A node
    // whose database no longer exists gets an empty guard (nothing to lock).
    struct Guard {
        std::shared_ptr<Database> database;
        std::unique_lock<std::recursive_mutex> lock;
    };
    Guard Lock() const;
    virtual std::shared_ptr<void> KeepAlive() = 0;
    virtual std::shared_ptr<Database> HolderDatabase() const = 0;
    // Marks the record that holds the children (the database record or this node's).
    virtual void MarkOwnRecord() = 0;
    // Empty children and the default sequence.
    void SetupDefaultChildren();
    bool PathLookup(SGNodePtr& childNode, const std::string_view* keys, std::size_t count, bool logEmptyList);
    void LoadChildren(const std::vector<SGNodePtr>& children);
    // Fills the child containers from the "childs" object of a record.
    void ReadChildren(const JsonValue& record, const std::shared_ptr<Database>& database,
                      const SGNodePtr& parent, const SGNodePtr& root);
    // Copies every child's entry into the snapshot (insertion order, no lookup per child).
    void SnapshotChildren(RecordSnapshot& snapshot) const;
    void AddChildInternal(const SGNodePtr& child);

    bool m_isInitialized = false;
    std::int64_t m_childKeySeq = -1;
    std::vector<std::string> m_listChildKey;
    // The nodes of m_listChildKey, position for position: the snapshot walks
    // them in one pass over contiguous memory instead of chasing the map's
    // chain. Owned by m_dictChildNode; changed together with m_listChildKey.
    std::vector<SGNode*> m_listChildNode;
    SGChildMap m_dictChildNode;
    std::uint64_t m_childVersion = 0;
    std::uint64_t m_nextChildOrder = 0;  // insertion number of the next child added
};

}  // namespace Morvane::SaveGameSystem
