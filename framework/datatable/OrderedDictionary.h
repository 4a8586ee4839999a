#pragma once
// A dictionary that keeps its entries in the order in which they were added,
// as the table indexes need. Entries are never removed; replacing a value
// keeps its position. References to values stay valid while entries are
// added (the values live in a deque). Keys need std::hash and ==.

#include <cstddef>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>

namespace Morvane::DataTableSystem::SoTableSystem {

template <class K, class V>
class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    bool ContainsKey(const K& key) const { return m_index.contains(key); }

    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    // Adds at the end; false (and nothing changes) when the key exists.
    bool TryAdd(const K& key, V value) {
        if (m_index.contains(key)) return false;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return true;
    }
    // The value under the key, added at the end (default made) when missing.
    V& GetOrAdd(const K& key) {
        if (V* found = Find(key)) return *found;
        TryAdd(key, V{});
        return m_entries.back().second;
    }
    // Replaces the value in place, or adds it at the end.
    void Set(const K& key, V value) {
        if (V* found = Find(key))
            *found = std::move(value);
        else
            TryAdd(key, std::move(value));
    }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::deque<Entry> m_entries;
    std::unordered_map<K, std::size_t> m_index;
};

}  // namespace Morvane::DataTableSystem::SoTableSystem
