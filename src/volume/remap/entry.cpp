/*
 * Validates a volume remap, then samples the source at the points given by three coordinate maps.
 * A source of one plane is handed to the 2D remap; otherwise one source description and one
 * sampler serve all slabs of the destination. Voxels whose points lie outside the source box are
 * left unwritten by the 3D path.
 */
#include "volume/remap/entry.h"

#include "remap2d/entry.h"
#include "volume/remap/slices.h"
#include "volume/slabs.h"

namespace kvtr {

template <class T, CpuVariant Build>
Status ownRemap(const T* const* src, VolumeSize srcSize, int32_t srcStep, Cuboid srcVoi,
                const float* const* xMap, const float* const* yMap, const float* const* zMap,
                int32_t mapStep, T* const* dst, int32_t dstStep, VolumeSize dstSize,
                Interpolation interpolation) {
    if (anyNull(src, dst, xMap, yMap, zMap)) return StatusNullPointer;
    if (!isValid(srcSize) || !isValid(srcVoi) || !isValid(dstSize)) return StatusBadSize;
    if (!isVolumeInterpolation(interpolation)) return StatusBadInterpolation;
    // This comes before the intersection test, which therefore does not guard the 2D path. The
    // zMap values are not passed on, yet zMap must still be non-null.
    if (srcSize.depth == 1) {
        return ownRemap2D<T, Build>({src[0], planeOf(srcSize), srcStep, planeOf(srcVoi), xMap[0],
                                     mapStep, yMap[0], mapStep, dst[0], dstStep, planeOf(dstSize),
                                     interpolation});
    }
    // Partial overlap is enough: with a source width of 10, a region at x = 9 passes and one at x
    // = 10 does not.
    if (!meets(srcVoi, srcSize)) return StatusNoVolumeIntersection;

    const SourceVolume<T> source(src, srcSize, srcStep, srcVoi);
    const auto sampler = chooseSampler<T, float>(interpolation, srcSize);
    forEachSlab<SlabSplit::Balanced>(dstSize, [&](Slab slab) {
        const int32_t z = slab.first;
        const VolumeSize part{dstSize.width, dstSize.height, slab.depth};
        // The destination and the maps advance together, but the source does not, since map values
        // are positions in the whole source.
        ownRemap3D<T>(
            {source, sampler, dst + z, dstStep, xMap + z, yMap + z, zMap + z, mapStep, part});
    });
    return StatusOk;
}

template decltype(kvtrRemap_8u_C1PV) ownRemap<uint8_t, CpuVariant::Ssse3>;
template decltype(kvtrRemap_16u_C1PV) ownRemap<uint16_t, CpuVariant::Ssse3>;
template decltype(kvtrRemap_32f_C1PV) ownRemap<float, CpuVariant::Ssse3>;
template decltype(kvtrRemap_8u_C1PV) ownRemap<uint8_t, CpuVariant::LowPower>;
template decltype(kvtrRemap_16u_C1PV) ownRemap<uint16_t, CpuVariant::LowPower>;
template decltype(kvtrRemap_32f_C1PV) ownRemap<float, CpuVariant::LowPower>;

}  // namespace kvtr
