/*
 * Maps a source rectangle to its image and derives the way back from that image. The corners must
 * prove finite and turn consistently before the inverse is taken, because it divides by the cross
 * product of two edges.
 */
#include "warp2d/quadrangle.h"

#include <algorithm>

namespace kvtr {
namespace {

double cross(Vertex2D a, Vertex2D b) {
    return a.x * b.y - a.y * b.x;
}

Quad2D ownAffineTransformRect(const AffineCoeffs2D& map, PixelBounds box) {
    const auto image = [&](double x, double y) -> Vertex2D {
        return {map.a00 * x + map.a01 * y + map.a02, map.a10 * x + map.a11 * y + map.a12};
    };
    return {image(box.xMin, box.yMin), image(box.xMax, box.yMin), image(box.xMax, box.yMax),
            image(box.xMin, box.yMax)};
}

/// Whether the outline turns at every corner, and always the same way.
bool ownCheckQuad(const Quad2D& quad) {
    const auto edge = [&](int i) { return quad[(i + 1) % 4] - quad[i % 4]; };
    int clockwiseTurns = 0;
    for (int i = 0; i < 4; ++i) {
        // With y pointing down, a positive product is a clockwise turn. For i = 3 the next edge
        // wraps round to edge 0.
        const double turn = cross(edge(i), edge(i + 1));
        if (turn == 0) return false;
        clockwiseTurns += turn > 0;
    }
    return clockwiseTurns == 0 || clockwiseTurns == 4;
}

}  // namespace

bool isSingular(const AffineCoeffs2D& map) {
    constexpr double kNoProduct = 1e-200, kTolerance = 1e-10;
    const double p = map.a00 * map.a11, q = map.a01 * map.a10;
    // A quarter turn has p = 0, so q = -1 alone decides and the map passes.
    return abs(abs(p) <= kNoProduct ? q : (p - q) / p) <= kTolerance;
}

std::optional<Quad2D> ownWarpAffine2DGetQuad(ImageRect rect, const AffineCoeffs2D& coeffs) {
    const Quad2D quad = ownAffineTransformRect(coeffs, boxOf(rect));
    if (!std::ranges::all_of(quad, isFinite) || !ownCheckQuad(quad)) return std::nullopt;
    return quad;
}

InverseMap inverseMapOf(const Quad2D& quad, ImageRect rect) {
    const Vertex2D top = quad[1] - quad[0], side = quad[2] - quad[1];
    // Scaling a 5 x 3 rectangle by 2 gives top (8, 0), side (0, 4) and a product of 32, so scaleX
    // = 4 / 32 and a00 = 4 / 8 = 0.5.
    const double perArea = 1 / cross(top, side);
    const double scaleX = (rect.width - 1) * perArea, scaleY = (rect.height - 1) * perArea;

    AffineCoeffs2D map;
    map.a00 = side.y * scaleX;
    map.a01 = -(side.x * scaleX);
    // The offset makes quad[0] land on the rectangle's first pixel.
    map.a02 = (rect.x - map.a00 * quad[0].x) - map.a01 * quad[0].y;
    map.a10 = -(top.y * scaleY);
    map.a11 = top.x * scaleY;
    map.a12 = (rect.y - map.a10 * quad[0].x) - map.a11 * quad[0].y;
    return {map, perArea > 0 ? Orientation::Clockwise : Orientation::Anticlockwise};
}

}  // namespace kvtr
