// Nearest-neighbour sampling.
#pragma once

#include "volume/sampling/point_run.h"
#include "volume/sampling/source.h"

namespace kvtr {

/// Copies the voxel nearest to each point, bit for bit. Halves round to the even index.
template <class T, class Real>
void sampleNearest(const SourceVolume<T>& volume, const PointRun<Real>& run, T* dst) {
    int32_t columns[kMaxRun], rows[kMaxRun], planes[kMaxRun];
    forEachFour(run, [&](int32_t i, auto x, auto y, auto z) {
        roundToInt(x).store(columns + i);
        roundToInt(y).store(rows + i);
        roundToInt(z).store(planes + i);
    });

    const SourceVolume<T> source = volume;  // A copy, which the stores below cannot alias.
#pragma GCC unroll 4
    for (int32_t i = 0, count = run.count; i < count; ++i) {
        storeUnaligned(dst + i, *source.address(columns[i], rows[i], planes[i]));
    }
}

}  // namespace kvtr
