/*
 * Checks the arguments of a volume convolution, sizes its work buffer and spreads the destination
 * planes over threads. The size query and the filter use the same formula, so the buffer is cut
 * into shares just as it was measured. The filter finds the window of the first destination voxel,
 * then gives each slab that window moved to its first plane, with the matching destination planes
 * and a share of the buffer.
 */
#include "volume/filter/filter.h"

#include "primitives/address.h"
#include "volume/filter/driver.h"
#include "volume/slabs.h"

namespace kvtr {
namespace {

/// A size of 2^31 or more counts as 2^31, so that the product of two sizes cannot overflow.
int64_t capped(int64_t size) {
    // The cap still exceeds INT32_MAX, so a capped size is refused later.
    return std::min(size, int64_t{1} << 31);
}

/// The documented size of one thread's share of the work buffer. It is ample for the packed kernel
/// at any alignment.
int64_t shareSize(int32_t width, VolumeSize kernel) {
    const int64_t kernelRows = capped(int64_t{kernel.height} * kernel.depth);
    const int64_t paddedTaps = capped(roundUp(kernel.width, 2) * kernelRows);
    // For width 100 and a 5x5x5 kernel: 4 * 112 + 16 * 150 + 64 = 2912 bytes.
    return capped(4 * roundUp(width, 16) + 16 * paddedTaps + 64);
}

/// The window of destination voxel (0, 0, 0).
SourceWindow firstWindow(const int16_t* const* src, int32_t srcStep, VolumeSize kernel,
                         Point3 anchor) {
    const SourceWindow atOrigin{src, 0, elementStep<int16_t>(srcStep)};
    // Kernel coefficient i meets sample x + anchor.x - i. With width 3 and anchor 1, voxel 0 reads
    // samples -1 to 1, so the caller must provide readable neighbours around the source, including
    // plane pointers before src[0] where the window starts below it.
    return atOrigin.movedBy(ptrdiff_t{anchor.x} - (kernel.width - 1),
                            ptrdiff_t{anchor.y} - (kernel.height - 1),
                            ptrdiff_t{anchor.z} - (kernel.depth - 1));
}

}  // namespace

Status ownFilterGetBufSize(VolumeSize dstSize, VolumeSize kernelSize, int32_t channels,
                           int32_t* size) {
    if (size == nullptr) return StatusNullPointer;
    if (!isValid(dstSize) || !isValid(kernelSize)) return StatusBadSize;
    if (channels != 1) return StatusBadChannels;

    const int64_t bytes = shareSize(dstSize.width, kernelSize) * ownGetNumThreads();
    if (bytes > INT32_MAX) return StatusBadSize;
    *size = int32_t(bytes);
    return StatusOk;
}

Status ownFilter_16s_C1PV(const int16_t* const* src, int32_t srcStep, int16_t* const* dst,
                          int32_t dstStep, VolumeSize dstSize, const int32_t* kernel,
                          VolumeSize kernelSize, Point3 anchor, int32_t divisor, uint8_t* buffer) {
    if (anyNull(src, dst, kernel, buffer)) return StatusNullPointer;
    int32_t bufferSize = 0;
    // Recomputed with the current thread count, so the buffer must have been sized for at least as
    // many threads.
    const Status sizes = ownFilterGetBufSize(dstSize, kernelSize, 1, &bufferSize);
    if (sizes != StatusOk) return sizes;
    if (divisor == 0) return StatusBadSize;

    const SourceWindow window = firstWindow(src, srcStep, kernelSize, anchor);
    forEachSlab<SlabSplit::Balanced>(dstSize, [&](Slab slab) {
        const FilterSlab part{.window = window.movedBy(0, 0, slab.first),
                              .dst = dst + slab.first,
                              .dstStep = elementStep<int16_t>(dstStep),
                              .size = {dstSize.width, dstSize.height, slab.depth}};
        ownFilter3D_16s_C1PV(part, {kernel, kernelSize}, divisor, slab.shareOf(buffer, bufferSize));
    });
    return StatusOk;
}

}  // namespace kvtr
