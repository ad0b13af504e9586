// The resize driver: the coordinate tables, then the source planes through the passes of the mode,
// destination plane by destination plane.
#pragma once

#include "kvtr.h"
#include "volume/resize/frame.h"
#include "volume/resize/geometry.h"

namespace kvtr {

/// A plane array (`planes` not null) or a block, with steps in elements.
template <class T>
struct VolumeRef {
    T* const* planes;
    T* block;
    ptrdiff_t rowStep, planeStep;

    Plane<T> plane(int32_t z) const {
        return {planes ? planes[z] : block + planeStep * z, rowStep};
    }
};

/// Resizes the region of `geometry`, which may be any run of its planes, with the work buffer of
/// one thread. Every voxel follows from its own coordinates, so a run gives the voxels that the
/// whole region gives for its planes.
template <class T>
Status ownResizeRun(const VolumeRef<const T>& src, const VolumeRef<T>& dst,
                    const ResizeGeometry& geometry, Interpolation interpolation, uint8_t* buffer);

}  // namespace kvtr
