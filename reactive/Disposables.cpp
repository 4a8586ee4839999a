/*
 * Keeps an ordered, duplicate-free set of handles in two structures that must agree: m_index maps
 * each pointer to its position in m_order, so lookups are hashed while disposal follows insertion
 * order.
 */
#include "reactive/Disposables.h"

namespace Morvane::RxSystem {

bool Disposables::Add(DisposablePtr disposable) {
    if (!disposable) return false;
    std::lock_guard lock(objectLock);
    auto [it, added] = m_index.try_emplace(disposable.get(), m_order.size());
    if (!added) return false;
    m_order.push_back(std::move(disposable));
    return true;
}

bool Disposables::Remove(const IDisposable* disposable) {
    std::lock_guard lock(objectLock);
    auto it = m_index.find(disposable);
    if (it == m_index.end()) return false;
    std::size_t at = it->second;
    m_index.erase(it);
    m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(at));
    // Everything behind the gap moved up by one: removing b from [a, b, c, d] leaves c at 1 and d
    // at 2.
    for (std::size_t i = at; i < m_order.size(); ++i) m_index[m_order[i].get()] = i;
    return true;
}

bool Disposables::Contains(const IDisposable* disposable) const {
    std::lock_guard lock(objectLock);
    return m_index.contains(disposable);
}

std::int32_t Disposables::Count() const {
    std::lock_guard lock(objectLock);
    return static_cast<std::int32_t>(m_order.size());
}

void Disposables::Dispose() {
    std::lock_guard lock(objectLock);
    // A member that throws leaves itself and those after it in the bag.
    std::size_t done = 0;
    try {
        for (; done < m_order.size(); ++done) m_order[done]->Dispose();
    } catch (...) {
        // If the second of three members throws, done is 1: the first leaves both structures and
        // the other two are renumbered 0 and 1.
        for (std::size_t i = 0; i < done; ++i) m_index.erase(m_order[i].get());
        m_order.erase(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(done));
        for (std::size_t i = 0; i < m_order.size(); ++i) m_index[m_order[i].get()] = i;
        throw;
    }
    m_order.clear();
    m_index.clear();
}

}  // namespace Morvane::RxSystem
