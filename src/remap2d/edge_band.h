// Edge smoothing: over a band one pixel wide, the region's edge fades into the old destination.
#pragma once

#include "remap2d/row_walk.h"

namespace kvtr {

/// The two forms of the blend of the edge pixel e with the old value d. They agree up to rounding.
enum class BandBlend {
    Difference,  ///< e + (d - e) * oldShare
    Weighted,    ///< e * edgeShare + d * oldShare
};

/// Where a point of the band lies along one axis.
template <class Real>
struct BandAxis {
    int32_t edge;   ///< The nearer bound, or between the bounds the truncated coordinate.
    Real distance;  ///< Beyond that bound; 0 between the bounds.

    BandAxis(Real coordinate, int32_t first, int32_t last)
        : edge(clamp(truncateToInt(coordinate), first, last)),
          distance(abs(coordinate - clamp(coordinate, Real(first), Real(last)))) {}
};

/// Writes the pixels whose points lie outside the region by at most one pixel along each axis.
template <class T, class Layout, BandBlend Blend = BandBlend::Difference>
void blendEdgeBand(const Remap2DKernelArgs<T, Layout>& row) {
    using Real = CoordinateOf<T>;
    const PointBounds<Real> region(row.region), widened(row.region.widened(1));
    forEachAcceptedPoint(row, widened, 0, row.width, [&](int32_t i, Real px, Real py) {
        if (region.holds(px, py)) return;
        const BandAxis x(px, row.region.xMin, row.region.xMax);
        const BandAxis y(py, row.region.yMin, row.region.yMax);
        const Real edgeShare = (1 - x.distance) * (1 - y.distance);
        const bool corner = x.distance > 0 && y.distance > 0;
        const Real oldShare = corner ? 1 - edgeShare : x.distance + y.distance;

        for (int c = 0; c < Layout::kChannels; ++c) {
            const Real e = row.src.at(c, x.edge, y.edge), d = row.dst.at(c, i);
            const Real value = Blend == BandBlend::Difference ? e + (d - e) * oldShare
                                                              : e * edgeShare + d * oldShare;
            // Planar layouts truncate where the others round. The value lies between e and d.
            row.dst.set(c, i, Layout::kPlanar ? T(value) : roundHalfEven<T>(value));
        }
    });
}

}  // namespace kvtr
