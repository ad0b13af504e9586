// The walk over the covered pixels and their source points.
//
// Points are carried from row to row and from pixel to pixel by addition, never recomputed, and
// the last bits of every result depend on that.
#pragma once

#include "remap2d/row_walk.h"
#include "warp2d/kernel_table.h"

namespace kvtr {

/// One source point in doubles, or four in Double4s.
template <class Wide>
struct SourcePoint {
    Wide x, y;
};

/// The source points of a span. With two chains, even and odd pixels each carry their own point.
template <size_t Chains>
class SpanPoints {
public:
    SpanPoints(Double2 first, Double2 step) : stride_(step * double(Chains)) {
        points_.back() = first + step;
        points_.front() = first;
    }

    SourcePoint<double> next() {
        const auto [x, y] = advance().lanes();
        return {x, y};
    }

    SourcePoint<Double4> nextFour() {
        const Double2 a = advance(), b = advance(), c = advance(), d = advance();
        const auto [lowX, lowY] = transpose(a, b);
        const auto [highX, highY] = transpose(c, d);
        return {{lowX, highX}, {lowY, highY}};
    }

private:
    Double2 advance() {
        const Double2 point = points_.front();
        points_.front() = points_.back();
        points_.back() = point + stride_;
        return point;
    }

    static_assert(Chains == 1 || Chains == 2);
    std::array<Double2, Chains> points_;
    Double2 stride_;
};

template <class T, class Layout>
SourceImage<T, Layout> sourceOf(const WarpAffine2DRowArgs& args) {
    return {args.src, args.srcStep, args.srcMaxX, args.srcMaxY};
}

/// Calls visit(dst, width, points) for every span that is not empty. `dst` begins at the span's
/// first pixel, and `bias` is added to both coordinates of its first point.
template <class T, class Layout, size_t Chains = 1>
void forEachSpan(const WarpAffine2DRowArgs& args, double bias, const auto& visit) {
    const AffineCoeffs2D& map = args.inverse;
    const Double2 perColumn(map.a00, map.a10), perRow(map.a01, map.a11);
    Double2 rowBase = perRow * double(args.yFirst) + Double2(map.a02, map.a12);
    for (int32_t y = args.yFirst; y <= args.yLast; ++y, rowBase += perRow) {
        const auto [xStart, xEnd] = args.spans[y - args.yFirst];
        if (xEnd < xStart) continue;
        Double2 first = perColumn * double(xStart) + rowBase;
        if (bias != 0) first += bias;
        visit(DestinationRow<T, Layout>(args.dst, args.dstStep, y).from(xStart), xEnd - xStart + 1,
              SpanPoints<Chains>(first, perColumn));
    }
}

/// Calls write(dst, i, locate(point)) for every covered pixel, in the formats that use lanes mostly
/// for four at a time. A batch of points is located before any is written, so that the loads of the
/// taps need not wait for their addresses. It works on copies, which no store can change.
template <class T, class Layout, size_t Chains = 1>
[[gnu::flatten]] void forEachCoveredPixel(const WarpAffine2DRowArgs& args, const auto locate,
                                          const auto write, double bias = 0) {
    forEachSpan<T, Layout, Chains>(args, bias, [=](const auto dst, int32_t width, auto points) {
        int32_t i = 0;
        if constexpr (kUsesLanes<T, Layout>) {
            constexpr int32_t kBatch = 4;  // Short enough to overlap with the chain of additions.
            decltype(locate(points.nextFour())) places[kBatch];
            while (const int32_t groups = min((width - i) / 4, kBatch)) {
                for (int32_t k = 0; k < groups; ++k) places[k] = locate(points.nextFour());
                for (int32_t k = 0; k < groups; ++k, i += 4) write(dst, i, places[k]);
            }
        }
        for (; i < width; ++i) write(dst, i, locate(points.next()));
    });
}

/// Coordinates rounded to the precision in which elements of type T are weighed.
template <class T>
CoordinateOf<T> narrowed(double a) {
    return CoordinateOf<T>(a);
}
template <class T>
Float4 narrowed(Double4 a) {
    return Float4(a);
}

}  // namespace kvtr
