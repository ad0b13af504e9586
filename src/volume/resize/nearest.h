// The nearest mode: each voxel copies the source voxel nearest to its position.
#pragma once

#include <bit>
#include <cstring>

#include "volume/resize/frame.h"

namespace kvtr {

/// Gathers the voxels src[xIndex[c]] of one row. Where the voxels of one vector lie within one
/// vector of the source, as they do under magnification, they are picked from one load by a byte
/// shuffle. That load never reaches beyond the last voxel that the row gathers.
template <class T>
void ownResizeNearestRow(const T* src, const int32_t* xIndex, int32_t n, T* dst) {
    constexpr int32_t kLanes = 16 / sizeof(T);
    constexpr int32_t kBytes = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 0x0100 : 0x03020100;
    // Byte b of lane k picks byte sizeof(T) * (xIndex[k] - xIndex[0]) + b of the load.
    const auto picks = [](Int4 offsets) {
        const Int4 first = offsets << std::countr_zero(sizeof(T));
        const Int4 both = sizeof(T) > 1 ? first | (first << 8) : first;
        return (sizeof(T) > 2 ? both | (both << 16) : both) + kBytes;
    };
    const int32_t lastLoad = n > 0 ? xIndex[n - 1] - kLanes + 1 : 0;
    int32_t c = 0;
    for (; c + kLanes <= n; c += kLanes) {
        const int32_t first = xIndex[c];
        if (xIndex[c + kLanes - 1] - first >= kLanes || first > lastLoad) {
            for (int32_t k = 0; k < kLanes; ++k) dst[c + k] = src[xIndex[c + k]];
            continue;
        }
        const auto quarter = [&](int32_t q) {
            return picks(Int4::load(xIndex + c + 4 * ptrdiff_t{q}) - first).v;
        };
        __m128i mask = quarter(0);
        if constexpr (sizeof(T) == 2) mask = _mm_packs_epi32(mask, quarter(1));
        if constexpr (sizeof(T) == 1) {
            mask = _mm_packus_epi16(_mm_packs_epi32(mask, quarter(1)),
                                    _mm_packs_epi32(quarter(2), quarter(3)));
        }
        const __m128i voxels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + first));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + c), _mm_shuffle_epi8(voxels, mask));
    }
    for (; c < n; ++c) dst[c] = src[xIndex[c]];
}

/// Gathers one destination plane from one source plane. A row whose source row repeats is a copy
/// of the row before it, which a row step smaller than a row lets overlap it.
template <class T>
void ownResizeNearestPlane(Plane<const T> src, Plane<T> dst, const AxisTaps& x, const AxisTaps& y) {
    for (int32_t r = 0; r < y.count; ++r) {
        T* out = dst.row(r);
        if (r > 0 && y.index[r] == y.index[r - 1]) {
            std::memmove(out, dst.row(r - 1), sizeof(T) * size_t(x.count));
        } else {
            ownResizeNearestRow(src.row(y.index[r]), x.index, x.count, out);
        }
    }
}

}  // namespace kvtr
