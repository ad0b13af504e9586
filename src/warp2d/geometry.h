// The records of the 2D affine warp's geometry. Pixel centres lie at integers.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "kvtr.h"
#include "primitives/pixel_bounds.h"
#include "primitives/vector.h"

namespace kvtr {

/// Takes (x, y) to (a00 x + a01 y + a02, a10 x + a11 y + a12).
struct AffineCoeffs2D {
    double a00, a01, a02;
    double a10, a11, a12;
};

struct Vertex2D {
    double x, y;

    friend bool operator==(Vertex2D, Vertex2D) = default;
    friend Vertex2D operator-(Vertex2D a, Vertex2D b) { return {a.x - b.x, a.y - b.y}; }
};

inline bool isFinite(Vertex2D vertex) {
    return std::isfinite(vertex.x) && std::isfinite(vertex.y);
}

/// The images of a rectangle's top left, top right, bottom right and bottom left pixel.
using Quad2D = std::array<Vertex2D, 4>;

/// Which way the vertices of a polygon run, with y pointing down. A map that mirrors reverses it.
enum class Orientation { Anticlockwise, Clockwise };

/// The box of a valid rectangle. It ends early enough for xMax + 1 and yMax + 1 to be 32-bit
/// numbers.
constexpr PixelBounds boxOf(ImageRect rect) {
    const auto last = [](int32_t first, int32_t count) {
        return first + (min(count, INT32_MAX - first) - 1);
    };
    return {rect.x, rect.y, last(rect.x, rect.width), last(rect.y, rect.height)};
}

/// The rows or columns from `first` to `last`, both included; none if `last` is the lower.
struct IndexRange {
    int32_t first, last;

    bool contains(double coordinate) const { return first <= coordinate && coordinate <= last; }
    bool empty() const { return last < first; }

    /// The first of them at or after `low`, or one past the last.
    int32_t firstFrom(double low) const { return int32_t(clamp(std::ceil(low), first, last + 1)); }

    /// The last of them at or before `high`, or one before the first.
    int32_t lastUpTo(double high) const {
        return int32_t(clamp(std::floor(high), first - 1, last));
    }

    IndexRange between(double low, double high) const { return {firstFrom(low), lastUpTo(high)}; }
};

constexpr IndexRange columnsOf(PixelBounds box) {
    return {box.xMin, box.xMax};
}

constexpr IndexRange rowsOf(PixelBounds box) {
    return {box.yMin, box.yMax};
}

}  // namespace kvtr
