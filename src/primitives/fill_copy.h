// Fills and copies of bytes. A block too large to stay in the cache is written past it, so that it
// does not evict what the caller works on.
#pragma once

#include <cstddef>

#include "kvtr.h"
#include "primitives/address.h"

namespace kvtr {

/// Sets `bytes` bytes to zero. Returns `dst`.
void* ownArrayZero_8u(void* dst, size_t bytes);

/// Copies `bytes` bytes, which must not overlap. Returns `dst`.
void* ownArrayCopy_8u(const void* src, void* dst, size_t bytes);

/// Copies `height` rows of `widthBytes` bytes. The steps are in bytes and may be negative. Where
/// the rows of the two sides share memory, row y is moved after rows 0 to y - 1, as it stands then.
void ownCopy2D_8u(const void* src, ptrdiff_t srcStep, void* dst, ptrdiff_t dstStep,
                  size_t widthBytes, int32_t height);

/// Copies a rectangle of `roi` elements. The steps are in bytes.
template <class T>
Status ownResizeCopyPlane(const T* src, ptrdiff_t srcStep, T* dst, ptrdiff_t dstStep,
                          ImageSize roi) {
    if (anyNull(src, dst)) return StatusNullPointer;
    if (roi.width < 1 || roi.height < 1) return StatusBadSize;
    ownCopy2D_8u(src, srcStep, dst, dstStep, roi.width * sizeof(T), roi.height);
    return StatusOk;
}

/// What the fill does with a large block: non-temporal stores, fenced before it returns.
void streamZero(void* dst, size_t bytes);

/// What the copies do with a large block that shares no memory with its source: non-temporal
/// stores, fenced before it returns.
void streamRows(const void* src, ptrdiff_t srcStep, void* dst, ptrdiff_t dstStep, size_t widthBytes,
                int32_t height);

}  // namespace kvtr
