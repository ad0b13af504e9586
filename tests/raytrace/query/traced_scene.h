// A mesh ready for the queries, the rays to send into it, and a reference that tries every triangle
// in double precision.
#pragma once

#include <algorithm>
#include <cfloat>
#include <optional>
#include <vector>

#include "raytrace/tree/built_tree.h"
#include "support/fenced.h"
#include "support/meshes.h"
#include "support/values.h"

namespace kvtr::test {

inline constexpr KDTreeBuildContext kSimpleBuild{KDTreeBuildSimple, 0, 0, 0, nullptr};

/// A mesh with its box, records and tree, and the context that shows them to the queries. It stays
/// where it was made, since the context points into it.
struct TracedScene {
    TestMesh mesh;
    BoundBox box{};
    std::vector<TriangleAccel> records;
    BuiltTree tree;
    IntersectContext context;

    TracedScene(TestMesh m, const KDTreeBuildContext& build)
        : mesh(std::move(m)),
          records(size_t(std::max(mesh.triangleCount(), 1))),
          tree(mesh, build),
          context{&box, records.data(), tree.nodes.get()} {
        EXPECT_EQ(tree.status, StatusOk);
        EXPECT_EQ(kvtrSetBoundBox_32f(mesh.vertices.data(), mesh.vertexCount(), &box), StatusOk);
        EXPECT_EQ(kvtrTriangleAccelInit(records.data(), mesh.vertices.data(), mesh.indices.data(),
                                        mesh.triangleCount()),
                  StatusOk);
    }
    TracedScene(const TracedScene&) = delete;
    TracedScene& operator=(const TracedScene&) = delete;
};

/// Where a ray meets a triangle, in double precision from the vertices.
struct Meeting {
    double t;
    double weights[3];  ///< Of corners A, B and C.
    int32_t triangle;
};

/// What a correct query reports for one ray, unless the ray grazes: then rounding may decide.
struct Expected {
    std::vector<Meeting> hits;  ///< At from < t < to, nearest first.
    bool grazes = false;
};

/// Tries every triangle. A ray grazes where a triangle's edge, another hit or an end of the range
/// lies so near a meeting that single precision cannot tell the sides apart, or where it runs
/// nearly along a triangle close to its plane.
inline Expected expectedHits(const TestMesh& mesh, const Vec3<double>& o, const Vec3<double>& d,
                             double from, double to) {
    constexpr double kNear = 1e-4, kGlancing = 1e-3;
    const double length = std::sqrt(dot(d, d));
    const auto close = [&](double a, double b) {
        return std::isfinite(b) && std::abs(a - b) * length <= kNear * (1 + std::abs(b) * length);
    };
    Expected expected;
    for (int32_t n = 0; n < mesh.triangleCount(); ++n) {
        const auto corner = [&](int i) { return Vec3<double>::load(mesh.view().vertex(n, i)); };
        const Vec3<double> a = corner(0), ab = corner(1) - a, ac = corner(2) - a;
        const Vec3<double> normal = cross(ab, ac);
        const double area = std::sqrt(dot(normal, normal));
        if (area == 0) continue;
        const double along = dot(normal, d), cosine = std::abs(along) / (area * length);
        if (cosine < kGlancing && std::abs(dot(normal, a - o)) / area < kGlancing) {
            expected.grazes = true;
        }
        if (cosine < 1e-12) continue;
        const double t = dot(normal, a - o) / along;
        // The point's weights from the two edges, by Cramer's rule in the plane.
        const Vec3<double> toPoint = o + d * t - a;
        const double uu = dot(ab, ab), uv = dot(ab, ac), vv = dot(ac, ac);
        const double pu = dot(toPoint, ab), pv = dot(toPoint, ac), det = uu * vv - uv * uv;
        const double b = (vv * pu - uv * pv) / det, c = (uu * pv - uv * pu) / det;
        const Meeting m{t, {1 - b - c, b, c}, n};
        const double edge = std::min({m.weights[0], b, c});

        const bool atEnd = close(t, from) || close(t, to), inRange = t > from && t < to;
        if (!(inRange || atEnd) || edge < -kNear) continue;
        if (edge < kNear || cosine < kGlancing || atEnd) expected.grazes = true;
        if (inRange && edge >= 0) expected.hits.push_back(m);
    }
    std::ranges::sort(expected.hits, {}, &Meeting::t);
    for (size_t i = 1; i < expected.hits.size(); ++i) {
        if (close(expected.hits[i].t, expected.hits[i - 1].t)) expected.grazes = true;
    }
    return expected;
}

/// The planes of a block of rays: their origins (one shared, or one per ray), directions and
/// limits.
struct RaySet {
    const char* name = "";
    bool sharedOrigin = false;
    std::vector<float> origin[3], direction[3], limit;

