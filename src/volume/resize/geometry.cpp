/*
 * Works out which destination voxels a resize writes, how they map back to the source, and how
 * much work memory that takes. Setup and the cuboid query push the source range through factor and
 * shift on each axis and round the image to whole coordinates; setup also clips to both volumes of
 * interest and stores the inverse map for the driver. The buffer query multiplies one thread's
 * share by the thread count.
 */
#include "volume/resize/geometry.h"

#include <algorithm>
#include <cmath>

#include "core/kvtcore.h"
#include "primitives/address.h"
#include "primitives/convert.h"
#include "volume/checks.h"
#include "volume/resize/scratch.h"

namespace kvtr {
namespace {

// A destination voxel belongs to the region when its centre lies within 1e-10 of the image of the
// source range, both ends included.
constexpr double kBelowHalf = 0.4999999999;
// Added before truncation to get a half-open range. An image from 2.5 to 5.5 gives begin 2 (from
// 2.9999999999) and end 6 (from 6.0000000001), so voxels 2 and 5, whose centres lie right on the
// ends, both belong.
constexpr double kAboveHalf = 0.5000000001;

/// Below this factor the tolerance of 1e-10 spans more source voxels than an int32_t counts.
constexpr double kSmallestFactor = 1e-10 / INT32_MAX;

// A NaN fails the comparisons. The lower bound also keeps 1 / factor, which setup stores, finite.
bool isUsableFactor(double factor) {
    return factor > 0 && std::isfinite(factor) && factor >= kSmallestFactor;
}

bool isUsable(const ResizeMap& map) {
    return std::ranges::all_of(map.factor, isUsableFactor) &&
           std::ranges::all_of(map.shift, [](double shift) { return std::isfinite(shift); });
}

/// The image of the source coordinates from `first` to first + size.
struct Image {
    double start, end;

    // The sum is taken in doubles, so it cannot overflow an int32_t. As the factor is positive,
    // start is at most end, and fits() needs only one bound for each; an image that overflows to
    // infinity fails it.
    Image(double first, double size, double factor, double shift)
        : start(first * factor + shift), end((first + size) * factor + shift) {}

