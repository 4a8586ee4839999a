/*
 * Gives each object a slot in the handle table and takes the slot back on destruction. Released
 * slots form a list linked through nextFree and are reused before the table grows. Each release
 * raises the slot's generation, so a handle to the previous holder no longer matches when another
 * object moves in.
 */
#include "platform/core/Object.h"

#include <stdexcept>

namespace platform {
namespace {

using detail::g_handles;
using detail::HandleSlot;

// The high bits pick the block and the low 12 the slot: index 5000 is block 1, slot 904.
HandleSlot& At(std::uint32_t index) {
    return g_handles.blocks[index >> detail::kHandleBlockBits][index & (detail::kHandleBlockSize - 1)];
}

ObjectHandle Acquire(Object* object) {
    std::uint32_t index;
    if (g_handles.freeHead != 0) {
        index = g_handles.freeHead;
        g_handles.freeHead = At(index).nextFree;
    } else {
        if (g_handles.count == 0) g_handles.count = 1;  // slot 0 stays unused
        index = g_handles.count;
        const std::uint32_t block = index >> detail::kHandleBlockBits;
        if (block >= detail::kHandleMaxBlocks) throw std::length_error("too many live engine objects");
        if (!g_handles.blocks[block]) {
            // Blocks are never freed: a handle stays testable for the whole process.
            g_handles.blocks[block] = new HandleSlot[detail::kHandleBlockSize];
            for (std::uint32_t i = 0; i < detail::kHandleBlockSize; ++i)
                g_handles.blocks[block][i] = {nullptr, 1, 0};
        }
        ++g_handles.count;
    }
    HandleSlot& slot = At(index);
    slot.object = object;
    return {index, slot.generation};
}

void Release(ObjectHandle handle) {
    HandleSlot& slot = At(handle.index);
    // A stale handle must not put a slot on the free list that may already have a new holder.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    slot.nextFree = g_handles.freeHead;
    g_handles.freeHead = handle.index;
}

}  // namespace

Object::Object() : m_handle(Acquire(this)) {}

const std::string& Object::name() const {
    static const std::string none;
    return none;
}

void Object::set_name(std::string) {}

Object::~Object() {
    // After MarkDestroyed the slot has already been given back.
    if (!m_destroyed) Release(m_handle);
}

void Object::MarkDestroyed() {
    if (m_destroyed) return;
    m_destroyed = true;
    Release(m_handle);
}

}  // namespace platform
