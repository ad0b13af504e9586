#include "warp2d/smooth_edge.h"

#include "warp2d/polygon.h"

namespace kvtr {
namespace {

struct WeightedPixel {
    int32_t x, y;
    double weight;
};

/// Stores the weighted sum of both pixels in the outer one. Halves round up.
template <class T, class Layout>
void ownWarpAffine2DBlendEdgePixel(void* pDst, int32_t dstStep, WeightedPixel outer,
                                   WeightedPixel inner) {
    const DestinationRow<T, Layout> outerRow(pDst, dstStep, outer.y);
    const DestinationRow<T, Layout> innerRow(pDst, dstStep, inner.y);
    for (int c = 0; c < Layout::kChannels; ++c) {
        const double sum = double(outerRow.at(c, outer.x)) * outer.weight +
                           double(innerRow.at(c, inner.x)) * inner.weight;
        outerRow.set(c, outer.x, T(std::integral<T> ? sum + 0.5 : sum));
    }
}

constexpr auto kBlends = tableOfFormats([]<class T, class Layout>(T, Layout) {
    using Blended = std::conditional_t<std::is_same_v<Layout, AC4>, C4, Layout>;
    return &ownWarpAffine2DBlendEdgePixel<T, Blended>;
});

/// Calls blend(outer, inner) for each row in which a steep edge passes between two pixels of the
/// box. Rounding can take the edge past the box's outermost pixels; it is ignored there.
void forEachCrossing(Vertex2D from, Vertex2D to, PixelBounds box, bool clockwise,
                     const auto& blend) {
    const double slope = (to.x - from.x) / (to.y - from.y);
    const bool outsideIsRight = (to.y > from.y) == clockwise;
    const IndexRange rows = rowsOf(box).between(min(from.y, to.y), max(from.y, to.y));
    for (int32_t y = rows.first; y <= rows.last; ++y) {
        const double x = (y - from.y) * slope + from.x;
        if (x == std::floor(x) || !columnsOf(box).contains(x)) continue;
        const auto column = int32_t(x);
        const WeightedPixel left{column, y, x - column}, right{column + 1, y, (column + 1) - x};
        outsideIsRight ? blend(right, left) : blend(left, right);
    }
}

}  // namespace

void ownWarpAffine2DSmoothEdge(void* pDst, int32_t dstStep, WarpAffine2DFormat format,
                               const Quad2D& quad, PixelBounds box, Orientation orientation) {
    const Polygon polygon = ownClipPolygonToRect(quad, box);
    if (polygon.size() < 3) return;

    const bool clockwise = orientation == Orientation::Clockwise;
    const auto blend = [&](WeightedPixel outer, WeightedPixel inner) {
        kBlends[indexOfFormat(format)](pDst, dstStep, outer, inner);
    };
    const auto blendTransposed = [&](WeightedPixel outer, WeightedPixel inner) {
        blend({outer.y, outer.x, outer.weight}, {inner.y, inner.x, inner.weight});
    };
    for (int i = 0; i < polygon.size(); ++i) {
        const Vertex2D from = polygon[i], to = polygon[i + 1], edge = to - from;
        if (edge.x == 0 || edge.y == 0) continue;
        if (abs(edge.y) > abs(edge.x)) {
            forEachCrossing(from, to, box, clockwise, blend);
        } else {
            // A shallow edge is a steep one with the axes exchanged, which mirrors the outline.
            forEachCrossing({from.y, from.x}, {to.y, to.x},
                            {box.yMin, box.xMin, box.yMax, box.xMax}, !clockwise, blendTransposed);
        }
    }
}

}  // namespace kvtr
