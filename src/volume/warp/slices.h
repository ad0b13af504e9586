// The warp's walk over the destination, which steps the source point along with it.
//
// Points come from repeated addition of the inverse map's columns: from plane to plane, from row
// to row and from voxel to voxel. Results depend on that to the last bit, and so on where a slab
// starts.
#pragma once

#include "volume/sampling/sampler.h"

namespace kvtr {

struct SourcePoint {
    double x, y, z;

    friend SourcePoint operator+(SourcePoint a, SourcePoint b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend SourcePoint operator*(SourcePoint a, double k) { return {a.x * k, a.y * k, a.z * k}; }
};

template <class T>
struct WarpAffine3DSliceArgs {
    const SourceVolume<T>& source;
    Sampler<T, double> sample;
    T* const* dstPlanes;
    int32_t dstStep;  ///< In bytes.
    Cuboid slab;      ///< The destination voxels to compute.
    const AffineCoeffs3D& inverse;
};

template <class T>
struct WarpAffine3DRowArgs {
    const SourceVolume<T>& source;
    Sampler<T, double> sample;
    T* dst;  ///< The first voxel to compute.
    int32_t width;
    SourcePoint start, stride;
};

/// The next points of a row.
class SteppedPoints {
public:
    /// Takes `count` points from `point` on, and leaves it at the one after them.
    SteppedPoints(SourcePoint& point, SourcePoint stride, int32_t count) {
        SourcePoint p = point;
        for (int32_t i = 0; i < count; ++i, p = p + stride) {
            x_[i] = p.x;
            y_[i] = p.y;
            z_[i] = p.z;
        }
        point = p;
    }

    bool isInside(int32_t i, const VoxelBox& box) const {
        return x_[i] >= box.x0 && x_[i] <= box.x1 && y_[i] >= box.y0 && y_[i] <= box.y1 &&
               z_[i] >= box.z0 && z_[i] <= box.z1;
    }

    PointRun<double> run(int32_t first, int32_t end) const {
        return {x_ + first, y_ + first, z_ + first, end - first};
    }

private:
    double x_[kMaxRun], y_[kMaxRun], z_[kMaxRun];
};

/// Writes the voxels of one row whose points lie in the source box. Adding a constant moves a
/// coordinate one way only, however it rounds, so they are one stretch and only its ends are
/// sought.
template <class T>
void ownWarpAffine3DRow(const WarpAffine3DRowArgs<T>& row) {
    SourcePoint next = row.start;
    for (ptrdiff_t x = 0; x < row.width; x += kMaxRun) {
        int32_t first = 0, end = int32_t(min<ptrdiff_t>(row.width - x, kMaxRun));
        const SteppedPoints points(next, row.stride, end);
        while (first < end && !points.isInside(first, row.source.box)) ++first;
        if (first == end) continue;
        while (!points.isInside(end - 1, row.source.box)) --end;
        row.sample(row.source, points.run(first, end), row.dst + x + first);
    }
}

template <class T>
void ownWarpAffine3D(const WarpAffine3DSliceArgs<T>& args) {
    const auto column = [&e = args.inverse.m](int j) {
        return SourcePoint{e[0][j], e[1][j], e[2][j]};
    };
    const SourcePoint perVoxel = column(0), perRow = column(1), perPlane = column(2);
    const Cuboid slab = args.slab;

    const SourcePoint toFirstVoxel = perVoxel * slab.x;
    SourcePoint plane = (perRow * slab.y + column(3)) + perPlane * slab.z;
    for (ptrdiff_t z = 0; z < slab.depth; ++z, plane = plane + perPlane) {
        SourcePoint row = plane;
        for (ptrdiff_t y = 0; y < slab.height; ++y, row = row + perRow) {
            T* dst = rowAt(args.dstPlanes[slab.z + z], args.dstStep, slab.y + y) + slab.x;
            ownWarpAffine3DRow<T>(
                {args.source, args.sample, dst, slab.width, row + toFirstVoxel, perVoxel});
        }
    }
}

}  // namespace kvtr
