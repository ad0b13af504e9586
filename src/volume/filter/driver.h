#pragma once

#include "volume/filter/window.h"

namespace kvtr {

/// A run of whole destination planes.
struct FilterSlab {
    SourceWindow window;  ///< Of the slab's first voxel.
    int16_t* const* dst;
    ptrdiff_t dstStep;  ///< In elements.
    VolumeSize size;
};

/// Filters a slab. `share` is this thread's part of the work buffer, at any alignment.
void ownFilter3D_16s_C1PV(const FilterSlab& slab, FlippedKernel kernel, int32_t divisor,
                          uint8_t* share);

}  // namespace kvtr
