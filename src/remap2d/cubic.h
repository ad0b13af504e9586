// The cubic through four points (Lagrange) over 4 x 4 taps. The source is at least 4 pixels wide
// and high: near its edges the window shifts inward as a whole, and up to one pixel beyond them the
// cubic extrapolates.
//
//   kernel   elements        arithmetic
//   plain    8u              FixedPointCubic
//   plain    32f             PowerFormCubic
//   plain    16u, 16s, 64f   FactoredCubic
//   smooth   all             FactoredCubic
//
// Each arithmetic gives the weights of a point that lies s from the first tap, and the sum.
#pragma once

#include <bit>

#include "primitives/word_pairs.h"
#include "remap2d/edge_band.h"
#include "remap2d/summation.h"
#include "remap2d/window.h"

namespace kvtr {

inline constexpr int32_t kCubicStepsPerPixel = 512;
inline constexpr int32_t kCubicLastStep = 3 * kCubicStepsPerPixel;

/// The weights for s from 0 to 3, with 14 fraction bits, as one pair of words for taps 0 and 1 and
/// one for taps 3 and 2. The second pair mirrors the first; it is there so that one load gets both.
inline constexpr auto CubicWeightTableQ14 = [] {
    const auto q14 = [](double w) { return int32_t(w * 16384 + (w < 0 ? -0.5 : 0.5)); };
    const auto outerPair = [&](int32_t j) {
        const double s = double(j) / kCubicStepsPerPixel;
        return wordPair(q14((1 - s) * (2 - s) * (3 - s) / 6), q14(s * (2 - s) * (3 - s) / 2));
    };
    std::array<std::array<int32_t, 2>, kCubicLastStep + 1> table;
    for (int32_t j = 0; j <= kCubicLastStep; ++j) {
        table[j][0] = table[kCubicLastStep - j][1] = outerPair(j);
    }
    return table;
}();

/// Tabulated weights. The row sums drop 8 bits to fit a word again, and halves round up.
struct FixedPointCubic {
    static std::array<int32_t, 2> lookUp(int32_t j) { return CubicWeightTableQ14[j]; }
    static std::array<Int4, 2> lookUp(Int4 steps) {
        const auto j = steps.lanes();
        const auto entries = arrayOf<4>([&](int lane) { return &CubicWeightTableQ14[j[lane]]; });
        return std::bit_cast<std::array<Int4, 2>>(columns::gather8Bytes(entries, 0));
    }

    static auto weights(auto s) { return lookUp(roundToInt(clamp(s, 0, 3) * kCubicStepsPerPixel)); }

    static auto sum(const auto& window, const auto& wx, const auto& wy) {
        const auto rowSum = [&](int r) {
            const auto taps = window.template packedRow<4>(r);
            return (dotWords(bytesAsWords<0, 1>(taps), wx[0]) +
                    dotWords(bytesAsWords<3, 2>(taps), wx[1])) >>
                   8;
        };
        const auto total = dotWords(wordPair(rowSum(0), rowSum(1)), wy[0]) +
                           dotWords(wordPair(rowSum(3), rowSum(2)), wy[1]);
        return (total + (1 << 19)) >> 20;
    }
};

template <class T, class Layout>
struct FactoredCubic {
    template <class Real>
    static std::array<Real, 4> weights(Real s) {
        const Real t = s - 1, square = t * t, half = t * Real(0.5f);
        const Real third = t * (CoordinateOf<T>(1) / 3), sixth = t * (CoordinateOf<T>(1) / 6);
        return {(Real(0.5f) - sixth) * square - third, (half - 1) * (square - 1),
                half * (t - square) + t, (square - 1) * sixth};
    }

    static auto sum(const auto& window, const auto& wx, const auto& wy) {
        return weighWindow<FourTapOrder<T, Layout>>(window, wx, wy);
    }
};

/// Sums in the order of one channel, whatever the layout.
struct PowerFormCubic : FactoredCubic<float, C1> {
    template <class Real>
    static std::array<Real, 4> weights(Real s) {
        const Real t = s - 1, square = t * t, cube = t * square;
        const auto polynomial = [&](float c3, float c2, float c1, float c0) {
            return (c3 * cube + c2 * square) + (c1 * t + c0);
        };
        return {polynomial(-1.0f / 6, 0.5f, -1.0f / 3, 0), polynomial(0.5f, -1, -0.5f, 1),
                polynomial(-0.5f, 0.5f, 1, 0), polynomial(1.0f / 6, 0, -1.0f / 6, 0)};
    }
};

template <class Arithmetic, class T, class Layout>
void interpolateCubic(const Remap2DKernelArgs<T, Layout>& row) {
    const PointBounds<CoordinateOf<T>> secondTaps({1, 1, row.src.maxX - 2, row.src.maxY - 2});
    const auto locate = [=](auto x, auto y) {
        return offsetFrom(truncateToInt(clamp(x, 1, secondTaps.x.high)) - 1,
                          truncateToInt(clamp(y, 1, secondTaps.y.high)) - 1, x, y);
    };
    forAcceptedPoints(row, row.region, locate, [=](int32_t i, const auto& at) {
        const auto wx = Arithmetic::weights(at.dx), wy = Arithmetic::weights(at.dy);
        for (int c = 0; c < Layout::kChannels; ++c) {
            row.dst.store(c, i, Arithmetic::sum(windowAt(row.src, c, at.column, at.row), wx, wy));
        }
    });
}

/// The region may reach one pixel beyond the image.
template <class T, class Layout>
void ownRemap2DKernelCubic(const Remap2DKernelArgs<T, Layout>& row) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        interpolateCubic<FixedPointCubic>(row);
    } else if constexpr (std::is_same_v<T, float>) {
        interpolateCubic<PowerFormCubic>(row);
    } else {
        interpolateCubic<FactoredCubic<T, Layout>>(row);
    }
}

template <class T, class Layout>
void ownRemap2DKernelCubicSmooth(const Remap2DKernelArgs<T, Layout>& row) {
    interpolateCubic<FactoredCubic<T, Layout>>(row);
    blendEdgeBand(row);
}

}  // namespace kvtr
