// The entries of the 2D affine warp.
#pragma once

#include "kvtr.h"
#include "warp2d/format.h"
#include "warp2d/geometry.h"

namespace kvtr {

/// Interpolates the source at every pixel of `dstRoi` whose centre maps back into `srcRoi`. Other
/// pixels keep their values, except that InterpSmoothEdge blends those next to the outline.
///
/// `pSrc` and `pDst` point to pixel (0, 0), or in a planar format to an array of such pointers.
/// Steps are in bytes. `srcRoi` is clipped to the image in place. `coeffs` maps the source to the
/// destination. A source narrower or lower than 4 pixels gets InterpLinear for InterpCubic.
///
/// Statuses, in order; nothing has been written after any of them:
/// - StatusNullPointer, StatusBadSize;
/// - StatusBadInterpolation: not nearest, linear, cubic or Catmull-Rom;
/// - StatusNullPointer: a plane;
/// - StatusSingularTransform;
/// - StatusNoRectIntersection: `srcRoi` lies outside the image;
/// - StatusBadQuadrangle: only one row or column of it lies inside;
/// - StatusSingularTransform: the images of its corners collapse or are not finite;
/// - StatusNoQuadIntersection: its image misses `dstRoi`;
/// - StatusNoMemory.
Status ownWarpAffine2D(const void* pSrc, ImageSize srcSize, int32_t srcStep, ImageRect& srcRoi,
                       void* pDst, int32_t dstStep, ImageRect dstRoi, WarpAffine2DFormat format,
                       const AffineCoeffs2D& coeffs, Interpolation interpolation);

/// The bridge for one channel of uint8_t, uint16_t or float. It clips its own copy of `srcRoi`.
template <class T>
Status ownWarpAffine2D_C1(const T* pSrc, ImageSize srcSize, int32_t srcStep, ImageRect srcRoi,
                          T* pDst, int32_t dstStep, ImageRect dstRoi, const AffineCoeffs2D& coeffs,
                          Interpolation interpolation) {
    return ownWarpAffine2D(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi,
                           kOneChannelFormat<T>, coeffs, interpolation);
}

}  // namespace kvtr
