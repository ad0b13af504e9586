// The remap's walk over the destination and its three maps.
#pragma once

#include "volume/sampling/sampler.h"

namespace kvtr {

/// The plane arrays of the destination and the maps start at the slab's first plane.
template <class T>
struct Remap3DSliceArgs {
    const SourceVolume<T>& source;
    Sampler<T, float> sample;
    T* const* dstPlanes;
    int32_t dstStep;  ///< In bytes.
    const float *const *xPlanes, *const *yPlanes, *const *zPlanes;
    int32_t mapStep;  ///< In bytes.
    VolumeSize slab;
};

template <class T>
struct Remap3DRowArgs {
    const SourceVolume<T>& source;
    Sampler<T, float> sample;
    const BoxBounds<float>& box;
    T* dst;
    int32_t width;
    const float *x, *y, *z;
};

/// The first voxel from `i` on, and before `end`, whose point's acceptance is not `Accepted`.
template <bool Accepted, class T>
int32_t endOfStretch(const Remap3DRowArgs<T>& row, int32_t i, int32_t end) {
    for (; end - i >= 4; i += 4) {
        const Mask4 inside = row.box.holds(Float4::load(row.x + i), Float4::load(row.y + i),
                                           Float4::load(row.z + i));
        if (Accepted ? !all(inside) : any(inside)) break;
    }
    const auto at = [&](const float* map) { return loadUnaligned<float>(map + i); };
    while (i < end && row.box.holds(at(row.x), at(row.y), at(row.z)) == Accepted) ++i;
    return i;
}

/// Writes the voxels of one row whose points lie in the source box, a stretch at a time.
template <class T>
void ownRemap3DRow(const Remap3DRowArgs<T>& row) {
    for (int32_t i = 0; (i = endOfStretch<false>(row, i, row.width)) < row.width;) {
        const int32_t end = endOfStretch<true>(row, i, i + min(row.width - i, kMaxRun));
        row.sample(row.source, {row.x + i, row.y + i, row.z + i, end - i}, row.dst + i);
        i = end;
    }
}

template <class T>
void ownRemap3D(const Remap3DSliceArgs<T>& args) {
    const BoxBounds<float> box(args.source.box);
    for (int32_t z = 0; z < args.slab.depth; ++z) {
        for (int32_t y = 0; y < args.slab.height; ++y) {
            const auto mapRow = [&](const float* const* map) {
                return rowAt(map[z], args.mapStep, y);
            };
            ownRemap3DRow<T>({args.source, args.sample, box,
                              rowAt(args.dstPlanes[z], args.dstStep, y), args.slab.width,
                              mapRow(args.xPlanes), mapRow(args.yPlanes), mapRow(args.zPlanes)});
        }
    }
}

}  // namespace kvtr
