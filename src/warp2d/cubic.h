// The cubic through four points: the 2D remap's kernel, fed with the points of each span.
#pragma once

#include "remap2d/cubic.h"
#include "warp2d/row_walk.h"

namespace kvtr {

template <class Real>
void storePoints(SpanPoints<1>& points, int32_t count, Real* xRow, Real* yRow) {
    int32_t i = 0;
    if constexpr (std::is_same_v<Real, float>) {
        for (; i <= count - 4; i += 4) {
            const auto [x, y] = points.nextFour();
            Float4(x).store(xRow + i);
            Float4(y).store(yRow + i);
        }
    }
    for (; i < count; ++i) {
        const auto [x, y] = points.next();
        xRow[i] = Real(x);
        yRow[i] = Real(y);
    }
}

/// A pixel whose point lies more than one pixel outside the image keeps its value.
template <class T, class Layout>
void ownWarpAffine2DRowCubic(const WarpAffine2DRowArgs& args) {
    const auto src = sourceOf<T, Layout>(args);
    const PixelBounds accepted = PixelBounds{0, 0, src.maxX, src.maxY}.widened(1);
    forEachSpan<T, Layout>(args, 0, [&](const auto& dst, int32_t width, SpanPoints<1> points) {
        const auto interpolate = [&](int32_t first, int32_t count, CoordinateOf<T>* buffer) {
            storePoints(points, count, buffer, buffer + count);
            ownRemap2DKernelCubic<T, Layout>(
                {src, dst.from(first), buffer, buffer + count, count, accepted});
        };
        if constexpr (std::is_same_v<T, double>) {
            // The work buffer is too small for points in double precision.
            constexpr int32_t kBatch = 16;
            double buffer[2 * kBatch];
            for (int32_t left = width; left > 0; left -= kBatch) {
                interpolate(width - left, min(left, kBatch), buffer);
            }
        } else {
            interpolate(0, width, args.workBuffer);
        }
    });
}

}  // namespace kvtr
