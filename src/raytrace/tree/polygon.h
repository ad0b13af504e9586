// What the SAH build distributes: the part of a triangle that lies in a node's box.
#pragma once

#include <cstdint>
#include <span>

#include "primitives/vector.h"

namespace kvtr {

/// Three coordinates, in the caller's array or among the vertices that clipping has created.
using Vertex = const float*;

/// A convex polygon.
struct KDTreePolygon {
    /// The triangle's three edges, and one in each face of the box.
    static constexpr size_t kMaxVertices = 9;

    uint32_t code;       ///< Triangle number << 5 | vertex count.
    uint32_t selectors;  ///< Five-bit ring positions: the highest vertex per axis, then the lowest.
    Vertex* pRing;       ///< The vertices in order.

    static KDTreePolygon of(int32_t triangle, std::span<Vertex> ring) {
        uint32_t selectors = 0;
        for (int axis = 0; axis < 3; ++axis) {
            uint32_t lowest = 0, highest = 0;
            float low = ring[0][axis], high = low;
            for (uint32_t i = 1; i < ring.size(); ++i) {
                const float coordinate = ring[i][axis];
                lowest = coordinate < low ? i : lowest;
                highest = coordinate > high ? i : highest;
                low = min(coordinate, low);
                high = max(coordinate, high);
            }
            selectors |= (lowest << 15 | highest) << 5 * axis;
        }
        return {uint32_t(triangle) << 5 | uint32_t(ring.size()), selectors, ring.data()};
    }

    int32_t triangle() const { return int32_t(code >> 5); }
    std::span<Vertex> ring() const { return {pRing, code & 31}; }

    /// Ring positions. Of several vertices with the same coordinate, the first.
    uint32_t highest(int axis) const { return selectors >> 5 * axis & 31; }
    uint32_t lowest(int axis) const { return selectors >> (15 + 5 * axis) & 31; }

    float high(int axis) const { return pRing[highest(axis)][axis]; }
    float low(int axis) const { return pRing[lowest(axis)][axis]; }
};

}  // namespace kvtr
