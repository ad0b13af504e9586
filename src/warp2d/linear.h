// Bilinear interpolation over 2 x 2 taps.
//
//   elements   in C1               otherwise
//   8u         HalfUpBlend         RoundedFixedPointBlend
//   16u        ColumnsFirstBlend   DifferenceBlend
//   32f        WeightedBlend       DifferenceBlend
//   64f        DifferenceBlend     DifferenceBlend
#pragma once

#include "remap2d/linear.h"
#include "warp2d/row_walk.h"

namespace kvtr {

struct HalfUpBlend {
    static auto of(const auto& window, auto fx, auto fy) {
        return truncateToInt(DifferenceBlend::of(window, fx, fy) + 0.5f);
    }
};

/// Takes its weights from fractions in double precision. Halves round up.
struct RoundedFixedPointBlend {
    static int32_t of(const auto& window, double fx, double fy) {
        return (FixedPointBlend::sum(window, max(fx, 0.0), max(fy, 0.0)) + (1 << 19)) >> 20;
    }
};

template <class T, class Layout>
constexpr auto warpBlend() {
    constexpr bool kOneChannel = std::is_same_v<Layout, C1>;
    if constexpr (std::is_same_v<T, uint8_t>) {
        return std::conditional_t<kOneChannel, HalfUpBlend, RoundedFixedPointBlend>{};
    } else if constexpr (kOneChannel && !std::is_same_v<T, double>) {
        return std::conditional_t<std::integral<T>, ColumnsFirstBlend, WeightedBlend>{};
    } else {
        return DifferenceBlend{};
    }
}

/// Finds first taps such that all four lie in the image: a point on its last column or row is
/// reached from the tap before it, with a fraction of 1. Real is the precision of the points.
template <class Real>
auto firstTapLocator(const WarpAffine2DRowArgs& args) {
    const PointBounds<Real> firstTaps({0, 0, args.srcMaxX - 1, args.srcMaxY - 1});
    return [=](auto x, auto y) {
        return offsetFrom(truncateToInt(clamp(x, 0, firstTaps.x.high)),
                          truncateToInt(clamp(y, 0, firstTaps.y.high)), x, y);
    };
}

/// HalfUpBlend walks in pairs of pixels, and rounds each point to single precision before it takes
/// the fractions. The other blends take them in double precision.
template <class T, class Layout>
void ownWarpAffine2DRowLinear(const WarpAffine2DRowArgs& args) {
    using Blend = decltype(warpBlend<T, Layout>());
    constexpr bool kSingle = std::is_same_v<Blend, HalfUpBlend>;
    const auto src = sourceOf<T, Layout>(args);
    const auto firstTap = firstTapLocator<std::conditional_t<kSingle, float, double>>(args);

    const auto locate = [=](auto point) {
        if constexpr (kSingle) {
            return firstTap(narrowed<T>(point.x), narrowed<T>(point.y));
        } else if constexpr (std::is_same_v<Blend, RoundedFixedPointBlend>) {
            return firstTap(point.x, point.y);
        } else {
            const auto at = firstTap(point.x, point.y);
            const auto dx = narrowed<T>(at.dx), dy = narrowed<T>(at.dy);
            return PixelOffset<std::decay_t<decltype(dx)>>{at.column, at.row, dx, dy};
        }
    };
    const auto write = [=](const auto& dst, int32_t i, const auto& at) {
        for (int c = 0; c < Layout::kChannels; ++c) {
            dst.store(c, i, Blend::of(windowAt(src, c, at.column, at.row), at.dx, at.dy));
        }
    };
    forEachCoveredPixel<T, Layout, kSingle ? 2 : 1>(args, locate, write);
}

}  // namespace kvtr
