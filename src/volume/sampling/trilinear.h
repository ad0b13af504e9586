// Trilinear sampling, four points at a time.
#pragma once

#include <cstring>

#include "primitives/columns.h"
#include "volume/sampling/point_run.h"
#include "volume/sampling/source.h"

namespace kvtr {

/// For each point of a run, the first of its two taps along one axis and the second one's weight.
struct LinearAxis {
    int32_t first[kMaxRun];
    float weight[kMaxRun];

    /// A point on index `stepBackAt` takes that voxel as its second tap, with the whole weight.
    void set(int32_t i, SplitCoordinates at, Int4 stepBackAt) {
        const Mask4 back = at.whole == stepBackAt;
        (at.whole + select(back, Int4(-1), Int4(0))).store(first + i);
        select(back, Float4(1), at.fraction).store(weight + i);
    }
};

struct LinearTaps {
    /// All taps lie inside the box. Where it is one voxel thick, both taps are that voxel.
    template <class Real>
    LinearTaps(const PointRun<Real>& run, const VoxelBox& box) {
        const auto stepBackAt = [](int32_t low, int32_t high) {
            return Int4(low < high ? high : -1);
        };
        const Int4 xEnd = stepBackAt(box.x0, box.x1);
        const Int4 yEnd = stepBackAt(box.y0, box.y1);
        const Int4 zEnd = stepBackAt(box.z0, box.z1);
        forEachFour(run, [&](int32_t i, auto px, auto py, auto pz) {
            x.set(i, SplitCoordinates(px), xEnd);
            y.set(i, SplitCoordinates(py), yEnd);
            z.set(i, SplitCoordinates(pz), zEnd);
        });
    }

    LinearAxis x, y, z;
};

inline Float4 mix(Float4 first, Float4 second, Float4 weight) {
    return first * (1.0f - weight) + second * weight;
}

/// Blends along x, then y, then z. `loadTaps` gives the two x taps of one row for four points.
template <class T, class LoadTaps>
void blendLinear(SourceVolume<T> source, const LinearTaps& taps, int32_t count, T* dst,
                 LoadTaps loadTaps) {
    const ptrdiff_t nextRow = source.box.y0 < source.box.y1 ? source.step : 0;
    const T* const* nextPlanes = source.planes + (source.box.z0 < source.box.z1 ? 1 : 0);

    for (ptrdiff_t i = 0; i < count; i += 4) {
        LaneAddresses<T> front, back;
        for (int lane = 0; lane < 4; ++lane) {
            const ptrdiff_t offset = taps.y.first[i + lane] * source.step + taps.x.first[i + lane];
            front[lane] = source.planes[taps.z.first[i + lane]] + offset;
            back[lane] = nextPlanes[taps.z.first[i + lane]] + offset;
        }
        const Float4 wx = Float4::load(taps.x.weight + i), wy = Float4::load(taps.y.weight + i);
        const auto row = [&](const LaneAddresses<T>& corner, ptrdiff_t offset) {
            const auto [left, right] = loadTaps(corner, offset);
            return mix(left, right, wx);
        };
        const auto plane = [&](const LaneAddresses<T>& corner) {
            return mix(row(corner, 0), row(corner, nextRow), wy);
        };
        const Float4 values = mix(plane(front), plane(back), Float4::load(taps.z.weight + i));

        if (i + 4 <= count) {
            storeHalfEven(dst + i, values);
        } else {
            T tail[4];
            storeHalfEven(tail, values);
            std::memcpy(dst + i, tail, (count - i) * sizeof(T));
        }
    }
}

/// Blends the eight voxels around each point. Integer results round half to even.
template <class T, class Real>
void sampleLinear(const SourceVolume<T>& source, const PointRun<Real>& run, T* dst) {
    const auto neighbours = [](const LaneAddresses<T>& p, ptrdiff_t offset) {
        return loadTwoColumns(p, offset);
    };
    const auto sameTwice = [](const LaneAddresses<T>& p, ptrdiff_t offset) {
        const Float4 column(p[0][offset], p[1][offset], p[2][offset], p[3][offset]);
        return std::array{column, column};
    };

    const LinearTaps taps(run, source.box);
    if (source.box.x0 < source.box.x1) {
        blendLinear(source, taps, run.count, dst, neighbours);
    } else {
        blendLinear(source, taps, run.count, dst, sameTwice);
    }
}

}  // namespace kvtr