    size_t size() const { return limit.size(); }
    Vec3<double> originOf(size_t i) const {
        const size_t j = sharedOrigin ? 0 : i;
        return {origin[0][j], origin[1][j], origin[2][j]};
    }
    Vec3<double> directionOf(size_t i) const {
        return {direction[0][i], direction[1][i], direction[2][i]};
    }

    void add(const Vec3<float>& o, const Vec3<float>& d, float l) {
        for (int axis = 0; axis < 3; ++axis) {
            if (!sharedOrigin) origin[axis].push_back(o[axis]);
            direction[axis].push_back(d[axis]);
        }
        limit.push_back(l);
    }
};

/// Limits of every kind: beyond the scene, within it, and none at all.
inline float someLimit(Random& random) {
    switch (random.integer(0, 7)) {
        case 0: return 0;
        case 1: return -1;
        case 2:
        case 3: return float(random.real(0, 4));
        default: return 1e30f;
    }
}

inline RaySet withSharedOrigin(RaySet rays, const Vec3<float>& o) {
    for (int axis = 0; axis < 3; ++axis) rays.origin[axis] = {o[axis]};
    rays.sharedOrigin = true;
    return rays;
}

/// 16 x 16 rays from one point through a grid that covers the scene, as from an eye.
inline RaySet eyeRays(bool sharedOrigin, uint64_t seed = 1) {
    Random random(seed);
    RaySet rays;
    rays.name = "eye";
    const Vec3<float> eye{0.1f, 0.2f, 3.5f};
    if (sharedOrigin) rays = withSharedOrigin(rays, eye);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Vec3<float> target{-1.3f + 2.6f * x / 15, 1.3f - 2.6f * y / 15, 0};
            rays.add(eye, target - eye, someLimit(random));
        }
    }
    return rays;
}

/// Rays in every direction, from points in and around the scene.
inline RaySet scatteredRays(bool sharedOrigin, uint64_t seed = 2) {
    Random random(seed);
    RaySet rays;
    rays.name = "scattered";
    if (sharedOrigin) rays = withSharedOrigin(rays, randomPoint(random, 0.5));
    for (int i = 0; i < 256; ++i) {
        rays.add(randomPoint(random, 1.5), randomPoint(random, 1), someLimit(random));
    }
    return rays;
}

/// Rays along the axes, some with components too small to count.
inline RaySet axisRays(bool sharedOrigin, uint64_t seed = 3) {
    Random random(seed);
    RaySet rays;
    rays.name = "axis-parallel";
    if (sharedOrigin) rays = withSharedOrigin(rays, randomPoint(random, 0.95));
    constexpr float kSmall[] = {0, 0, 0, 1e-9f, -1e-9f, 1e-7f, -1e-7f, 1e-3f};
    for (int i = 0; i < 256; ++i) {
        Vec3<float> d;
        const int axis = random.integer(0, 2);
        for (int a = 0; a < 3; ++a) d[a] = kSmall[random.integer(0, 7)];
        d[axis] = random.integer(0, 1) ? 2.0f : -0.5f;
        rays.add(randomPoint(random, 0.95), d, someLimit(random));
    }
    return rays;
}

/// Fenced planes that hold a ray set's values.
struct FencedPlanes {
    std::vector<Fenced<float>> planes;
    std::vector<float*> pointers;

    explicit FencedPlanes(const std::vector<float>* values, int count) {
        for (int i = 0; i < count; ++i) {
            planes.emplace_back(values[i]);
            pointers.push_back(planes.back().data());
        }
    }
    float* const* data() const { return pointers.data(); }
};

}  // namespace kvtr::test
