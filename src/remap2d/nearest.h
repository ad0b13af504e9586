// Nearest neighbour: a copy, bit for bit, of the pixel nearest to each point.
#pragma once

#include "remap2d/edge_band.h"

namespace kvtr {

/// Halves round up. From 2^23 on the sum itself can round up, so it is held to `last`.
template <class Real>
auto nearestIndex(Real coordinate, std::type_identity_t<Real> last) {
    return truncateToInt(min(coordinate + Real(0.5f), last));
}

template <class T, class Layout>
void ownRemap2DKernelNearest(const Remap2DKernelArgs<T, Layout>& row) {
    const PointBounds<CoordinateOf<T>> region(row.region);
    forAcceptedPoints(row, row.region, [=]<class Real>(int32_t i, Real x, Real y) {
        const auto columns = nearestIndex(x, region.x.high), rows = nearestIndex(y, region.y.high);
        for (int c = 0; c < Layout::kChannels; ++c) {
            if constexpr (Scalar<Real>) {
                row.dst.set(c, i, row.src.at(c, columns, rows));
            } else {
                const auto xs = columns.lanes(), ys = rows.lanes();
                for (int k = 0; k < 4; ++k) row.dst.set(c, i + k, row.src.at(c, xs[k], ys[k]));
            }
        }
    });
}

template <class T, class Layout>
void ownRemap2DKernelNearestSmooth(const Remap2DKernelArgs<T, Layout>& row) {
    ownRemap2DKernelNearest(row);
    blendEdgeBand(row);
}

}  // namespace kvtr
