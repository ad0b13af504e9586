// The Lanczos weights of a window inside the image: tabulated, in single precision.
#pragma once

#include <numbers>

#include "primitives/columns.h"
#include "remap2d/summation.h"

namespace kvtr {

inline constexpr int32_t kLanczosStepsPerPixel = 100;

/// sinc(d) * sinc(d / 3) to eight decimal places, for d from 0 to 3, and one more zero.
inline constexpr auto Lanczos3Table = [] {
    const auto sinc = [](double d) {  // By its power series, since std::sin is not constexpr.
        const double angle = d * std::numbers::pi;
        double sum = 0, term = 1;
        for (int n = 2; n < 60; n += 2) {
            sum += term;
            term *= -angle * angle / (n * (n + 1));
        }
        return sum;
    };
    std::array<float, 3 * kLanczosStepsPerPixel + 2> table{};
    for (int32_t j = 0; j < 3 * kLanczosStepsPerPixel; ++j) {
        const double d = double(j) / kLanczosStepsPerPixel, digits = sinc(d) * sinc(d / 3) * 1e8;
        table[j] = float(int32_t(digits + (digits < 0 ? -0.5 : 0.5)) / 1e8);
    }
    return table;
}();

/// Entries j and j + 1.
inline std::array<float, 2> lanczosEntries(int32_t j) {
    return {Lanczos3Table[j], Lanczos3Table[j + 1]};
}
inline std::array<Float4, 2> lanczosEntries(Int4 steps) {
    const auto j = steps.lanes();
    return loadTwoColumns(arrayOf<4>([&](int lane) { return &Lanczos3Table[j[lane]]; }));
}

/// Interpolates linearly between the table's entries.
template <class Real>
Real lanczosTableWeight(Real distance) {
    const Real steps = min(abs(distance), Real(3)) * kLanczosStepsPerPixel;
    const auto whole = truncateToInt(steps);
    const auto [below, above] = lanczosEntries(whole);
    return (steps - Real(whole)) * (above - below) + below;
}

/// For a point that lies t beyond the third tap. Order is that of the weights' sum.
template <class Order, class Real>
std::array<Real, 6> lanczosTableWeights(Real t) {
    const Real first = -t - 2;
    return normalised<Order>(
        arrayOf<6>([&](int k) { return lanczosTableWeight(first + float(k)); }));
}

}  // namespace kvtr
