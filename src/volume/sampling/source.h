// The volume that the warp and the remap read, and the part of it in which points may lie.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kvtr.h"
#include "primitives/address.h"
#include "primitives/coordinate_range.h"
#include "primitives/vector.h"
#include "volume/checks.h"

namespace kvtr {

/// A box of voxels, both bounds included.
struct VoxelBox {
    int32_t x0, y0, z0, x1, y1, z1;
};

constexpr VoxelBox boxOf(Cuboid voi) {
    const auto last = [](int32_t first, int32_t count) { return first + (count - 1); };
    return {voi.x,
            voi.y,
            voi.z,
            last(voi.x, voi.width),
            last(voi.y, voi.height),
            last(voi.z, voi.depth)};
}

/// The points of a box, in the precision in which points come.
template <class Real>
struct BoxBounds {
    explicit BoxBounds(const VoxelBox& box)
        : x(box.x0, box.x1), y(box.y0, box.y1), z(box.z0, box.z1) {}

    /// NaN lies in no box.
    bool holds(Real px, Real py, Real pz) const {
        return px >= x.low && px <= x.high && py >= y.low && py <= y.high && pz >= z.low &&
               pz <= z.high;
    }
    Mask4 holds(Float4 px, Float4 py, Float4 pz) const {
        return x.holds(px) & y.holds(py) & z.holds(pz);
    }

    CoordinateRange<Real> x, y, z;
};

/// What remains of a size and of a volume of interest for the 2D engines.
constexpr ImageSize planeOf(VolumeSize size) {
    return {size.width, size.height};
}
constexpr ImageRect planeOf(Cuboid voi) {
    return {voi.x, voi.y, voi.width, voi.height};
}

template <class T>
struct SourceVolume {
    /// `voi` must be valid and meet the volume.
    SourceVolume(const T* const* planeArray, VolumeSize size, int32_t stepBytes, Cuboid voi)
        : planes(planeArray), step(elementStep<T>(stepBytes)), box(boxOf(clipTo(voi, size))) {}

    const T* address(int32_t x, int32_t y, int32_t z) const { return planes[z] + (y * step + x); }

    const T* const* planes;
    ptrdiff_t step;  ///< From row to row, in elements.
    VoxelBox box;
};

}  // namespace kvtr
