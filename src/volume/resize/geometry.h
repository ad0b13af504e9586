// Where a resize writes, and where each voxel that it writes samples the source.
#pragma once

#include "kvtr.h"

namespace kvtr {

/// A source coordinate p goes to the destination coordinate p * factor + shift, on each axis.
/// Voxel centres lie at halves.
struct ResizeMap {
    double factor[3];
    double shift[3];
};

/// One axis of the region that a resize writes: the destination coordinates from `first` to
/// first + count - 1, each of which samples the source at
///
///     (first + k + 0.5) * invFactor + offset   (centres at halves).
struct ResizeAxis {
    double invFactor;  ///< 1 / factor.
    double offset;     ///< (0 - shift) / factor.
    int32_t first;     ///< An absolute destination coordinate.
    int32_t count;     ///< At least 1.
    int32_t srcSize;   ///< The size of the source volume, not of its volume of interest.

    /// Where the k-th coordinate samples the source, voxel centres at integers.
    double position(int32_t k) const {
        return (double(first + k) + 0.5) * invFactor + (offset - 0.5);
    }

    /// The index of the source voxel nearest to the k-th coordinate. A sample that lies exactly
    /// between two voxels takes the lower one.
    double nearestPosition(int32_t k) const {
        return (double(first + k) + 0.5) * invFactor + (offset - 1e-10);
    }

    /// The coordinates from first + from on, `n` of them.
    ResizeAxis part(int32_t from, int32_t n) const {
        return {invFactor, offset, first + from, n, srcSize};
    }
};

struct ResizeGeometry {
    ResizeAxis x, y, z;
};

/// The checks that every resize makes, in the order of their statuses, and the region that it
/// writes. `srcVoi` is clipped to the source volume first.
Status ownResizeSetup(bool anyNull, VolumeSize srcVolume, Cuboid srcVoi, Cuboid dstVoi,
                      const ResizeMap& map, Interpolation interpolation, ResizeGeometry* geometry);

Status ownGetResizeCuboid(Cuboid srcVoi, Cuboid* dstCuboid, double xFactor, double yFactor,
                          double zFactor, double xShift, double yShift, double zShift,
                          Interpolation interpolation);

Status ownResizeGetBufSize(Cuboid srcVoi, Cuboid dstVoi, int32_t channels,
                           Interpolation interpolation, int32_t* size);

/// The bytes of one thread's share of the work buffer for a region of this size.
int64_t resizeShareSize(VolumeSize region, Interpolation interpolation);

}  // namespace kvtr
