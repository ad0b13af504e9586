// The destination pixels that a warp writes, as one run of columns per row.
#pragma once

#include "primitives/memory.h"
#include "warp2d/geometry.h"

namespace kvtr {

/// The first and last column of a row. The row is empty if xEnd < xStart.
struct WarpAffine2DSpan {
    int32_t xStart, xEnd;
};

struct CoveredRows {
    int32_t yFirst, yLast;
    Block<WarpAffine2DSpan> spans;  ///< Entry j belongs to row yFirst + j.
};

/// Finds the pixels of `box` whose centres lie in the quadrangle or on its outline. No span leaves
/// the box, whatever the quadrangle.
///
/// Returns StatusNoQuadIntersection if the part inside the box reaches no row or no column, and
/// StatusNoMemory. A sliver that passes between the centres gives StatusOk and empty spans.
Status ownWarpAffine2DGetSpans(const Quad2D& quad, PixelBounds box, Orientation orientation,
                               CoveredRows& covered);

}  // namespace kvtr
