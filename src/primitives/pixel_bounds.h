// Rectangles of pixels with both bounds included.
#pragma once

#include <cstdint>

#include "primitives/vector.h"

namespace kvtr {

/// The pixels from (xMin, yMin) to (xMax, yMax), both included. It is empty if a maximum lies
/// below its minimum.
struct PixelBounds {
    int32_t xMin, yMin, xMax, yMax;

    bool holds(int32_t x, int32_t y) const {
        return x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    }

    PixelBounds widened(int32_t by) const { return {xMin - by, yMin - by, xMax + by, yMax + by}; }

    /// The pixels that lie in both.
    friend PixelBounds operator&(PixelBounds a, PixelBounds b) {
        return {max(a.xMin, b.xMin), max(a.yMin, b.yMin), min(a.xMax, b.xMax), min(a.yMax, b.yMax)};
    }
};

}  // namespace kvtr
