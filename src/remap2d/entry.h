// The entries of the 2D remap, for images of one channel.
#pragma once

#include "kvtr.h"
#include "primitives/cpu_variant.h"

namespace kvtr {

/// Steps are in bytes. The maps have the destination's size and count from the source's first
/// pixel.
template <class T>
struct Remap2DEntryArgs {
    const T* src;
    ImageSize srcSize;
    int32_t srcStep;
    ImageRect srcRegion;  ///< May reach beyond the source's last column and row.
    const float* xMap;
    int32_t xMapStep;
    const float* yMap;
    int32_t yMapStep;
    T* dst;
    int32_t dstStep;
    ImageSize dstSize;
    Interpolation interpolation;  ///< With or without InterpSmoothEdge.
};

/// Gives each destination pixel the source's value at the point that the maps name. A pixel whose
/// point lies outside the region, or has a NaN coordinate, keeps its value. A source too small for
/// the interpolation gets a simpler one. T is uint8_t, uint16_t or float.
///
/// Statuses, in order: StatusNullPointer, StatusBadSize, StatusBadInterpolation (B-spline and
/// Mitchell among them), StatusBadStep (below 1), StatusNoRectIntersection.
template <class T, CpuVariant Build>
Status ownRemap2D(const Remap2DEntryArgs<T>& args);

}  // namespace kvtr
