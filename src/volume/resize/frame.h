// Each plane that a resize writes is split into an interior, whose taps all lie inside the source,
// and a border frame around it, whose taps are clamped to the source's edge.
#pragma once

#include <cstdint>

#include "volume/resize/coordinates.h"

namespace kvtr {

/// Values at pointer-width offsets from an origin, rows `step` values apart.
template <class E>
struct Plane {
    E* origin;
    ptrdiff_t step;

    E* row(int32_t y) const { return origin + step * y; }
    Plane moved(int32_t x, int32_t y) const { return {row(y) + x, step}; }
};

struct Frame {
    const AxisTaps& x;
    const AxisTaps& y;

    int32_t innerWidth() const { return x.innerCount(); }
    int32_t innerHeight() const { return y.innerCount(); }

    /// Calls visit(row, begin, end) for each run of frame pixels, row by row, and inner(row)
    /// between the two runs of each row that crosses the interior. Without an interior the frame
    /// is the whole plane: the bands of an axis then cover all its coordinates.
    template <class Visit, class Inner>
    void forEachRun(const Visit& visit, const Inner& inner) const {
        const int32_t width = x.count, height = y.count;
        const int32_t middleEnd = height - y.bands.high;
        for (int32_t row = 0; row < height; ++row) {
            if (row < y.bands.low || row >= middleEnd) {
                visit(row, 0, width);
                continue;
            }
            if (x.bands.low > 0) visit(row, 0, x.bands.low);
            if (innerWidth() > 0) inner(row);
            if (x.bands.high > 0) visit(row, width - x.bands.high, width);
        }
    }

    template <class Visit>
    void forEachRun(const Visit& visit) const {
        forEachRun(visit, [](int32_t) {});
    }
};

}  // namespace kvtr
