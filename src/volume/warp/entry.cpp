/*
 * Checks the arguments of the volume warp, inverts the map and shares the destination planes among
 * threads, each of which samples the source along its own slab. A source of one plane goes to the
 * 2D warp instead.
 */
#include "volume/warp/entry.h"

#include "volume/slabs.h"
#include "volume/warp/affine.h"
#include "volume/warp/slices.h"
#include "warp2d/entry.h"

namespace kvtr {
namespace {

AffineCoeffs2D withoutZ(const AffineCoeffs3D& c) {
    return {c.m[0][0], c.m[0][1], c.m[0][3], c.m[1][0], c.m[1][1], c.m[1][3]};
}

}  // namespace

Status ownWarpAffineGetBufSize(Cuboid srcVoi, Cuboid dstVoi, int32_t channels,
                               Interpolation interpolation, int32_t* size) {
    if (anyNull(size)) return StatusNullPointer;
    if (!isValid(srcVoi) || !isValid(dstVoi)) return StatusBadSize;
    if (channels != 1) return StatusBadChannels;
    if (!isVolumeInterpolation(interpolation)) return StatusBadInterpolation;
    *size = 0;
    return StatusOk;
}

template <class T>
Status ownWarpAffine(const T* const* src, VolumeSize srcSize, int32_t srcStep, Cuboid srcVoi,
                     T* const* dst, int32_t dstStep, Cuboid dstVoi, const AffineCoeffs3D* coeffs,
                     Interpolation interpolation) {
    if (anyNull(src, dst, coeffs)) return StatusNullPointer;
    if (!isValid(srcSize) || !isValid(srcVoi) || !isValid(dstVoi)) return StatusBadSize;
    if (isPlainlySingular(*coeffs)) return StatusSingularTransform;
    if (!isVolumeInterpolation(interpolation)) return StatusBadInterpolation;
    // Here the z parts of both regions and of the map are ignored, and only the first destination
    // plane is passed on.
    if (srcSize.depth == 1) {
        return ownWarpAffine2D_C1(src[0], planeOf(srcSize), srcStep, planeOf(srcVoi), dst[0],
                                  dstStep, planeOf(dstVoi), withoutZ(*coeffs), interpolation);
    }
    if (!meets(srcVoi, srcSize)) return StatusNoVolumeIntersection;
    // Catches what the earlier test lets through, such as equal rows 0 and 1 with a nonzero
    // diagonal.
    const auto inverse = inverseOf(*coeffs);
    if (!inverse) return StatusSingularTransform;

    const SourceVolume<T> source(src, srcSize, srcStep, srcVoi);
    const auto sampler = chooseSampler<T, double>(interpolation, srcSize);
    // Points are summed up from each slab's start, so the split affects the last bits. With 4
    // threads, 35 planes split into 8, 8, 8 and 11.
    forEachSlab<SlabSplit::RemainderLast>(sizeOf(dstVoi), [&](Slab slab) {
        Cuboid part = dstVoi;
        // Slabs count from the region's first plane, while the walk indexes planes of the whole
        // destination.
        part.z += slab.first;
        part.depth = slab.depth;
        ownWarpAffine3D<T>({source, sampler, dst, dstStep, part, *inverse});
    });
    return StatusOk;
}

template decltype(kvtrWarpAffine_8u_C1PV) ownWarpAffine<uint8_t>;
template decltype(kvtrWarpAffine_16u_C1PV) ownWarpAffine<uint16_t>;
template decltype(kvtrWarpAffine_32f_C1PV) ownWarpAffine<float>;

}  // namespace kvtr
