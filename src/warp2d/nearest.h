// Nearest neighbour: a copy, bit for bit, of the pixel nearest to each point.
#pragma once

#include "remap2d/nearest.h"
#include "warp2d/row_walk.h"

namespace kvtr {

/// A point halfway between two pixels takes the later one, but in 64f the even one.
template <class T, class Layout>
void ownWarpAffine2DRowNearest(const WarpAffine2DRowArgs& args) {
    constexpr bool kTiesToEven = std::is_same_v<T, double>;
    const auto src = sourceOf<T, Layout>(args);
    const auto index = [](auto coordinate, double last) {
        const auto inside = clamp(coordinate, 0.0, last);
        return kTiesToEven ? roundToInt(inside) : truncateToInt(inside);
    };
    const auto locate = [=](auto point) {
        return std::array{index(point.x, src.maxX), index(point.y, src.maxY)};
    };
    const auto write = [=](const auto& dst, int32_t i, const auto& at) {
        copyPixels(src, dst, i, at);
    };
    forEachCoveredPixel<T, Layout>(args, locate, write, kTiesToEven ? 0 : 0.5);
}

}  // namespace kvtr
