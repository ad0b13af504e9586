// The nearest mode: each voxel copies the source voxel nearest to its position.
#pragma once

#include <cstring>

#include "volume/resize/frame.h"

namespace kvtr {

/// Gathers one destination plane from one source plane. A row whose source row repeats is a copy
/// of the row before it.
template <class T>
void ownResizeNearestPlane(Plane<const T> src, Plane<T> dst, const AxisTaps& x, const AxisTaps& y) {
    for (int32_t r = 0; r < y.count; ++r) {
        T* out = dst.row(r);
        if (r > 0 && y.index[r] == y.index[r - 1]) {
            std::memcpy(out, dst.row(r - 1), sizeof(T) * size_t(x.count));
            continue;
        }
        const T* line = src.row(y.index[r]);
        for (int32_t c = 0; c < x.count; ++c) out[c] = line[x.index[c]];
    }
}

}  // namespace kvtr
