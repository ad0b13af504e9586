// Generated triangle meshes. Each lies within [-1.25, 1.25] on every axis.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "raytrace/mesh.h"
#include "support/values.h"

namespace kvtr::test {

struct TestMesh {
    std::vector<float> vertices;
    std::vector<int32_t> indices;

    int32_t vertexCount() const { return int32_t(vertices.size() / 3); }
    int32_t triangleCount() const { return int32_t(indices.size() / 4); }
    Mesh view() const { return {vertices.data(), indices.data()}; }

    /// Returns the vertex's number.
    int32_t addVertex(const Vec3<float>& p) {
        vertices.insert(vertices.end(), {p[0], p[1], p[2]});
        return vertexCount() - 1;
    }

    /// The fourth value, which nothing may use, names no vertex.
    void connect(int32_t a, int32_t b, int32_t c) {
        indices.insert(indices.end(), {a, b, c, INT32_MIN});
    }

    void addTriangle(const Vec3<float>& a, const Vec3<float>& b, const Vec3<float>& c) {
        const int32_t first = vertexCount();
        for (const Vec3<float>& corner : {a, b, c}) addVertex(corner);
        connect(first, first + 1, first + 2);
    }

    /// Two triangles in the plane through `low` that is normal to `axis`.
    void addRectangle(int axis, const Vec3<float>& low, const Vec3<float>& high) {
        const auto [u, v] = otherAxes(axis);
        Vec3<float> alongU = low, alongV = low, opposite = high;
        alongU[u] = high[u];
        alongV[v] = high[v];
        opposite[axis] = low[axis];
        addTriangle(low, alongU, opposite);
        addTriangle(low, opposite, alongV);
    }

    void addBox(const Vec3<float>& low, const Vec3<float>& high) {
        for (int axis = 0; axis < 3; ++axis) {
            addRectangle(axis, low, high);
            addRectangle(axis, high, low);
        }
    }
};

/// A bumpy sphere around the origin, of triangles that share their vertices. It is open at the
/// poles, which lie on the y axis, and where the triangles run out.
inline TestMesh curvedMesh(int32_t triangleCount) {
    const auto rows = int32_t(std::ceil(std::sqrt(triangleCount / 4.0)));
    const int32_t columns = 2 * rows;
    TestMesh mesh;
    for (int32_t row = 0; row <= rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const double polar = 0.1 + (std::numbers::pi - 0.2) * row / rows;
            const double azimuth = 2 * std::numbers::pi * column / columns;
            const double radius = 1 + 0.2 * std::sin(5 * polar) * std::cos(3 * azimuth + polar);
            const Vec3<double> direction(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                         std::sin(polar) * std::sin(azimuth));
            mesh.addVertex(Vec3<float>(direction * radius));
        }
    }
    for (int32_t t = 0; t < triangleCount; ++t) {
        const int32_t here = t / 2, next = here - here % columns + (here + 1) % columns;
        if (t % 2 == 0) {
            mesh.connect(here, next, next + columns);
        } else {
            mesh.connect(here, next + columns, here + columns);
        }
    }
    return mesh;
}

inline Vec3<float> randomPoint(Random& random, double reach) {
    const auto coordinate = [&] { return float(random.real(-reach, reach)); };
    return {coordinate(), coordinate(), coordinate()};
}

/// Unconnected triangles in all orientations, which cut through each other.
inline TestMesh triangleSoup(int32_t triangleCount, uint64_t seed = 1) {
    Random random(seed);
    TestMesh mesh;
    for (int32_t t = 0; t < triangleCount; ++t) {
        const Vec3<float> centre = randomPoint(random, 1);
        for (int i = 0; i < 3; ++i) mesh.addVertex(centre + randomPoint(random, 0.25));
        mesh.connect(3 * t, 3 * t + 1, 3 * t + 2);
    }
    return mesh;
}

/// Axis-aligned boxes of twelve triangles each. Their corners lie on a grid of sixteenths, so many
/// faces share a plane and some overlap in it.
inline TestMesh boxScene(int32_t boxCount, uint64_t seed = 1) {
    Random random(seed);
    const auto sixteenths = [&](int32_t low, int32_t high) {
        const auto coordinate = [&] { return float(random.integer(low, high)) / 16; };
        return Vec3<float>{coordinate(), coordinate(), coordinate()};
    };
    TestMesh mesh;
    for (int32_t i = 0; i < boxCount; ++i) {
        const Vec3<float> low = sixteenths(-16, 10);
        mesh.addBox(low, low + sixteenths(1, 6));
    }
    return mesh;
}

}  // namespace kvtr::test
