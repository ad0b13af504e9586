// Clipping a quadrangle to a box of pixels.
#pragma once

#include "warp2d/geometry.h"

namespace kvtr {

/// A closed outline, convex up to rounding.
class Polygon {
public:
    int size() const { return size_; }
    const Vertex2D* begin() const { return vertices_.data(); }
    const Vertex2D* end() const { return begin() + size_; }

    /// Vertex `i`, counting on around the outline past the last one.
    Vertex2D operator[](int i) const { return vertices_[i % size_]; }

    void append(Vertex2D vertex) { vertices_[size_++] = vertex; }

private:
    // Four cuts leave a convex quadrangle at most 8 vertices. An outline that rounding has dented
    // can gain half as many again in each: 4, 6, 9, 13, 19.
    std::array<Vertex2D, 19> vertices_{};
    int size_ = 0;
};

/// The corners of the smallest upright rectangle around a polygon.
struct Extent {
    Vertex2D low, high;
};

/// The polygon must have a vertex.
Extent extentOf(const Polygon& polygon);

/// The part of a quadrangle that lies between the centres of the box's outermost pixels, with the
/// same orientation. It can shrink to a line or a point, and is empty if the two do not meet or a
/// crossing overflows. Rounding can leave a vertex outside the box.
Polygon ownClipPolygonToRect(const Quad2D& quad, PixelBounds box);

}  // namespace kvtr
