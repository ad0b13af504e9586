/*
 * Resizes volumes given as plane arrays or as single blocks. Both entry templates wrap their
 * pointers and steps in VolumeRef and meet in one routine, where ownResizeSetup checks the
 * arguments and finds the destination region before the driver runs. The driver gets that region
 * whole, or in slabs along z that each work in their own share of the buffer.
 */
#include "volume/resize/entry.h"

#include <type_traits>

#include "primitives/address.h"
#include "volume/resize/driver.h"
#include "volume/slabs.h"

namespace kvtr {
namespace {

template <class T>
Status resize(bool anyNull, const VolumeRef<const T>& src, VolumeSize srcVolume, Cuboid srcVoi,
              const VolumeRef<T>& dst, Cuboid dstVoi, const ResizeMap& map,
              Interpolation interpolation, uint8_t* buffer, bool threaded) {
    ResizeGeometry g;
    const Status setup = ownResizeSetup(anyNull, srcVolume, srcVoi, dstVoi, map, interpolation, &g);
    if (setup != StatusOk) return setup;
    // A team splits the buffer by the size that the query reports for the call.
    int32_t bufferSize = 0;
    // Setup has passed the same cuboids and mode, so the query fails here only when the shares of
    // all threads exceed INT32_MAX bytes; one thread then does the whole region. The caller's
    // buffer must have been sized for at least as many threads as this query counts.
    if (!threaded ||
        ownResizeGetBufSize(srcVoi, dstVoi, 1, interpolation, &bufferSize) != StatusOk) {
        return ownResizeRun(src, dst, g, interpolation, buffer);
    }
    forEachSlab<SlabSplit::Balanced>({g.x.count, g.y.count, g.z.count}, [&](Slab slab) {
        // A slab moves z.first and keeps the map, so positions stay the same: with g.z.first = 10
        // and slab.first = 4, k = 0 of the slab is coordinate 14, as is k = 4 of the whole.
        ResizeGeometry part = g;
        part.z = g.z.part(slab.first, slab.depth);
        ownResizeRun(src, dst, part, interpolation, slab.shareOf(buffer, bufferSize));
    });
    return StatusOk;
}

}  // namespace

template <class T>
Status ownResizePV(const T* const* src, VolumeSize srcVolume, int32_t srcStep, Cuboid srcVoi,
                   T* const* dst, int32_t dstStep, Cuboid dstVoi, double xFactor, double yFactor,
                   double zFactor, double xShift, double yShift, double zShift,
                   Interpolation interpolation, uint8_t* buffer) {
    // With a plane array, VolumeRef::plane() reads neither the block nor the plane step.
    return resize<T>(anyNull(src, dst, buffer), {src, nullptr, elementStep<T>(srcStep), 0},
                     srcVolume, srcVoi, {dst, nullptr, elementStep<T>(dstStep), 0}, dstVoi,
                     {{xFactor, yFactor, zFactor}, {xShift, yShift, zShift}}, interpolation, buffer,
                     false);
}

template <class T>
Status ownResizeV(const T* src, VolumeSize srcVolume, int32_t srcStep, int32_t srcPlaneStep,
                  Cuboid srcVoi, T* dst, int32_t dstStep, int32_t dstPlaneStep, Cuboid dstVoi,
                  double xFactor, double yFactor, double zFactor, double xShift, double yShift,
                  double zShift, Interpolation interpolation, uint8_t* buffer) {
    return resize<T>(anyNull(src, dst, buffer),
                     {nullptr, src, elementStep<T>(srcStep), elementStep<T>(srcPlaneStep)},
                     srcVolume, srcVoi,
                     {nullptr, dst, elementStep<T>(dstStep), elementStep<T>(dstPlaneStep)}, dstVoi,
                     {{xFactor, yFactor, zFactor}, {xShift, yShift, zShift}}, interpolation, buffer,
                     std::is_same_v<T, float>);
}

// The type comes from the public function, so the build fails if the two signatures differ.
template decltype(kvtrResize_8u_C1PV) ownResizePV<uint8_t>;
template decltype(kvtrResize_16u_C1PV) ownResizePV<uint16_t>;
template decltype(kvtrResize_32f_C1PV) ownResizePV<float>;
template decltype(kvtrResize_8u_C1V) ownResizeV<uint8_t>;
template decltype(kvtrResize_16u_C1V) ownResizeV<uint16_t>;
template decltype(kvtrResize_32f_C1V) ownResizeV<float>;

}  // namespace kvtr
