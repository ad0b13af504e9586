// Nearest neighbour: a copy, bit for bit, of the pixel nearest to each point.
#pragma once

#include "remap2d/edge_band.h"

namespace kvtr {

/// Halves round up. From 2^23 on the sum itself can round up, so it is held to `last`.
template <class Real>
auto nearestIndex(Real coordinate, std::type_identity_t<Real> last) {
    return truncateToInt(min(coordinate + Real(0.5f), last));
}

/// Copies the source pixel in column at[0] of row at[1] to pixel `i`, or four to the four from
/// there.
template <class T, class Layout, class Int>
void copyPixels(const SourceImage<T, Layout>& src, const DestinationRow<T, Layout>& dst, int32_t i,
                const std::array<Int, 2>& at) {
    if constexpr (Scalar<Int>) {
        for (int c = 0; c < Layout::kChannels; ++c) dst.set(c, i, src.at(c, at[0], at[1]));
    } else {
        const auto xs = at[0].lanes(), ys = at[1].lanes();
        for (int k = 0; k < 4; ++k) copyPixels(src, dst, i + k, std::array{xs[k], ys[k]});
    }
}

template <class T, class Layout>
void ownRemap2DKernelNearest(const Remap2DKernelArgs<T, Layout>& row) {
    const PointBounds<CoordinateOf<T>> region(row.region);
    const auto locate = [=](auto x, auto y) {
        return std::array{nearestIndex(x, region.x.high), nearestIndex(y, region.y.high)};
    };
    forAcceptedPoints(row, row.region, locate,
                      [=](int32_t i, const auto& at) { copyPixels(row.src, row.dst, i, at); });
}

template <class T, class Layout>
void ownRemap2DKernelNearestSmooth(const Remap2DKernelArgs<T, Layout>& row) {
    ownRemap2DKernelNearest(row);
    blendEdgeBand(row);
}

}  // namespace kvtr
