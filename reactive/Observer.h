#pragma once
// Observers receive emissions. One template serves both kinds: Observer<>
// (emissions without a value) and Observer<T> (emissions with a value).
// ObserverAction wraps a callback; two wrappers of one callback are two
// observers, since subjects compare observers by identity.

#include <functional>
#include <memory>
#include <utility>

namespace Morvane::RxSystem {

namespace detail {
// Maps the public template argument (void for "no value") to a parameter pack.
template <class T>
struct ValuePack {
    template <template <class...> class X>
    using Apply = X<T>;
};
template <>
struct ValuePack<void> {
    template <template <class...> class X>
    using Apply = X<>;
};
}  // namespace detail

template <class... A>
class BasicObserver {
public:
    virtual ~BasicObserver() = default;
    virtual void Emit(const A&... value) = 0;
};

template <class... A>
class BasicObserverAction final : public BasicObserver<A...> {
public:
    explicit BasicObserverAction(std::function<void(const A&...)> action) : action(std::move(action)) {}
    void Emit(const A&... value) override {
        if (action) action(value...);
    }
    std::function<void(const A&...)> action;
};

template <class T = void>
using Observer = typename detail::ValuePack<T>::template Apply<BasicObserver>;
template <class T = void>
using ObserverAction = typename detail::ValuePack<T>::template Apply<BasicObserverAction>;

}  // namespace Morvane::RxSystem
