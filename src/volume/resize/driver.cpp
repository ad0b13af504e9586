#include "volume/resize/driver.h"

#include <type_traits>

#include "primitives/fill_copy.h"
#include "volume/resize/cubic.h"
#include "volume/resize/linear.h"
#include "volume/resize/linear_8u.h"
#include "volume/resize/nearest.h"

namespace kvtr {
namespace {

template <class T>
struct Run {
    const VolumeRef<const T>& src;
    const VolumeRef<T>& dst;
    const ResizeGeometry& geometry;

    /// The region's part of destination plane k of the run.
    Plane<T> region(int32_t k) const {
        return dst.plane(geometry.z.first + k).moved(geometry.x.first, geometry.y.first);
    }
};

/// A plane whose source plane repeats is a copy of the plane before it. The result is the status
/// of the last copy.
template <class T>
Status nearestRoute(const Run<T>& run, const Scratch& scratch) {
    const ResizeGeometry& g = run.geometry;
    const AxisTaps x = fillAxis(g.x, scratch.x, InterpNearest);
    const AxisTaps y = fillAxis(g.y, scratch.y, InterpNearest);
    const AxisTaps z = fillAxis(g.z, scratch.z, InterpNearest);
    Status status = StatusOk;
    for (int32_t k = 0; k < z.count; ++k) {
        const Plane<T> out = run.region(k);
        if (k > 0 && z.index[k] == z.index[k - 1]) {
            const Plane<T> previous = run.region(k - 1);
            constexpr auto kSize = ptrdiff_t{sizeof(T)};
            status = ownResizeCopyPlane<T>(previous.origin, previous.step * kSize, out.origin,
                                           out.step * kSize, {x.count, y.count});
        } else {
            ownResizeNearestPlane(run.src.plane(z.index[k]), out, x, y);
        }
    }
    return status;
}

/// Each source plane that the run needs is interpolated along x and y once, into one of the
/// intermediate planes of a window, and each destination plane combines its taps among them.
/// Linear modes take the planes whose two z taps fall on one source plane straight from it.
template <class Passes, class T>
void separableRoute(const Run<T>& run, const Scratch& scratch, Interpolation interpolation) {
    using V = typename Passes::Value;
    constexpr int kTaps = Passes::kTaps;
    const ResizeGeometry& g = run.geometry;
    const AxisTaps x = fillAxis(g.x, scratch.x, interpolation, std::is_same_v<V, uint16_t>);
    const AxisTaps y = fillAxis(g.y, scratch.y, interpolation);
    const AxisTaps z = fillAxis(g.z, scratch.z, interpolation);
    const Passes passes(x, y, z, scratch);

    std::array<V*, kTaps> planes;
    for (int32_t i = 0; i < kTaps; ++i) planes[i] = static_cast<V*>(scratch.planes[i]);
    Window<V, kTaps> window(planes, z.srcSize - 1);
    const auto computePlane = [&](V* plane, int32_t p) {
        passes.xy(run.src.plane(p), {plane, scratch.planeStride});
    };
    for (int32_t k = 0; k < z.count; ++k) {
        const Plane<T> out = run.region(k);
        if constexpr (kTaps == 2) {
            if (k < z.bands.lowClamp || k >= z.count - z.bands.highClamp) {
                passes.single(run.src.plane(k < z.bands.lowClamp ? 0 : z.srcSize - 1), out);
                continue;
            }
        }
        const int32_t first = z.index[k] - (kTaps - 2) / 2;
        window.moveTo(first, computePlane);
        std::array<const V*, kTaps> taps;
        for (int32_t j = 0; j < kTaps; ++j) taps[j] = window.tap(j);
        passes.z(out, taps, k);
    }
}

}  // namespace

template <class T>
Status ownResizeRun(const VolumeRef<const T>& src, const VolumeRef<T>& dst,
                    const ResizeGeometry& geometry, Interpolation interpolation, uint8_t* buffer) {
    constexpr bool kFixedPoint = std::is_same_v<T, uint8_t>;
    Carver carver(buffer);
    const VolumeSize region{geometry.x.count, geometry.y.count, geometry.z.count};
    const Scratch scratch =
        carveScratch(carver, region, ScratchKind::of(interpolation, kFixedPoint));
    const Run<T> run{src, dst, geometry};
    if (interpolation == InterpNearest) return nearestRoute(run, scratch);
    if (interpolation != InterpLinear) {
        separableRoute<CubicPasses<T>>(run, scratch, interpolation);
    } else if constexpr (kFixedPoint) {
        separableRoute<LinearPasses8u>(run, scratch, interpolation);
    } else {
        separableRoute<LinearPasses<T>>(run, scratch, interpolation);
    }
    return StatusOk;
}

template Status ownResizeRun(const VolumeRef<const uint8_t>&, const VolumeRef<uint8_t>&,
                             const ResizeGeometry&, Interpolation, uint8_t*);
template Status ownResizeRun(const VolumeRef<const uint16_t>&, const VolumeRef<uint16_t>&,
                             const ResizeGeometry&, Interpolation, uint8_t*);
template Status ownResizeRun(const VolumeRef<const float>&, const VolumeRef<float>&,
                             const ResizeGeometry&, Interpolation, uint8_t*);

}  // namespace kvtr
