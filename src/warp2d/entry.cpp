/*
 * Runs a whole 2D affine warp, each step feeding the next. Once the arguments pass, the source
 * rectangle is clipped and mapped to a quadrangle, which yields both the inverse map and the
 * covered span of each row. A kernel picked by format and mode then fills the spans, and optional
 * edge smoothing comes last.
 */
#include "warp2d/entry.h"

#include "warp2d/kernel_table.h"
#include "warp2d/quadrangle.h"
#include "warp2d/smooth_edge.h"

namespace kvtr {
namespace {

bool isValid(ImageRect rect) {
    return rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0;
}

bool isOffered(Interpolation mode) {
    return mode == InterpNearest || mode == InterpLinear || mode == InterpCubic ||
           mode == InterpCatmullRom;
}

bool lacksPlane(const void* image, WarpAffine2DFormat format) {
    for (int plane = 0; plane < planeCount(format); ++plane) {
        if (static_cast<const void* const*>(image)[plane] == nullptr) return true;
    }
    return false;
}

/// Only the cubic needs more than the 2 x 2 pixels that every accepted source has.
Interpolation lowered(Interpolation mode, ImageSize source) {
    return mode == InterpCubic && min(source.width, source.height) < 4 ? InterpLinear : mode;
}

}  // namespace

Status ownWarpAffine2D(const void* pSrc, ImageSize srcSize, int32_t srcStep, ImageRect& srcRoi,
                       void* pDst, int32_t dstStep, ImageRect dstRoi, WarpAffine2DFormat format,
                       const AffineCoeffs2D& coeffs, Interpolation interpolation) {
    // The smoothing flag is taken off first, since the mode is compared as a plain value from here
    // on.
    const Interpolation mode = lowered(interpolation & ~InterpSmoothEdge, srcSize);
    if (anyNull(pSrc, pDst)) return StatusNullPointer;
    if (srcSize.width < 1 || srcSize.height < 1) return StatusBadSize;
    if (!isValid(srcRoi) || !isValid(dstRoi)) return StatusBadSize;
    if (!isOffered(mode)) return StatusBadInterpolation;
    if (lacksPlane(pSrc, format) || lacksPlane(pDst, format)) return StatusNullPointer;
    if (isSingular(coeffs)) return StatusSingularTransform;
    if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return StatusNoRectIntersection;

    // The start lies inside the image, so both differences are at least 1. With 10 columns, x = 6
    // and width = 8 leave min(8, 4) = 4, the columns 6 to 9.
    srcRoi.width = min(srcRoi.width, srcSize.width - srcRoi.x);
    srcRoi.height = min(srcRoi.height, srcSize.height - srcRoi.y);
    if (srcRoi.width == 1 || srcRoi.height == 1) return StatusBadQuadrangle;
    const std::optional<Quad2D> quad = ownWarpAffine2DGetQuad(srcRoi, coeffs);
    if (!quad) return StatusSingularTransform;

    const auto [inverse, orientation] = inverseMapOf(*quad, srcRoi);
    const PixelBounds box = boxOf(dstRoi);
    CoveredRows covered;
    const Status status = ownWarpAffine2DGetSpans(*quad, box, orientation, covered);
    if (status != StatusOk) return status;

    Block<float> workBuffer;
    if (mode == InterpCubic) {
        // Room for an x and a y per destination column. The product is taken in 64 bits, as a
        // width of 2^30 would overflow 32.
        workBuffer = allocateBlock<float>(2 * int64_t{dstRoi.width});
        if (!workBuffer) return StatusNoMemory;
    }
    warpAffine2DKernel(format, mode)({pSrc, pDst, srcStep, dstStep, covered.yFirst, covered.yLast,
                                      covered.spans.get(), inverse, srcSize.width - 1,
                                      srcSize.height - 1, workBuffer.get()});
    // Tests the caller's value, as mode has lost the flag. Blending reads inner pixels back from
    // the destination, so the kernel must run first.
    if (interpolation & InterpSmoothEdge) {
        ownWarpAffine2DSmoothEdge(pDst, dstStep, format, *quad, box, orientation);
    }
    return StatusOk;
}

}  // namespace kvtr
