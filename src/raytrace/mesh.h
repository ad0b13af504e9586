// The caller's mesh arrays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "raytrace/vec3.h"

namespace kvtr {

/// The triangle A, B, C as its corner C and the edges from there to A and to B. Double precision
/// keeps the normal of a sliver from cancelling to noise.
struct TriangleFrame {
    Vec3<double> c, e1, e2;

    /// Not normalised.
    Vec3<double> normal() const { return cross(e1, e2); }
};

struct Mesh {
    const float* vertices;   ///< x, y, z for each vertex.
    const int32_t* indices;  ///< Three vertex numbers and one unused value for each triangle.

    int32_t vertexNumber(ptrdiff_t triangle, int corner) const {
        return indices[4 * triangle + corner];
    }

    /// The three coordinates of corner 0 (A), 1 (B) or 2 (C).
    const float* vertex(ptrdiff_t triangle, int corner) const {
        return vertices + 3 * ptrdiff_t{vertexNumber(triangle, corner)};
    }

    TriangleFrame frame(ptrdiff_t triangle) const {
        const auto corner = [&](int i) { return Vec3<double>::load(vertex(triangle, i)); };
        const Vec3<double> c = corner(2);
        return {c, corner(0) - c, corner(1) - c};
    }
};

struct CountedMesh : Mesh {
    int32_t vertexCount, triangleCount;
};

}  // namespace kvtr
