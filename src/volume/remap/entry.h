// The entry of the volume remap, which kvtr.h documents.
#pragma once

#include "kvtr.h"
#include "primitives/cpu_variant.h"

namespace kvtr {

/// T is uint8_t, uint16_t or float. The build decides only which 2D remap serves a depth of 1.
template <class T, CpuVariant Build>
Status ownRemap(const T* const* src, VolumeSize srcSize, int32_t srcStep, Cuboid srcVoi,
                const float* const* xMap, const float* const* yMap, const float* const* zMap,
                int32_t mapStep, T* const* dst, int32_t dstStep, VolumeSize dstSize,
                Interpolation interpolation);

}  // namespace kvtr
