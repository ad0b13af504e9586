#include "warp2d/polygon.h"

#include <algorithm>

namespace kvtr {
namespace {

/// The points on one side of a horizontal or vertical line, and those on it.
struct HalfPlane {
    double Vertex2D::*across;  ///< The coordinate that is bounded.
    double Vertex2D::*along;
    double bound;
    double inwards;  ///< 1 if the bound is a minimum, -1 if it is a maximum.

    /// Positive inside, zero on the line, negative outside.
    double depth(Vertex2D vertex) const { return (vertex.*across - bound) * inwards; }

    Vertex2D crossing(Vertex2D from, Vertex2D to) const {
        const Vertex2D edge = to - from;
        Vertex2D point;
        point.*across = bound;
        point.*along = (bound - from.*across) * edge.*along / edge.*across + from.*along;
        return point;
    }
};

/// One Sutherland-Hodgman step. A vertex on the line stands for the crossing there.
Polygon clip(const Polygon& polygon, const HalfPlane& kept) {
    Polygon result;
    for (int i = 0; i < polygon.size(); ++i) {
        const Vertex2D from = polygon[i], to = polygon[i + 1];
        const double before = kept.depth(from), after = kept.depth(to);
        if ((before < 0 && after > 0) || (before > 0 && after < 0)) {
            result.append(kept.crossing(from, to));
        }
        if (after >= 0) result.append(to);
    }
    return result;
}

Polygon withoutRepeats(const Polygon& polygon) {
    Polygon result;
    for (int i = 0; i < polygon.size(); ++i) {
        if (i == 0 || polygon[i] != polygon[i - 1]) result.append(polygon[i]);
    }
    return result;
}

}  // namespace

Extent extentOf(const Polygon& polygon) {
    Extent extent{polygon[0], polygon[0]};
    for (const Vertex2D vertex : polygon) {
        extent.low = {min(extent.low.x, vertex.x), min(extent.low.y, vertex.y)};
        extent.high = {max(extent.high.x, vertex.x), max(extent.high.y, vertex.y)};
    }
    return extent;
}

Polygon ownClipPolygonToRect(const Quad2D& quad, PixelBounds box) {
    constexpr auto kX = &Vertex2D::x, kY = &Vertex2D::y;
    const HalfPlane sides[] = {{kY, kX, double(box.yMin), 1},
                               {kY, kX, double(box.yMax), -1},
                               {kX, kY, double(box.xMin), 1},
                               {kX, kY, double(box.xMax), -1}};

    Polygon polygon;
    for (const Vertex2D vertex : quad) polygon.append(vertex);
    for (const HalfPlane& side : sides) {
        const auto inside = [&](Vertex2D vertex) { return side.depth(vertex) >= 0; };
        if (std::ranges::all_of(quad, inside)) continue;
        if (std::ranges::none_of(quad, inside)) return {};
        polygon = clip(polygon, side);
        if (!std::ranges::all_of(polygon, isFinite)) return {};
    }
    return withoutRepeats(polygon);
}

}  // namespace kvtr
