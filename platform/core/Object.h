#pragma once
// Base of every engine object (scene objects, components, assets). It is kept
// small (the per-frame passes walk many behaviours). Each object
// owns a slot in a process-wide handle table; weak handles (Ref<T>) compare the
// slot's generation, so a destroyed object fails their liveness test cheaply and
// no reference to it can dangle. The table is used from the main thread only.

#include <cstdint>
#include <string>

#include "platform/core/ObjectAllocator.h"

namespace platform {

struct ObjectHandle {
    std::uint32_t index = 0;  // 0 is never a live slot
    std::uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Engine objects come from size-class slabs (see ObjectAllocator).
    static void* operator new(std::size_t size) { return ObjectAllocator::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { ObjectAllocator::Free(p, size); }

    // Scene objects and assets have names; a component has its object's name.
    virtual const std::string& name() const;
    virtual void set_name(std::string name);

    ObjectHandle handle() const { return m_handle; }
    // Unique for the process: a slot's generation never repeats.
    std::int64_t GetInstanceID() const {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(m_handle.generation) << 32) |
                                         m_handle.index);
    }

    // True from the end of the frame in which Destroy was called.
    bool IsDestroyed() const { return m_destroyed; }

    // Resolves a handle to its live object, or nullptr when it was destroyed.
    // Inline: tweens, pools and references test liveness in their hot loops.
    static Object* Resolve(ObjectHandle handle);

protected:
    // Called by the engine when the object's destruction is carried out: from
    // then on every handle to it fails.
    void MarkDestroyed();
    friend class Engine;

    // Lifecycle state of a behaviour, kept first so that it shares a cache line
    // with the vtable pointer: the per-frame passes read one line per behaviour.
    std::uint8_t m_runFlags = 0;

private:
    bool m_destroyed = false;
    ObjectHandle m_handle;
};

namespace detail {

// The handle table: slots in fixed-size blocks that never move, reached
// through a fixed array of block pointers. Plain data, so it is ready before
// any object is made and stays usable until the process ends.
inline constexpr std::uint32_t kHandleBlockBits = 12;
inline constexpr std::uint32_t kHandleBlockSize = 1u << kHandleBlockBits;
inline constexpr std::uint32_t kHandleMaxBlocks = 1u << 12;  // 16M live objects

struct HandleSlot {
    Object* object;
    std::uint32_t generation;
    std::uint32_t nextFree;
};

struct HandleTable {
    HandleSlot* blocks[kHandleMaxBlocks];
    std::uint32_t count;     // slots handed out so far; slot 0 means "no object"
    std::uint32_t freeHead;  // a released slot to reuse, or 0
};

inline HandleTable g_handles{};

}  // namespace detail

inline Object* Object::Resolve(ObjectHandle handle) {
    const detail::HandleTable& t = detail::g_handles;
    if (handle.index == 0 || handle.index >= t.count) return nullptr;
    const detail::HandleSlot& slot =
        t.blocks[handle.index >> detail::kHandleBlockBits][handle.index & (detail::kHandleBlockSize - 1)];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace platform
