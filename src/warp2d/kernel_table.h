// The kernel table: a routine for every format and interpolation.
#pragma once

#include "warp2d/format.h"
#include "warp2d/spans.h"

namespace kvtr {

/// A whole warp. In the planar layouts `src` and `dst` are arrays of planes that share a step.
struct WarpAffine2DRowArgs {
    const void* src;  ///< Pixel (0, 0) of at least 2 x 2 pixels, for the cubic 4 x 4.
    void* dst;        ///< Pixel (0, 0).
    int32_t srcStep, dstStep;
    int32_t yFirst, yLast;
    const WarpAffine2DSpan* spans;  ///< One for each row from yFirst to yLast.
    AffineCoeffs2D inverse;         ///< From the destination to the source.
    int32_t srcMaxX, srcMaxY;       ///< The source's last column and row.
    float* workBuffer;              ///< For the cubic: two values per pixel of the longest span.
};

/// Writes nothing but the spans and reads nothing outside the source, whatever the map.
using WarpAffine2DKernel = void (*)(const WarpAffine2DRowArgs&);

/// `mode` is nearest, linear, cubic or Catmull-Rom.
WarpAffine2DKernel warpAffine2DKernel(WarpAffine2DFormat format, Interpolation mode);

}  // namespace kvtr
