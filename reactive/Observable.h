#pragma once
// The subscribe side of a stream, which publishers hand out instead of the
// subject itself, and the subject interface that joins both sides.

#include <memory>

#include "reactive/IDisposable.h"
#include "reactive/Observer.h"

namespace Morvane::RxSystem {

template <class... A>
class BasicObservable {
public:
    virtual ~BasicObservable() = default;
    // Adds an observer; its handle, or null when refused.
    virtual DisposablePtr Subscribe(std::shared_ptr<BasicObserver<A...>> observer) = 0;
};

template <class... A>
class BasicISubject : public BasicObserver<A...>, public BasicObservable<A...>, public IDisposable {};

template <class T = void>
using Observable = typename detail::ValuePack<T>::template Apply<BasicObservable>;
template <class T = void>
using ISubject = typename detail::ValuePack<T>::template Apply<BasicISubject>;

}  // namespace Morvane::RxSystem
