// Every query, on both paths and over both builds of the tree, against trying every triangle.

#include <gtest/gtest.h>

#include <deque>

#include "support/scripted_core.h"
#include "traced_scene.h"

namespace kvtr::test {
namespace {

/// 256 rays as one row, which takes the general path, or as 16 x 16, which takes the 4-wide path.
ImageSize blockOf(bool wide) {
    // Both shapes hold 256 rays, the size of each set from raySets, so index i names the same ray
    // on either path.
    return wide ? ImageSize{16, 16} : ImageSize{256, 1};
}

std::deque<TracedScene> scenes() {
    // A TracedScene can be neither copied nor moved, because its context points into it. A deque
    // builds each one in place and leaves it there as more are added, which a vector could not do.
    std::deque<TracedScene> all;
    for (const KDTreeBuildContext& build : {kSimpleBuild, sah()}) {
        all.emplace_back(curvedMesh(600), build);
        all.emplace_back(triangleSoup(200), build);
        all.emplace_back(boxScene(25), build);
    }
    return all;
}

std::vector<RaySet> raySets(bool sharedOrigin) {
    return {eyeRays(sharedOrigin), scatteredRays(sharedOrigin), axisRays(sharedOrigin)};
}

/// A direction component too small to count does not clip the ray to the box, so a ray that runs
/// along a slab from outside it is beyond what the queries promise.
bool runsAlongSlabOutside(const RaySet& rays, size_t i, const BoundBox& box) {
    const Vec3<double> o = rays.originOf(i), d = rays.directionOf(i);
    const float low[3] = {box.minX, box.minY, box.minZ}, high[3] = {box.maxX, box.maxY, box.maxZ};
    for (int axis = 0; axis < 3; ++axis) {
        // An origin exactly on a face counts as outside. With d.x = 1e-9 and o.x equal to
        // box.minX, the ray is left out of the comparison.
        if (std::abs(d[axis]) <= FLT_EPSILON && (o[axis] <= low[axis] || o[axis] >= high[axis])) {
            return true;
        }
    }
    return false;
}

// The distance tolerance grows with the distance: at t = 3 a tolerance of 1e-4 allows 4e-4. The
// two weights are those of corners A and B, and their tolerance is fixed.
void expectSameHit(const Meeting& hit, float dist, float weightA, float weightB, double tolerance) {
    EXPECT_NEAR(dist, hit.t, tolerance * (1 + hit.t));
    EXPECT_NEAR(weightA, hit.weights[0], 1e-3);
    EXPECT_NEAR(weightB, hit.weights[1], 1e-3);
}

/// Counts the rays compared, so that a scene whose rays all graze shows up.
struct Compared {
    size_t rays = 0, total = 0;
    // Runs whenever the check returns, also after a failed ASSERT. Of 256 rays, at least 129 must
    // have been compared.
    ~Compared() { EXPECT_GT(rays, total / 2); }
};

// Fills outputs before a call to show which ones it wrote. The weights of a hit lie between 0 and
// 1, so 7 cannot pass for one.
constexpr float kUntouched = 7;

void checkNearest(const TracedScene& scene, const RaySet& rays, bool perOrigin, bool wide) {
    const size_t n = rays.size();
    const FencedPlanes origins(rays.origin, 3), directions(rays.direction, 3);
    // Goes in as each ray's limit and comes out as the hit distance, so the limits for the
    // comparison are read from rays.
    Fenced<float> dist(rays.limit);
    const std::vector<float> untouched(n, kUntouched);
    const FencedPlanes weights(std::array{untouched, untouched}.data(), 2);
    Fenced<int32_t> triangles(n);
    // Read after the buffers are made, so that only the query itself can change the count.
    const int64_t allocations = core.allocations;
    const float shared[3] = {rays.origin[0][0], rays.origin[1][0], rays.origin[2][0]};
    const Status status =
        perOrigin
            ? kvtrIntersectMO_32f(origins.data(), directions.data(), dist.data(), weights.data(),
                                  triangles.data(), &scene.context, blockOf(wide))
            : kvtrIntersectEyeSO_32f(shared, directions.data(), dist.data(), weights.data(),
                                     triangles.data(), &scene.context, blockOf(wide));
    ASSERT_EQ(status, StatusOk);
    EXPECT_EQ(core.allocations, allocations);

    Compared compared{0, n};
    for (size_t i = 0; i < n; ++i) {
        // The range is open at both ends, so a ray with limit -1 has no hits and must be reported
        // as a miss.
        const Expected expected =
            expectedHits(scene.mesh, rays.originOf(i), rays.directionOf(i), 0, rays.limit[i]);
        if (expected.grazes || runsAlongSlabOutside(rays, i, scene.box)) continue;
        SCOPED_TRACE(i);
        ++compared.rays;
        const float weightA = weights.planes[0][i], weightB = weights.planes[1][i];
        if (expected.hits.empty()) {
            EXPECT_EQ(triangles[i], -1);
            // A miss leaves the limit in place, unchanged to the bit.
            EXPECT_EQ(bitsOf(dist[i]), bitsOf(rays.limit[i]));
            for (const float w : {weightA, weightB}) {
                // On a miss the general path must leave the weights alone, while the 4-wide path
                // may also write zeros.
                EXPECT_TRUE(w == kUntouched || (wide && w == 0)) << w;
            }
        } else {
            // The reference sorts its hits by distance, so the first one is the nearest. This must
            // hold before the distance and weights are worth comparing, hence the ASSERT.
            ASSERT_EQ(triangles[i], expected.hits[0].triangle);
            expectSameHit(expected.hits[0], dist[i], weightA, weightB, 1e-4);
        }
    }
}

/// Runs a check on every scene, ray set and path.
template <class Check>
void forEveryCase(bool sharedOrigin, Check&& check) {
    // Three meshes under two builds, three ray sets and two paths make 36 runs of the check. The
    // trace names the set, the path and the triangle count.
    for (const TracedScene& scene : scenes()) {
        for (const RaySet& rays : raySets(sharedOrigin)) {
            for (const bool wide : {false, true}) {
                SCOPED_TRACE(testing::Message() << rays.name << (wide ? " 4-wide" : " general")
                                                << " " << scene.mesh.triangleCount());
                check(scene, rays, wide);
            }
        }
    }
}

TEST(QueryReference, NearestHitsFromOneOrigin) {
    forEveryCase(true, [](const TracedScene& scene, const RaySet& rays, bool wide) {
        checkNearest(scene, rays, false, wide);
    });
}

TEST(QueryReference, NearestHitsFromOwnOrigins) {
    forEveryCase(false, [](const TracedScene& scene, const RaySet& rays, bool wide) {
        checkNearest(scene, rays, true, wide);
    });
}

// Expects up to four hits per ray, nearest first, one per layer. The limit applies to the first
// hit only: with limit 2, hits at 1.5, 3 and 5 are all reported, but hits at 2.5 and 3 give none.
void checkMultiple(const TracedScene& scene, const RaySet& rays, bool wide) {
    constexpr int32_t kDepth = 4;
    const size_t n = rays.size();
    std::vector<float> layers(n * kDepth, kUntouched);
    // Only the first layer carries the limits in. The other three start as kUntouched, which the
    // checks on unused layers rely on.
    std::ranges::copy(rays.limit, layers.begin());
    Fenced<float> dist(layers);
    const std::vector<float> untouched(n * kDepth, kUntouched);
    const FencedPlanes directions(rays.direction, 3),
        weights(std::array{untouched, untouched}.data(), 2);
    Fenced<int32_t> triangles(n * kDepth);
    const float origin[3] = {rays.origin[0][0], rays.origin[1][0], rays.origin[2][0]};
    const ImageSize block = blockOf(wide);
    ASSERT_EQ(kvtrIntersectMultipleSO_32f(origin, directions.data(), dist.data(), weights.data(),
                                          triangles.data(), {block.width, block.height, kDepth},
                                          &scene.context),
              StatusOk);

    Compared compared{0, n};
    for (size_t i = 0; i < n; ++i) {
        Expected expected =
            expectedHits(scene.mesh, rays.originOf(i), rays.directionOf(i), 0, INFINITY);
        if (expected.grazes || runsAlongSlabOutside(rays, i, scene.box)) continue;
        const double limit = rays.limit[i];
        if (!expected.hits.empty()) {
            const double first = expected.hits[0].t;
            // The reference had no end at the limit and so could not mark this case as grazing.
            // For a first hit at 3, a limit within 4e-4 of it is skipped, as rounding could decide
            // either way.
            if (std::abs(first - limit) <= 1e-4 * (1 + first)) continue;
            if (first >= limit) expected.hits.clear();
        }
        SCOPED_TRACE(i);
        ++compared.rays;
        const size_t found = std::min<size_t>(expected.hits.size(), kDepth);
        for (size_t layer = 0; layer < kDepth; ++layer) {
            // Layers follow one another as whole blocks: ray 10 in layer 2 is at 2 * 256 + 10 =
            // 522.
            const size_t at = layer * n + i;
            if (layer < found) {
                ASSERT_EQ(triangles[at], expected.hits[layer].triangle) << layer;
                expectSameHit(expected.hits[layer], dist[at], weights.planes[0][at],
                              weights.planes[1][at], 1e-3);
                continue;
            }
            EXPECT_EQ(triangles[at], -1) << layer;
            const float d = dist[at];
            // With no hit at all, the first layer keeps the limit and no FLT_MAX is written. With
            // two hits, layer 2 holds FLT_MAX and layer 3 is untouched, or zero on the 4-wide
            // path. Four hits leave no room for an end mark.
            if (layer == 0) {
                EXPECT_EQ(bitsOf(d), bitsOf(rays.limit[i]));
            } else if (layer == found) {
                EXPECT_EQ(d, FLT_MAX) << layer;
            } else {
                EXPECT_TRUE(d == kUntouched || (wide && d == 0)) << layer << " " << d;
            }
        }
    }
}

TEST(QueryReference, MultipleHits) {
    forEveryCase(true, checkMultiple);
}

void checkAnyHit(const TracedScene& scene, const RaySet& rays, bool wide) {
    const size_t n = rays.size();
    // The first half has inactive rays and mixed tiles, the second only active ones.
    Random random(n);
    std::vector<int32_t> masks(n);
    for (size_t i = 0; i < n; ++i) {
        // Inactive rays get -3 rather than -1, so that a mask left alone can be told from one that
        // the query set to -1 on a hit.
        masks[i] = i < n / 2 && random.integer(0, 2) == 0 ? -3 : random.integer(0, 5);
    }
    Fenced<int32_t> mask(masks), triangles(n);
    const FencedPlanes directions(rays.direction, 3);
    const float origin[3] = {rays.origin[0][0], rays.origin[1][0], rays.origin[2][0]};
    // The context has no box here, and the loop below does not leave out rays that run along a
    // slab outside it.
    const IntersectContext withoutBox{nullptr, scene.context.pAccel, scene.context.pRootNode};
    ASSERT_EQ(kvtrIntersectAnySO_32f(origin, directions.data(), triangles.data(), mask.data(),
                                     blockOf(wide), &withoutBox),
              StatusOk);

    Compared compared{0, n};
    for (size_t i = 0; i < n; ++i) {
        const Expected expected =
            expectedHits(scene.mesh, rays.originOf(i), rays.directionOf(i), 0, 1);
        if (expected.grazes) continue;
        SCOPED_TRACE(i);
        ++compared.rays;
        // Inactive rays and rays without a hit look alike in triangles, but each keeps its own
        // mask value, such as -3 or 4.
        if (masks[i] < 0 || expected.hits.empty()) {
            EXPECT_EQ(triangles[i], -1);
            EXPECT_EQ(mask[i], masks[i]);
            continue;
        }
        EXPECT_EQ(mask[i], -1);
        // Which triangle is reported is left open: any hit in the range will do, not just the
        // nearest.
        EXPECT_TRUE(std::ranges::any_of(expected.hits, [&](const Meeting& hit) {
            return hit.triangle == triangles[i];
        })) << triangles[i];
    }
}

TEST(QueryReference, AnyHit) {
    forEveryCase(true, checkAnyHit);
}

}  // namespace
}  // namespace kvtr::test