    /// Whether every destination coordinate derived from it fits an int32_t.
    bool fits() const { return start >= INT32_MIN && end <= INT32_MAX; }
};

struct Range {
    int32_t begin, end;
};

int32_t sizeOn(VolumeSize v, int axis) {
    return axis == 0 ? v.width : axis == 1 ? v.height : v.depth;
}
int32_t sizeOn(Cuboid c, int axis) {
    return sizeOn(sizeOf(c), axis);
}
int32_t originOn(Cuboid c, int axis) {
    return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
}

}  // namespace

Status ownResizeSetup(bool anyNull, VolumeSize srcVolume, Cuboid srcVoi, Cuboid dstVoi,
                      const ResizeMap& map, Interpolation interpolation, ResizeGeometry* geometry) {
    if (anyNull) return StatusNullPointer;
    if (!isValid(srcVolume) || !isValid(srcVoi) || !isValid(dstVoi)) return StatusBadSize;
    if (!isUsable(map)) return StatusBadFactor;
    if (!isVolumeInterpolation(interpolation)) return StatusBadInterpolation;
    if (!meets(srcVoi, srcVolume)) return StatusNoVolumeIntersection;
    const Cuboid clipped = clipTo(srcVoi, srcVolume);

    const auto imageOn = [&](int axis) {
        return Image(originOn(clipped, axis), sizeOn(clipped, axis), map.factor[axis],
                     map.shift[axis]);
    };
    // All axes are checked before any range is formed, so a bad factor on z is reported even when
    // x would be empty. It also keeps the values truncated below within int32_t.
    for (int axis = 0; axis < 3; ++axis) {
        if (!imageOn(axis).fits()) return StatusBadFactor;
    }
    Range ranges[3];
    for (int axis = 0; axis < 3; ++axis) {
        const Image image = imageOn(axis);
        const double first = originOn(dstVoi, axis);
        const double end = first + sizeOn(dstVoi, axis);
        // For an image from 2.5 to 5.5 and a destination from 0 to 4, this gives begin 2 and end
        // 4: coordinates 2 and 3.
        ranges[axis] = {truncateToInt(std::max(image.start, first) + kBelowHalf),
                        truncateToInt(std::min(image.end, end) + kAboveHalf)};
        if (ranges[axis].begin >= ranges[axis].end) return StatusEmptyResult;
    }
    ResizeAxis* const axes[3] = {&geometry->x, &geometry->y, &geometry->z};
    for (int axis = 0; axis < 3; ++axis) {
        // The inverse map: factor 2 and shift 1 give invFactor 0.5 and offset -0.5, so coordinate
        // 3, with its centre at 3.5, samples 1.25, and 1.25 * 2 + 1 is 3.5 again.
        const double factor = map.factor[axis];
        *axes[axis] = {1 / factor, (0 - map.shift[axis]) / factor, ranges[axis].begin,
                       ranges[axis].end - ranges[axis].begin, sizeOn(srcVolume, axis)};
    }
    return StatusOk;
}

// No source volume is known here, so srcVoi is not clipped. The mode is checked but does not
// affect the cuboid, which is written only on success.
Status ownGetResizeCuboid(Cuboid srcVoi, Cuboid* dstCuboid, double xFactor, double yFactor,
                          double zFactor, double xShift, double yShift, double zShift,
                          Interpolation interpolation) {
    if (dstCuboid == nullptr) return StatusNullPointer;
    if (!isValid(srcVoi)) return StatusBadSize;
    const ResizeMap map{{xFactor, yFactor, zFactor}, {xShift, yShift, zShift}};
    if (!isUsable(map)) return StatusBadFactor;
    Range ranges[3];
    for (int axis = 0; axis < 3; ++axis) {
        const Image image(originOn(srcVoi, axis), sizeOn(srcVoi, axis), map.factor[axis],
                          map.shift[axis]);
        if (!image.fits()) return StatusBadFactor;
        // Destination coordinates start at 0: an image from -3.2 to 1.7 gives 0 to 2, and one
        // wholly below 0 becomes empty.
        ranges[axis] = {std::max(truncateToInt(image.start + kBelowHalf), 0),
                        std::max(truncateToInt(image.end + kAboveHalf), 0)};
    }
    // Checked before the empty ranges, so a bad mode takes precedence over an empty result.
    if (!isVolumeInterpolation(interpolation)) return StatusBadInterpolation;
    for (const Range& r : ranges) {
        if (r.begin >= r.end) return StatusEmptyResult;
    }
    *dstCuboid = {ranges[0].begin,
                  ranges[1].begin,
                  ranges[2].begin,
                  ranges[0].end - ranges[0].begin,
                  ranges[1].end - ranges[1].begin,
                  ranges[2].end - ranges[2].begin};
    return StatusOk;
}

int64_t resizeShareSize(VolumeSize region, Interpolation interpolation) {
    // In 64 bits h * r64(w) cannot overflow, but 16 times it could; the cap on the plane prevents
    // that.
    const int64_t w = region.width, h = region.height, d = region.depth;
    const auto r16 = [](int64_t n) { return roundUp(n, 16); };
    const auto r64 = [](int64_t n) { return roundUp(n, 64); };
    // A plane of 2^40 values already needs more than an int32_t counts.
    const int64_t plane = std::min(h * r64(w), int64_t{1} << 40);
    const int64_t tables = 4 * (r16(w) + r16(h) + r16(d));
    const int64_t fractions = 4 * (r64(w) + r64(h) + r64(d));
    int64_t documented = 0;
    if (interpolation == InterpNearest) {
        documented = tables + 64;
    } else if (interpolation == InterpLinear) {
        // The 8 bytes per plane value hold the two float planes of the linear window; the cubic
        // modes take twice that. A region of 100 x 50 x 20 comes to 59520 bytes.
        documented = tables + fractions + 8 * plane + 4 * ((2 * w + 127) & -64) +
                     4 * ((8 * (w + h) + 127) & -64) + 64;
    } else {
        documented = tables + fractions + 16 * plane + 8 * ((4 * w + 255) & -64) +
                     4 * ((4 * h + 255) & -64) + ((16 * d + 1020) & -256) +
                     4 * ((128 * (w + h) + 255) & -64) + 64;
    }
    // The documented size covers the carve at any magnification; the larger of the two is what
    // the driver relies on.
    if (documented > INT32_MAX) return documented;
    return std::max(documented, scratchSize(region, ScratchKind::of(interpolation, false)));
}

Status ownResizeGetBufSize(Cuboid srcVoi, Cuboid dstVoi, int32_t channels,
                           Interpolation interpolation, int32_t* size) {
    if (size == nullptr) return StatusNullPointer;
    if (!isValid(srcVoi) || !isValid(dstVoi)) return StatusBadSize;
    if (channels != 1) return StatusBadChannels;
    if (!isVolumeInterpolation(interpolation)) return StatusBadInterpolation;
    // Uses the whole of dstVoi, though setup may clip the region to less. The total must fit an
    // int32_t, even where a single share would.
    const int64_t bytes = resizeShareSize(sizeOf(dstVoi), interpolation) * ownGetNumThreads();
    if (bytes > INT32_MAX) return StatusBadSize;
    *size = int32_t(bytes);
    return StatusOk;
}

}  // namespace kvtr
