// The entries of the volume resize, which kvtr.h documents. Both builds share them.
#pragma once

#include "kvtr.h"
#include "volume/resize/geometry.h"

namespace kvtr {

/// T is uint8_t, uint16_t or float.
template <class T>
Status ownResizePV(const T* const* src, VolumeSize srcVolume, int32_t srcStep, Cuboid srcVoi,
                   T* const* dst, int32_t dstStep, Cuboid dstVoi, double xFactor, double yFactor,
                   double zFactor, double xShift, double yShift, double zShift,
                   Interpolation interpolation, uint8_t* buffer);

/// Only the float form shares a large region among threads.
template <class T>
Status ownResizeV(const T* src, VolumeSize srcVolume, int32_t srcStep, int32_t srcPlaneStep,
                  Cuboid srcVoi, T* dst, int32_t dstStep, int32_t dstPlaneStep, Cuboid dstVoi,
                  double xFactor, double yFactor, double zFactor, double xShift, double yShift,
                  double zShift, Interpolation interpolation, uint8_t* buffer);

}  // namespace kvtr
