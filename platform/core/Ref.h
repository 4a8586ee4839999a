#pragma once
// Weak handle to an engine object. Holding one never keeps the object alive and
// never dangles: Lock() returns nullptr once the object is destroyed. Main thread only.

#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) : m_handle(object ? object->handle() : ObjectHandle{}) {}

    Object* LockObject() const { return Object::Resolve(m_handle); }
    bool IsAlive() const { return LockObject() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    // True when the reference was never set (as opposed to set and destroyed).
    bool IsEmpty() const { return m_handle.index == 0; }
    void Reset() { m_handle = {}; }
    ObjectHandle handle() const { return m_handle; }
    void SetObject(const Object* object) { m_handle = object ? object->handle() : ObjectHandle{}; }

    bool operator==(const RefBase& other) const { return m_handle == other.m_handle; }

protected:
    ObjectHandle m_handle;
};

template <class T>
class Ref : public RefBase {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) : RefBase(object) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : RefBase(other.Lock()) {}

    // The live object, or nullptr when it is destroyed or was never set.
    T* Lock() const { return static_cast<T*>(LockObject()); }
    T* operator->() const { return Lock(); }
    T& operator*() const { return *Lock(); }
    Ref& operator=(const T* object) {
        SetObject(object);
        return *this;
    }
};

}  // namespace platform
