// Cubic sampling over 4 x 4 x 4 taps, one point at a time with its four planes in the lanes.
#pragma once

#include "volume/sampling/cubic_tables.h"
#include "volume/sampling/point_run.h"
#include "volume/sampling/source.h"

namespace kvtr {

/// For each point of a run, its voxel along one axis and the weights of the taps at offsets -1, 0,
/// 1 and 2 from there. The weights are used as they are, never divided by their sum.
struct CubicAxis {
    int32_t whole[kMaxRun];
    int32_t entries[4][kMaxRun];
    float weights[4][kMaxRun];  ///< Between the two stages: the way from each entry to the next.

    /// First stage for points i to i + 3: where the taps' distances fall in a table.
    void locate(int32_t i, SplitCoordinates at) {
        at.whole.store(whole + i);
        // Above 2^24 the fraction can come out larger, which would lead past the table's end.
        const Float4 f = min(at.fraction, 1.0f);
        const Float4 distances[] = {1.0f + f, f, 1.0f - f, 2.0f - f};
        for (int tap = 0; tap < 4; ++tap) {
            const SplitCoordinates position = tablePosition(distances[tap]);
            position.whole.store(entries[tap] + i);
            position.fraction.store(weights[tap] + i);
        }
    }

    /// Second stage: the weights themselves.
    void weigh(ptrdiff_t i, const CubicKernelTable& table) {
        for (int tap = 0; tap < 4; ++tap) {
            float* w = weights[tap] + i;
            tableWeights(table, entries[tap] + i, Float4::load(w)).store(w);
        }
    }

    std::array<float, 4> weightsOf(int32_t i) const {
        return {weights[0][i], weights[1][i], weights[2][i], weights[3][i]};
    }
};

struct CubicTaps {
    template <class Real>
    explicit CubicTaps(const PointRun<Real>& run) {
        forEachFour(run, [&](int32_t i, auto px, auto py, auto pz) {
            x.locate(i, SplitCoordinates(px));
            y.locate(i, SplitCoordinates(py));
            z.locate(i, SplitCoordinates(pz));
        });
    }

    CubicAxis x, y, z;
};

/// Whether the taps around index `i` all lie between 0 and `end`.
constexpr bool tapsFit(int32_t i, int32_t end) {
    return i >= 1 && i <= end - 2;
}

/// Taps stop at index 0 of the volume, not at the start of the box, and at the end of the box
/// unless i is 0. The volume is at least 4 voxels long, so all of them lie inside it.
constexpr std::array<int32_t, 4> clampedTaps(int32_t i, int32_t end) {
    if (i == 0) return {0, 0, 1, 2};
    const int32_t room = end - i;
    return {i - 1, i, i + min(room, 1), i + min(room, 2)};
}

inline Float4 sumInPairs(const std::array<Float4, 4>& a, const std::array<float, 4>& w) {
    return (a[0] * w[0] + a[1] * w[1]) + (a[2] * w[2] + a[3] * w[3]);
}

template <class Value>
Value sumInOrder(const std::array<Value, 4>& a, const std::array<float, 4>& w) {
    return ((a[0] * w[0] + a[1] * w[1]) + a[2] * w[2]) + a[3] * w[3];
}

/// Point i, all of whose taps fit. Sums in pairs and rounds half to even.
template <class T>
T blendFast(const SourceVolume<T>& source, const CubicTaps& taps, int32_t i) {
    const T* const* planes = source.planes + (taps.z.whole[i] - 1);
    const LaneAddresses<T> origins{planes[0], planes[1], planes[2], planes[3]};
    const ptrdiff_t corner = (taps.y.whole[i] - 1) * source.step + (taps.x.whole[i] - 1);
    const auto wx = taps.x.weightsOf(i);

    std::array<Float4, 4> rows;
    for (int row = 0; row < 4; ++row) {
        rows[row] = sumInPairs(loadFourColumns(origins, corner + row * source.step), wx);
    }
    const auto wz = taps.z.weightsOf(i);
    const Float4 terms = sumInPairs(rows, taps.y.weightsOf(i)) * Float4(wz[0], wz[1], wz[2], wz[3]);
    const Float4 halves = terms + shuffle<2, 3, 2, 3>(terms);
    return roundHalfEven<T>((halves + shuffle<1, 1, 1, 1>(halves)).lanes()[0]);
}

/// Point i, whose taps are clamped along some axis. Sums from left to right and rounds halves up.
template <class T>
T blendClamped(const SourceVolume<T>& source, const CubicTaps& taps, int32_t i) {
    const auto xs = clampedTaps(taps.x.whole[i], source.box.x1);
    const auto ys = clampedTaps(taps.y.whole[i], source.box.y1);
    const auto zs = clampedTaps(taps.z.whole[i], source.box.z1);

    std::array<Float4, 4> rows;
    for (int row = 0; row < 4; ++row) {
        std::array<Float4, 4> columns;
        for (int column = 0; column < 4; ++column) {
            const auto at = [&](int plane) {
                return *source.address(xs[column], ys[row], zs[plane]);
            };
            columns[column] = Float4(at(0), at(1), at(2), at(3));
        }
        rows[row] = sumInOrder(columns, taps.x.weightsOf(i));
    }
    const float total =
        sumInOrder(sumInOrder(rows, taps.y.weightsOf(i)).lanes(), taps.z.weightsOf(i));
    if constexpr (std::integral<T>) {
        return saturate<T>(truncateToInt(double(total) + 0.5000001));
    } else {
        return total;
    }
}

/// Asks for the four outermost rows of point i. The others were outermost for its neighbours.
/// Unless this is inlined, the compiler finds it without effect and drops the call.
template <class T>
[[gnu::always_inline]] inline void prefetchTaps(const SourceVolume<T>& source,
                                                const CubicTaps& taps, int32_t i) {
    const auto ys = clampedTaps(taps.y.whole[i], source.box.y1);
    const auto zs = clampedTaps(taps.z.whole[i], source.box.z1);
    for (const int32_t z : {zs[0], zs[3]}) {
        for (const int32_t y : {ys[0], ys[3]}) {
            __builtin_prefetch(source.address(taps.x.whole[i], y, z));
        }
    }
}

/// Looks up the weights. That takes long enough for the voxels to reach the cache meanwhile.
template <class T>
void weighTaps(SourceVolume<T> source, CubicTaps& taps, int32_t count,
               const CubicKernelTable& table) {
    for (int32_t i = 0; i < count; i += 4) {
        prefetchTaps(source, taps, i);
        prefetchTaps(source, taps, i + 2);
        taps.x.weigh(i, table);
        taps.y.weigh(i, table);
        taps.z.weigh(i, table);
    }
}

template <class T>
void blendCubic(SourceVolume<T> source, const CubicTaps& taps, int32_t count, T* dst) {
    for (int32_t i = 0; i < count; ++i) {
        const bool fast = tapsFit(taps.x.whole[i], source.box.x1) &&
                          tapsFit(taps.y.whole[i], source.box.y1) &&
                          tapsFit(taps.z.whole[i], source.box.z1);
        storeUnaligned(dst + i, fast ? blendFast(source, taps, i) : blendClamped(source, taps, i));
    }
}

/// Weighs the 64 voxels around each point by one kernel. Integer results saturate.
template <class T, class Real, const CubicKernelTable& Table>
void sampleCubic(const SourceVolume<T>& source, const PointRun<Real>& run, T* dst) {
    CubicTaps taps(run);
    weighTaps(source, taps, run.count, Table);
    blendCubic(source, taps, run.count, dst);
}

}  // namespace kvtr
