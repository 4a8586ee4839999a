#include "platform/core/Object.h"

#include <memory>
#include <vector>

namespace platform {
namespace {

// Slots live in fixed-size blocks so that growing the table never moves them.
constexpr std::uint32_t kBlockBits = 12;
constexpr std::uint32_t kBlockSize = 1u << kBlockBits;

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

struct HandleTable {
    std::vector<std::unique_ptr<Slot[]>> blocks;
    std::uint32_t count = 1;  // slot 0 is reserved as "no object"
    std::uint32_t freeHead = 0;

    Slot& At(std::uint32_t index) { return blocks[index >> kBlockBits][index & (kBlockSize - 1)]; }

    ObjectHandle Acquire(Object* object) {
        std::uint32_t index;
        if (freeHead != 0) {
            index = freeHead;
            freeHead = At(index).nextFree;
        } else {
            index = count++;
            if ((index >> kBlockBits) >= blocks.size()) blocks.push_back(std::make_unique<Slot[]>(kBlockSize));
        }
        Slot& slot = At(index);
        slot.object = object;
        return {index, slot.generation};
    }

    void Release(ObjectHandle handle) {
        Slot& slot = At(handle.index);
        if (slot.generation != handle.generation) return;
        slot.object = nullptr;
        ++slot.generation;
        slot.nextFree = freeHead;
        freeHead = handle.index;
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : m_handle(Table().Acquire(this)) {}

const std::string& Object::name() const {
    static const std::string none;
    return none;
}

void Object::set_name(std::string) {}

Object::~Object() {
    if (!m_destroyed) Table().Release(m_handle);
}

void Object::MarkDestroyed() {
    if (m_destroyed) return;
    m_destroyed = true;
    Table().Release(m_handle);
}

Object* Object::Resolve(ObjectHandle handle) {
    if (handle.index == 0) return nullptr;
    HandleTable& t = Table();
    if (handle.index >= t.count) return nullptr;
    Slot& slot = t.At(handle.index);
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace platform
