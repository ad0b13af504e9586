// The Catmull-Rom cubic over 4 x 4 taps, with the 2D remap's weights, sums and border.
#pragma once

#include "remap2d/catmull_rom.h"
#include "warp2d/row_walk.h"

namespace kvtr {

/// A coordinate that falls short of a pixel by a rounding error counts as lying on it. In single
/// precision the fractions include that slack.
template <class T, class Wide>
auto windowOriginOf(SourcePoint<Wide> point) {
    constexpr double kSlack = 1e-7;
    const SourcePoint<Wide> biased{point.x + kSlack, point.y + kSlack};
    const SourcePoint<Wide>& measured = std::is_same_v<T, double> ? point : biased;
    return offsetFrom(truncateToInt(biased.x), truncateToInt(biased.y), narrowed<T>(measured.x),
                      narrowed<T>(measured.y));
}

template <class T, class Layout>
[[gnu::noinline]] void writeCatmullRom(const SourceImage<T, Layout> src,
                                       const DestinationRow<T, Layout> dst, int32_t i,
                                       const PixelOffset<CoordinateOf<T>> at) {
    if (innerOrigins<4>(src).holds(at.column, at.row)) {
        weighInnerTaps<CatmullRomMethod<T, Layout>>(src, dst, i, at);
    } else {
        ownRemap2DCatmullRomClamped<T, Layout>({src, dst, i, at.column, at.row, at.dx, at.dy});
    }
}

/// Four pixels: together if all their windows lie inside the image, and otherwise one by one.
template <class T>
void writeCatmullRom(const SourceImage<T, C1>& src, const DestinationRow<T, C1>& dst, int32_t i,
                     const PixelOffset<Float4>& at) {
    const PixelBounds inner = innerOrigins<4>(src);
    if (!any((at.column < inner.xMin) | (at.column > inner.xMax) | (at.row < inner.yMin) |
             (at.row > inner.yMax))) {
        return weighInnerTaps<CatmullRomMethod<T, C1>>(src, dst, i, at);
    }
    for (int k = 0; k < 4; ++k) {
        const PixelOffset<float> lane{at.column.lanes()[k], at.row.lanes()[k], at.dx.lanes()[k],
                                      at.dy.lanes()[k]};
        writeCatmullRom(src, dst, i + k, lane);
    }
}

template <class T, class Layout>
void ownWarpAffine2DRowCatmullRom(const WarpAffine2DRowArgs& args) {
    const auto src = sourceOf<T, Layout>(args);
    forEachCoveredPixel<T, Layout>(
        args, [](auto point) { return windowOriginOf<T>(point); },
        [=](const auto& dst, int32_t i, const auto& at) { writeCatmullRom(src, dst, i, at); });
}

}  // namespace kvtr
