#pragma once
// Memory for engine objects: size-class slabs, so that objects of one type
// made one after another sit side by side and the per-frame passes over them
// stay in cache. Slabs are kept for the process (objects come and go often:
// pools, scenes). Thread-safe. Under AddressSanitizer it defers to malloc so
// that use-after-free of objects is still caught.

#include <cstddef>

namespace platform {

class ObjectAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace platform
