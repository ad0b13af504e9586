#include "warp2d/spans.h"

#include <algorithm>

#include "warp2d/polygon.h"

namespace kvtr {
namespace {

/// A centre that rounding has left this close beside a row's end still belongs to the row.
constexpr double kEndTolerance = 1e-13;

double firstColumn(double left) {
    const double column = std::ceil(left);
    return (left + 1) - column < kEndTolerance ? column - 1 : column;
}

double lastColumn(double right) {
    const double column = std::floor(right);
    return (1 - right) + column < kEndTolerance ? column + 1 : column;
}

/// Calls visit(row, x) where one side of the polygon crosses each of `rows`. The side runs down
/// from the top vertex in strides of `stride` vertices; horizontal edges are no part of it.
void traceSide(const Polygon& polygon, int stride, IndexRange rows, const auto& visit) {
    const auto top = int(std::ranges::min_element(polygon, {}, &Vertex2D::y) - polygon.begin());
    int32_t row = rows.first;
    for (int i = 0; i < polygon.size(); ++i) {
        const Vertex2D from = polygon[top + i * stride], to = polygon[top + (i + 1) * stride];
        if (to.y <= from.y) continue;
        const double slope = (to.x - from.x) / (to.y - from.y);
        for (const int32_t last = rows.lastUpTo(to.y); row <= last; ++row) {
            visit(row, (row - from.y) * slope + from.x);
        }
    }
}

/// Stores the span of each of `rows`, cut to `columns`, for a polygon that is not flat.
void ownPolygonToSpans(const Polygon& polygon, Orientation orientation, IndexRange rows,
                       IndexRange columns, WarpAffine2DSpan* spans) {
    const int forwards = 1, backwards = polygon.size() - 1;
    const bool clockwise = orientation == Orientation::Clockwise;
    traceSide(polygon, clockwise ? backwards : forwards, rows, [&](int32_t row, double x) {
        spans[row - rows.first].xStart = columns.firstFrom(firstColumn(x));
    });
    traceSide(polygon, clockwise ? forwards : backwards, rows, [&](int32_t row, double x) {
        spans[row - rows.first].xEnd = columns.lastUpTo(lastColumn(x));
    });
}

}  // namespace

Status ownWarpAffine2DGetSpans(const Quad2D& quad, PixelBounds box, Orientation orientation,
                               CoveredRows& covered) {
    const Polygon polygon = ownClipPolygonToRect(quad, box);
    if (polygon.size() == 0) return StatusNoQuadIntersection;

    const auto [low, high] = extentOf(polygon);
    const IndexRange rows = rowsOf(box).between(low.y, high.y);
    const IndexRange columns = columnsOf(box).between(low.x, high.x);
    if (rows.empty() || columns.empty()) return StatusNoQuadIntersection;

    covered = {rows.first, rows.last, allocateBlock<WarpAffine2DSpan>(rows.last - rows.first + 1)};
    if (!covered.spans) return StatusNoMemory;

    if (low.y == high.y) {
        covered.spans[0] = {columns.first, columns.last};
    } else {
        ownPolygonToSpans(polygon, orientation, rows, columnsOf(box), covered.spans.get());
    }
    return StatusOk;
}

}  // namespace kvtr
