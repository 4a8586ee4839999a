#pragma once
// A bag of handles disposed together (a component's subscriptions, a storage's
// pause and quit handles). Any thread; the bag's own reentrant lock guards it.
// Lock order: the bag's lock is taken before the subject locks of its members.

#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "reactive/IDisposable.h"

namespace Morvane::RxSystem {

class Disposables final : public IDisposable {
public:
    Disposables() = default;
    Disposables(const Disposables&) = delete;
    Disposables& operator=(const Disposables&) = delete;

    // False for no disposable (without taking the lock) or one already held.
    bool Add(DisposablePtr disposable);
    bool Remove(const IDisposable* disposable);
    bool Remove(const DisposablePtr& disposable) { return Remove(disposable.get()); }
    bool Contains(const IDisposable* disposable) const;
    bool Contains(const DisposablePtr& disposable) const { return Contains(disposable.get()); }
    std::int32_t Count() const;

    // Disposes every member in insertion order, then empties the bag, which
    // stays usable. Catches nothing: a member that throws ends the pass, the
    // members not yet disposed stay in the bag. A member's Dispose must not
    // add to or remove from this bag.
    void Dispose() override;

private:
    mutable std::recursive_mutex objectLock;
    // Identity set kept in insertion order (the order the bag disposes in).
    std::vector<DisposablePtr> m_order;
    std::unordered_map<const IDisposable*, std::size_t> m_index;
};

// Adds `disposable` to the bag and hands it back (a copy of the handle, so the
// result stays valid when the argument was a temporary), so that a
// subscription is made and bagged in one expression. A null handle is passed
// through.
template <class T>
requires std::is_base_of_v<IDisposable, T> std::shared_ptr<T> AddTo(std::shared_ptr<T> disposable,
                                                                    Disposables& disposables) {
    disposables.Add(disposable);
    return disposable;
}

}  // namespace Morvane::RxSystem
