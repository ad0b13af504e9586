// The Catmull-Rom cubic (B = 0, C = 1/2) over 4 x 4 taps.
#pragma once

#include "remap2d/centred_window.h"
#include "remap2d/edge_band.h"

namespace kvtr {

/// The weights of a window inside the image, for a point that lies t beyond the second tap.
template <class Real>
std::array<Real, 4> CatmullRomWeights(Real t) {
    const Real half = t * Real(0.5f), u = t - 1, q = u * half, threeSquares = (t * t) * 3;
    return {-(q * u), (threeSquares - t * 5) * half + 1, ((t * 4 - threeSquares) + 1) * half,
            t * q};
}

/// The same polynomials as the border evaluates them.
template <class Real>
std::array<double, 4> catmullRomBorderWeights(Real fraction) {
    const double t = double(fraction), falling = (-0.5 * t) * t;
    const double first = std::is_same_v<Real, float>
                             ? (falling - 0.5) * t + double(fraction * fraction)
                             : ((falling + t) - 0.5) * t;
    return {first, ((1.5 * t - 2.5) * t) * t + 1, (((-1.5 * t) * t + (t + t)) + 0.5) * t,
            ((t * t - t) * t) * 0.5};
}

/// Writes one pixel, and reads only inside the image wherever its window lies.
template <class T, class Layout>
void ownRemap2DCatmullRomClamped(const Remap2DClampedTapArgs<T, Layout>& pixel) {
    weighClampedTaps(pixel, catmullRomBorderWeights(pixel.tx), catmullRomBorderWeights(pixel.ty));
}

template <class T, class Layout>
struct CatmullRomMethod {
    static constexpr size_t kTaps = 4;
    using Order = FourTapOrder<T, Layout>;

    static auto xWeights(auto t) { return CatmullRomWeights(t); }
    static auto yWeights(auto t) { return CatmullRomWeights(t); }
};

template <class T, class Layout>
void ownRemap2DKernelCatmullRom(const Remap2DKernelArgs<T, Layout>& row) {
    interpolateCentred<CatmullRomMethod<T, Layout>>(row, ownRemap2DCatmullRomClamped<T, Layout>);
}

template <class T, class Layout>
void ownRemap2DKernelCatmullRomSmooth(const Remap2DKernelArgs<T, Layout>& row) {
    ownRemap2DKernelCatmullRom(row);
    blendEdgeBand(row);
}

}  // namespace kvtr
