// The source points of consecutive destination voxels, which is what a sampler is fed with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "primitives/convert.h"

namespace kvtr {

/// The most points in one run. A sampler goes over a run in stages, so that no load waits for the
/// arithmetic behind its address, and this bounds what the stages keep on the stack.
inline constexpr int32_t kMaxRun = 128;

/// From 1 to kMaxRun points, all inside the source box. The arrays need no alignment at all.
template <class Real>
struct PointRun {
    const Real *x, *y, *z;
    int32_t count;
};

/// Calls visit(i, x, y, z) with the coordinates of points i to i + 3, for i = 0, 4, 8 and so on.
/// The last point stands in for those beyond the run.
template <class Real, class Visit>
void forEachFour(PointRun<Real> run, Visit visit) {
    using Lanes = std::conditional_t<std::is_same_v<Real, float>, Float4, Double4>;
    int32_t i = 0;
    for (; i + 4 <= run.count; i += 4) {
        visit(i, Lanes::load(run.x + i), Lanes::load(run.y + i), Lanes::load(run.z + i));
    }
    if (i == run.count) return;

    const auto padded = [&](const Real* coordinates) {
        Real lanes[4];
        for (int32_t lane = 0; lane < 4; ++lane) {
            lanes[lane] = loadUnaligned<Real>(coordinates + std::min(i + lane, run.count - 1));
        }
        return Lanes::load(lanes);
    };
    visit(i, padded(run.x), padded(run.y), padded(run.z));
}

/// Four coordinates, each as the voxel at or before it and the distance from there.
struct SplitCoordinates {
    /// The fraction is taken in single precision, so a double just below a voxel gives 1.
    template <class Lanes>
    explicit SplitCoordinates(Lanes coordinates)
        : whole(truncateToInt(coordinates)), fraction(Float4(coordinates) - Float4(whole)) {}

    Int4 whole;
    Float4 fraction;
};

}  // namespace kvtr
