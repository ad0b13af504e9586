// The arguments of a row kernel, and the walk over the points that it accepts.
#pragma once

#include "primitives/coordinate_range.h"
#include "primitives/pixel_bounds.h"
#include "remap2d/layout.h"

namespace kvtr {

/// The points of such a rectangle. One with a NaN coordinate lies in none.
template <class Real>
struct PointBounds {
    CoordinateRange<Real> x, y;

    /// Out of line, since hundreds of kernels would each carry several copies.
    [[gnu::noinline]] explicit PointBounds(PixelBounds b) : x(b.xMin, b.xMax), y(b.yMin, b.yMax) {}

    auto holds(auto px, auto py) const { return x.holds(px) & y.holds(py); }
};

/// One destination row, with the source point of each of its pixels. A kernel writes the pixels
/// whose points lie in `region` and reads nothing for the others.
template <class T, class Layout>
struct Remap2DKernelArgs {
    SourceImage<T, Layout> src;
    DestinationRow<T, Layout> dst;
    const CoordinateOf<T>* xRow;
    const CoordinateOf<T>* yRow;
    int32_t width;
    PixelBounds region;

    CoordinateOf<T> x(int32_t i) const { return loadUnaligned<CoordinateOf<T>>(xRow + i); }
    CoordinateOf<T> y(int32_t i) const { return loadUnaligned<CoordinateOf<T>>(yRow + i); }
};

/// The formats that the volume operations use are worth the code for four pixels at a time.
template <class T, class Layout>
constexpr bool kUsesLanes = std::is_same_v<Layout, C1> &&
                            (std::is_unsigned_v<T> || std::is_same_v<T, float>);

/// Calls write(i, x, y) for the pixels from `begin` up to `end` whose points are accepted.
template <class T, class Layout>
[[gnu::noinline, gnu::flatten]] void forEachAcceptedPoint(
    const Remap2DKernelArgs<T, Layout>& row, const PointBounds<CoordinateOf<T>>& accepted,
    int32_t begin, int32_t end, const auto& write) {
    for (int32_t i = begin; i < end; ++i) {
        if (accepted.holds(row.x(i), row.y(i))) write(i, row.x(i), row.y(i));
    }
}

/// Where a point lies: a pixel that its method chooses, and the way from there to the point. Real
/// is a scalar, or Float4 for four points.
template <class Real>
struct PixelOffset {
    decltype(truncateToInt(Real())) column, row;
    Real dx, dy;
};

template <class Real, class Int>
PixelOffset<Real> offsetFrom(Int column, Int row, Real x, Real y) {
    return {column, row, x - Real(column), y - Real(row)};
}

/// Writes four pixels at a time, from pixel `i` on for as long as all four points lie within
/// `bounds`, and returns the pixel at which it stopped. Locating a batch of points before any is
/// written keeps the loads of the taps from waiting for their addresses. It works on copies, since
/// as far as the compiler knows any store could change the originals.
template <class T>
[[gnu::noinline, gnu::flatten]] int32_t whileFourPointsWithin(const Remap2DKernelArgs<T, C1> row,
                                                              const PointBounds<float> bounds,
                                                              int32_t i, const auto locate,
                                                              const auto write) {
    constexpr int32_t kBatch = 16;
    decltype(locate(Float4(), Float4())) places[kBatch];
    for (int32_t count = kBatch; count == kBatch;) {
        const int32_t groups = min((row.width - i) / 4, kBatch);
        for (count = 0; count < groups; ++count) {
            const int32_t first = i + 4 * count;
            const Float4 x = Float4::load(row.xRow + first), y = Float4::load(row.yRow + first);
            if (!all(bounds.holds(x, y))) break;
            places[count] = locate(x, y);
        }
        for (int32_t k = 0; k < count; ++k, i += 4) write(i, places[k]);
    }
    return i;
}

/// Calls write(i, locate(x, y)) for every pixel whose point lies in the region: with scalars, or
/// with Float4s for four neighbouring pixels whose points also lie within `laneBounds`.
template <class T, class Layout>
void forAcceptedPoints(const Remap2DKernelArgs<T, Layout>& row, PixelBounds laneBounds,
                       const auto& locate, const auto& write) {
    const PointBounds<CoordinateOf<T>> accepted(row.region), inLanes(row.region & laneBounds);
    const auto writeOne = [&](int32_t i, auto x, auto y) { write(i, locate(x, y)); };
    if constexpr (kUsesLanes<T, Layout>) {
        for (int32_t i = 0; i < row.width;) {
            const int32_t begin = whileFourPointsWithin(row, inLanes, i, locate, write);
            i = begin + min(row.width - begin, 4);
            forEachAcceptedPoint(row, accepted, begin, i, writeOne);
        }
    } else {
        forEachAcceptedPoint(row, accepted, 0, row.width, writeOne);
    }
}

}  // namespace kvtr
