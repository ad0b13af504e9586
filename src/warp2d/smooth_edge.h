// Edge smoothing: softens the staircase between a warped image and what lay there before.
#pragma once

#include "warp2d/format.h"
#include "warp2d/geometry.h"

namespace kvtr {

/// Wherever a slanted edge of the quadrangle passes between two pixels of `box`, blends the inner
/// one into the outer one: the more, the nearer the edge comes to the outer one. It takes every
/// element of a pixel, also the fourth of AC4.
void ownWarpAffine2DSmoothEdge(void* pDst, int32_t dstStep, WarpAffine2DFormat format,
                               const Quad2D& quad, PixelBounds box, Orientation orientation);

}  // namespace kvtr
