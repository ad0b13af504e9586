// Where the destination coordinates of one axis sample the source: the tables that the passes read.
#pragma once

#include <cstdint>

#include "kvtr.h"
#include "primitives/vector.h"
#include "volume/resize/geometry.h"
#include "volume/resize/scratch.h"

namespace kvtr {

/// Where the coordinates of an axis lie against the edges of the source, S being its size there
/// and u a coordinate's source position. Each group is a run of coordinates, in the order below,
/// since u grows with the coordinate.
///
///     lowClamp   u < 0                     all modes
///     low        lowClamp, then 0 <= u < 1     cubic
///     high       S - 2 <= u < S - 1, then highClamp   cubic
///     highClamp  u >= S - 1                all modes
///
/// Linear modes have low = lowClamp and high = highClamp. Where a coordinate would fall in both a
/// low and a high group (cubic, S below 3), the low group takes it. The coordinates of no group
/// have all their taps inside the source.
struct Bands {
    int32_t lowClamp = 0, low = 0, high = 0, highClamp = 0;

    int32_t innerCount(int32_t count) const { return count - low - high; }
};

/// What the passes know about one axis.
struct AxisTaps {
    const int32_t* index;   ///< Source index: floor(u), or the nearest voxel.
    const float* fraction;  ///< u - index: linear and cubic modes, but not 8u linear.
    const float* weights;   ///< Four per coordinate: cubic modes.
    const uint16_t* fixed;  ///< Weight of index + 1 in 1/16384: 8u linear; x holds pairs.
    int32_t count;          ///< The region's coordinates on this axis.
    int32_t srcSize;
    Bands bands;

    int32_t innerCount() const { return bands.innerCount(count); }

    /// Tap j, from 0 to 3, of the cubic taps index - 1 to index + 2 of coordinate k, clamped
    /// into the source. The taps may reach beyond INT32_MAX.
    int32_t clampedTap(int32_t k, int32_t j) const {
        return int32_t(clamp(int64_t{index[k]} - 1 + j, int64_t{0}, int64_t{srcSize} - 1));
    }
};

/// Fills the tables that `tables` holds for the coordinates of `axis`. `pairs` asks for 8u weight
/// pairs (16384 - w, w) in place of w alone.
AxisTaps fillAxis(const ResizeAxis& axis, const AxisTables& tables, Interpolation mode,
                  bool pairs = false);

}  // namespace kvtr
