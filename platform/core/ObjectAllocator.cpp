/*
 * Serves small sizes from one free list per 16-byte size class, carved out of 64 KiB slabs, and
 * other sizes from malloc. One mutex guards the lists and the slabs. The size selects the list, so
 * Free must get the same size as Allocate did.
 */
#include "platform/core/ObjectAllocator.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MORVANE_PLAIN_OBJECT_MEMORY 1
#endif

namespace platform {
#ifndef MORVANE_PLAIN_OBJECT_MEMORY
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // larger objects go to malloc
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;

// The link is stored inside the free block itself, so free blocks need no extra memory.
struct FreeNode {
    FreeNode* next;
};

struct Slabs {
    std::mutex mutex;
    FreeNode* free[kClasses] = {};
    std::vector<std::unique_ptr<std::byte[]>> slabs;

    void* Take(std::size_t cls) {
        std::lock_guard lock(mutex);
        // Runs under the lock taken above. A slab holds at least 64 blocks, so the list is not
        // empty afterwards.
        if (!free[cls]) Refill(cls);
        FreeNode* n = free[cls];
        free[cls] = n->next;
        return n;
    }
    void Give(void* p, std::size_t cls) {
        std::lock_guard lock(mutex);
        auto* n = static_cast<FreeNode*>(p);
        n->next = free[cls];
        free[cls] = n;
    }
    // Carves a new slab into blocks linked in address order, so consecutive
    // allocations are adjacent.
    void Refill(std::size_t cls) {
        // Class 2 has blocks of 48 bytes: 1365 fit in a slab and 16 bytes stay unused.
        const std::size_t block = (cls + 1) * kGranule;
        slabs.push_back(std::make_unique<std::byte[]>(kSlabBytes));
        std::byte* base = slabs.back().get();
        const std::size_t count = kSlabBytes / block;
        FreeNode* head = free[cls];
        for (std::size_t i = count; i-- > 0;) {
            auto* n = reinterpret_cast<FreeNode*>(base + i * block);
            n->next = head;
            head = n;
        }
        free[cls] = head;
    }
};

Slabs& S() {
    // Never destroyed: objects of static lifetime may be freed after main returns.
    static Slabs* slabs = new Slabs;
    return *slabs;
}

}  // namespace
#endif

void* ObjectAllocator::Allocate(std::size_t size) {
#ifndef MORVANE_PLAIN_OBJECT_MEMORY
    // Sizes 33 to 48 all give class 2.
    if (size > 0 && size <= kLargest) return S().Take((size - 1) / kGranule);
#endif
    // A zero size asks for one byte, so that null can only mean failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void ObjectAllocator::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
#ifndef MORVANE_PLAIN_OBJECT_MEMORY
    if (size > 0 && size <= kLargest) {
        S().Give(p, (size - 1) / kGranule);
        return;
    }
#else
    (void)size;
#endif
    std::free(p);
}

}  // namespace platform
