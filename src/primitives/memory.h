// Heap memory. Everything that the library allocates comes through here from the core.
#pragma once

#include <cstdint>
#include <memory>

#include "core/kvtcore.h"

namespace kvtr {

/// An uninitialised block of `count` elements. Null when the count is below 1, when its bytes do
/// not fit a signed 32-bit number, or when the allocator fails.
template <class T>
T* ownMalloc(int64_t count) {
    constexpr auto kSize = int64_t{sizeof(T)};
    if (count < 1 || count > INT32_MAX / kSize) return nullptr;
    return static_cast<T*>(kvtMalloc(int32_t(count * kSize)));
}

/// Releases a block from ownMalloc. Null is allowed.
inline void ownFree(void* block) {
    kvtFree(block);
}

struct BlockDeleter {
    void operator()(void* block) const { ownFree(block); }
};

/// Sole owner of a block from ownMalloc.
template <class T>
using Block = std::unique_ptr<T[], BlockDeleter>;

/// Empty where ownMalloc gives null.
template <class T>
Block<T> allocateBlock(int64_t count) {
    return Block<T>(ownMalloc<T>(count));
}

}  // namespace kvtr
