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
    const BoxBounds<double>& box;
    T* dst;  ///< The first voxel to compute.
    int32_t width;
    SourcePoint start, stride;
};

/// Writes the voxels of one row whose points lie in the source box. Adding a constant moves a
/// coordinate one way only, however it rounds, so they are one stretch and only its ends are
/// sought.
template <class T>
void ownWarpAffine3DRow(const WarpAffine3DRowArgs<T>& row) {
    const BoxBounds<double>& box = row.box;
    SourcePoint p = row.start;
    ptrdiff_t x = 0;
    for (; x < row.width && !box.holds(p.x, p.y, p.z); ++x) p = p + row.stride;

    for (; x < row.width && box.holds(p.x, p.y, p.z); x += kMaxRun) {
        double xs[kMaxRun], ys[kMaxRun], zs[kMaxRun];
        int32_t count = min(row.width - int32_t(x), kMaxRun);
        for (int32_t i = 0; i < count; ++i, p = p + row.stride) {
            xs[i] = p.x;
            ys[i] = p.y;
            zs[i] = p.z;
        }
        while (!box.holds(xs[count - 1], ys[count - 1], zs[count - 1])) --count;
        row.sample(row.source, {xs, ys, zs, count}, row.dst + x);
    }
}

template <class T>
void ownWarpAffine3D(const WarpAffine3DSliceArgs<T>& args) {
    const auto column = [&e = args.inverse.m](int j) {
        return SourcePoint{e[0][j], e[1][j], e[2][j]};
    };
    const SourcePoint perVoxel = column(0), perRow = column(1), perPlane = column(2);
    const BoxBounds<double> box(args.source.box);
    const Cuboid slab = args.slab;

    const SourcePoint toFirstVoxel = perVoxel * slab.x;
    SourcePoint plane = (perRow * slab.y + column(3)) + perPlane * slab.z;
    for (ptrdiff_t z = 0; z < slab.depth; ++z, plane = plane + perPlane) {
        SourcePoint row = plane;
        for (ptrdiff_t y = 0; y < slab.height; ++y, row = row + perRow) {
            T* dst = rowAt(args.dstPlanes[slab.z + z], args.dstStep, slab.y + y) + slab.x;
            ownWarpAffine3DRow<T>(
                {args.source, args.sample, box, dst, slab.width, row + toFirstVoxel, perVoxel});
        }
    }
}

}  // namespace kvtr
