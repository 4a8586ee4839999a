#pragma once
// A reactive value: a variable that announces every assignment to its
// subscribers. VariableRx<T> pairs the stored value with a private Subject<T>
// (main-thread delivery) and offers four subscription operations on it;
// BoolRx, ByteRx, IntRx, LongRx, FloatRx and DoubleRx are its ready-made forms,
// which start at zero (false) and convert implicitly to the plain value.
//
//   FloatRx hp;
//   auto handle = hp.SubscribeUntilDestroy([](const float& v) { ... }, this);
//   hp.set_Value(90.0f);   // stored at once, then announced
//
// Every assignment is announced, also one that leaves the value unchanged;
// subscribing announces nothing. The value reads back at once, also when the
// announcement waits: an assignment made by an observer during an announcement
// of the same variable is announced after the current one; one made off the
// main thread reaches the observers at the dispatcher's next per-frame pass.
//
// Threads: assign and read from any thread; observers run on the main thread.
// A small lock guards the stored value alone (held to copy it in or out, never
// while announcing), so a read on one thread never sees a value half written
// on another. Not copyable: the value owns its subject.

#include <concepts>
#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "reactive/IDisposable.h"
#include "reactive/Subject.h"
#include "reactive/SubscribeExtension.h"

namespace Morvane::RxSystem {

template <class T>
class VariableRx {
public:
    // The value starts at T's zero (false, 0, 0.0).
    VariableRx() : value{} {}
    // Starts at `initial`; nothing is announced.
    explicit VariableRx(T initial) : value(std::move(initial)) {}
    VariableRx(const VariableRx&) = delete;
    VariableRx& operator=(const VariableRx&) = delete;

    // The stored value (a copy).
    T Value() const {
        std::lock_guard lock(m_valueLock);
        return value;
    }
    // Stores the value, then announces it to every subscriber.
    void set_Value(T newValue) {
        {
            std::lock_guard lock(m_valueLock);
            value = newValue;
        }
        subject.Emit(newValue);
    }

    // Calls back with each newly assigned value; returns the handle, whose
    // Dispose ends the subscription.
    template <class F>
    requires std::invocable<F&, const T&> DisposablePtr Subscribe(F&& callBack) {
        return RxSystem::Subscribe(subject, std::forward<F>(callBack));
    }
    // Calls back with the next assigned value only.
    template <class F>
    requires std::invocable<F&, const T&> DisposablePtr SubscribeOnce(F&& callBack) {
        return RxSystem::SubscribeOnce(subject, std::forward<F>(callBack));
    }
    // Calls back while `object` lives (a missing or destroyed object is refused
    // with "Cannot subscribe with object null!" and gives a null handle).
    template <class F>
    requires std::invocable<F&, const T&> DisposablePtr
    SubscribeUntilDestroy(F&& callBack, const platform::Object* object) {
        return RxSystem::SubscribeUntilDestroy(subject, std::forward<F>(callBack), object);
    }
    template <class F>
    requires std::invocable<F&, const T&> DisposablePtr
    SubscribeUntilDestroy(F&& callBack, const platform::RefBase& object) {
        return RxSystem::SubscribeUntilDestroy(subject, std::forward<F>(callBack), object);
    }
    // SubscribeUntilDestroy for the next assigned value only.
    template <class F>
    requires std::invocable<F&, const T&> DisposablePtr
    SubscribeOnceUntilDestroy(F&& callBack, const platform::Object* object) {
        return RxSystem::SubscribeOnceUntilDestroy(subject, std::forward<F>(callBack), object);
    }
    template <class F>
    requires std::invocable<F&, const T&> DisposablePtr
    SubscribeOnceUntilDestroy(F&& callBack, const platform::RefBase& object) {
        return RxSystem::SubscribeOnceUntilDestroy(subject, std::forward<F>(callBack), object);
    }

private:
    T value;
    Subject<T> subject;  // main-thread delivery; never handed out
    mutable std::mutex m_valueLock;
};

// The ready-made forms: zero at construction, implicit conversion to the value.
class BoolRx : public VariableRx<bool> {
public:
    BoolRx() = default;
    operator bool() const { return Value(); }
};

class ByteRx : public VariableRx<std::uint8_t> {
public:
    ByteRx() = default;
    operator std::uint8_t() const { return Value(); }
};

class IntRx : public VariableRx<std::int32_t> {
public:
    IntRx() = default;
    operator std::int32_t() const { return Value(); }
};

class LongRx : public VariableRx<std::int64_t> {
public:
    LongRx() = default;
    operator std::int64_t() const { return Value(); }
};

class FloatRx : public VariableRx<float> {
public:
    FloatRx() = default;
    operator float() const { return Value(); }
};

class DoubleRx : public VariableRx<double> {
public:
    DoubleRx() = default;
    operator double() const { return Value(); }
};

}  // namespace Morvane::RxSystem
