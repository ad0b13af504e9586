// Address arithmetic. Offsets are formed at pointer width, so no product of a row number and a step
// can wrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kvtr {

template <class... Pointers>
constexpr bool anyNull(Pointers... pointers) {
    return (... || (pointers == nullptr));
}

/// The address `bytes` bytes after `p`.
template <class T>
T* offsetBytes(T* p, ptrdiff_t bytes) {
    using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + bytes);
}

/// Row `y` of an image whose rows lie `stepBytes` apart.
template <class T>
T* rowAt(T* origin, ptrdiff_t stepBytes, ptrdiff_t y) {
    return offsetBytes(origin, stepBytes * y);
}

/// A step in whole elements, rounded toward minus infinity.
template <class T>
constexpr ptrdiff_t elementStep(int32_t stepBytes) {
    constexpr auto kSize = ptrdiff_t{sizeof(T)};
    return (stepBytes & -kSize) / kSize;
}

/// The next multiple of a power of two at or above `n`.
constexpr int64_t roundUp(int64_t n, int64_t multiple) {
    return (n + multiple - 1) & -multiple;
}

/// The distance from `p` to the next multiple of a power of two, 0 if it lies on one.
inline size_t bytesToBoundary(const void* p, size_t alignment) {
    return -reinterpret_cast<uintptr_t>(p) & (alignment - 1);
}

/// The first address at or after `p` that is a multiple of a power of two.
template <class T>
T* alignUp(void* p, size_t alignment) {
    return static_cast<T*>(offsetBytes(p, ptrdiff_t(bytesToBoundary(p, alignment))));
}

/// Whether all the pointers lie on 16-byte boundaries.
template <class... T>
bool vectorAligned(const T*... pointers) {
    return (... && (bytesToBoundary(pointers, 16) == 0));
}

/// Reads a value at any address. A step in bytes need not be a multiple of the element size, so the
/// rows that it leads to need not be aligned.
template <class T>
T loadUnaligned(const void* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

/// Writes a value at any address.
template <class T>
void storeUnaligned(void* p, T value) {
    std::memcpy(p, &value, sizeof value);
}

}  // namespace kvtr
