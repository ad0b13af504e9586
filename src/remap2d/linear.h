// Bilinear interpolation over 2 x 2 taps. The source is at least 2 pixels wide and high.
//
//   kernel      elements             blend                       taps end at
//   plain       8u                   FixedPointBlend             the region
//   plain       16u, 32f in C1       WeightedBlend               the region
//   plain       16u, 32f otherwise   DifferenceBlend             the region
//   plain       16s, 64f             DifferenceBlend             the image
//   smooth      all                  DifferenceBlend             the image
//   unclipped   8u, 16u, 32f         as plain, but see below     the image
#pragma once

#include "primitives/word_pairs.h"
#include "remap2d/edge_band.h"
#include "remap2d/summation.h"
#include "remap2d/window.h"

namespace kvtr {

/// Weights of 14 bits. The row sums drop 8 bits to fit a word again.
struct FixedPointBlend {
    template <class Real>
    static auto weights(Real fraction) {
        const auto second = roundToInt(min(fraction, Real(1)) * 16384);
        return wordPair(16384 - second, second);
    }

    /// The blend with 20 fraction bits.
    static auto sum(const auto& window, auto fx, auto fy) {
        const auto wx = weights(fx);
        const auto rowSum = [&](int r) {
            return dotWords(bytesAsWords<0, 1>(window.template packedRow<2>(r)), wx) >> 8;
        };
        return dotWords(wordPair(rowSum(0), rowSum(1)), weights(fy));
    }

    static auto of(const auto& window, auto fx, auto fy) {
        // 33 is far from half of 2^20, so this all but truncates. Stored results rely on it.
        return (sum(window, fx, fy) + 33) >> 20;
    }
};

struct WeightedBlend {
    template <class Real>
    static Real of(const auto& window, Real fx, Real fy) {
        return weighWindow<WindowOrder<Terms<0, 1>>, Real, 2>(window, {1 - fx, fx}, {1 - fy, fy});
    }
};

/// WeightedBlend with the two passes exchanged.
struct ColumnsFirstBlend {
    template <class Real>
    static Real of(const auto& window, Real fx, Real fy) {
        const auto top = window.template row<2>(0), bottom = window.template row<2>(1);
        const auto column = [&](int k) { return top[k] * (1 - fy) + bottom[k] * fy; };
        return column(0) * (1 - fx) + column(1) * fx;
    }
};

struct DifferenceBlend {
    template <class Real>
    static Real of(const auto& window, Real fx, Real fy) {
        const auto mix = [](std::array<Real, 2> p, Real f) { return p[0] + (p[1] - p[0]) * f; };
        return mix({mix(window.template row<2>(0), fx), mix(window.template row<2>(1), fx)}, fy);
    }
};

/// For 8u, 16u and 32f.
template <class T, class Layout>
using PlainLinearBlend = std::conditional_t<
    std::is_same_v<T, uint8_t>, FixedPointBlend,
    std::conditional_t<std::is_same_v<Layout, C1>, WeightedBlend, DifferenceBlend>>;

/// Finds first taps such that no tap lies beyond column `lastX` or row `lastY`: a point on either
/// is reached from the tap before it, with a fraction of 1.
template <class T>
auto linearLocator(int32_t lastX, int32_t lastY) {
    const PointBounds<CoordinateOf<T>> firstTaps({-1, -1, lastX - 1, lastY - 1});
    return [=]<class Real>(Real x, Real y) {
        return offsetFrom(truncateToInt(min(x, Real(firstTaps.x.high))),
                          truncateToInt(min(y, Real(firstTaps.y.high))), x, y);
    };
}

/// A single point's first tap may have the index -1. Index 0 takes its place.
template <class Blend, class T, class Layout, class Real>
void writeLinear(const SourceImage<T, Layout>& src, const DestinationRow<T, Layout>& dst, int32_t i,
                 const PixelOffset<Real>& at) {
    for (int c = 0; c < Layout::kChannels; ++c) {
        if constexpr (Scalar<Real>) {
            const ClampedWindow<2, Real, T, Layout> window(src, c, at.column, at.row);
            dst.store(c, i, Blend::of(window, at.dx, at.dy));
        } else {
            dst.store(c, i, Blend::of(windowAt(src, c, at.column, at.row), at.dx, at.dy));
        }
    }
}

template <class Blend, class T, class Layout>
void blendAcceptedPoints(const Remap2DKernelArgs<T, Layout>& row, int32_t lastX, int32_t lastY) {
    constexpr PixelBounds kNowhere{0, 0, -1, -1};
    const PixelBounds laneBounds = lastX > 0 && lastY > 0 ? row.region : kNowhere;
    forAcceptedPoints(
        row, laneBounds, linearLocator<T>(lastX, lastY),
        [=](int32_t i, const auto& at) { writeLinear<Blend>(row.src, row.dst, i, at); });
}

template <class T, class Layout>
void ownRemap2DKernelLinear(const Remap2DKernelArgs<T, Layout>& row) {
    if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, double>) {
        blendAcceptedPoints<DifferenceBlend>(row, row.src.maxX, row.src.maxY);
    } else {
        blendAcceptedPoints<PlainLinearBlend<T, Layout>>(row, row.region.xMax, row.region.yMax);
    }
}

template <class T, class Layout>
void ownRemap2DKernelLinearSmooth(const Remap2DKernelArgs<T, Layout>& row) {
    blendAcceptedPoints<DifferenceBlend>(row, row.src.maxX, row.src.maxY);
    blendEdgeBand(row);
}

/// Writes every pixel of the row, for points from 0 up to less than one pixel beyond the last
/// column and row. There 8u takes the edge's value, and 16u and 32f extrapolate. WeightedBlend
/// gives way to ColumnsFirstBlend in the row's last pixel.
template <class T, class Layout>
void ownRemap2DKernelLinearUnclipped(const SourceImage<T, Layout>& src,
                                     const DestinationRow<T, Layout>& dst, const float* xRow,
                                     const float* yRow, int32_t width) {
    using Blend = PlainLinearBlend<T, Layout>;
    using Last = std::conditional_t<std::is_same_v<Blend, WeightedBlend>, ColumnsFirstBlend, Blend>;
    const auto locate = linearLocator<T>(src.maxX, src.maxY);
    for (int32_t i = 0; i < width; ++i) {
        const auto at = locate(loadUnaligned<float>(xRow + i), loadUnaligned<float>(yRow + i));
        i < width - 1 ? writeLinear<Blend>(src, dst, i, at) : writeLinear<Last>(src, dst, i, at);
    }
}

}  // namespace kvtr
