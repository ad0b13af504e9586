// Hand-worked hits, rays that once went astray, and what the entries refuse.

#include <gtest/gtest.h>

#include "traced_scene.h"

namespace kvtr::test {
namespace {

/// A block of `count` copies of one ray, in fenced planes.
struct SameRays {
    // The arrays of vectors are temporaries that last only while each member is built, so the
    // members must not keep pointers into them. In a scene of one triangle, weights of -5 and the
    // index 99 are no valid results, so a buffer that still holds them was not written.
    explicit SameRays(const Vec3<float>& o, const Vec3<float>& d, float limit, size_t count,
                      size_t layers = 1)
        : origins(std::array{std::vector(count, o[0]), std::vector(count, o[1]),
                             std::vector(count, o[2])}
                      .data(),
                  3),
          directions(std::array{std::vector(count, d[0]), std::vector(count, d[1]),
                                std::vector(count, d[2])}
                         .data(),
                     3),
          dist(std::vector(count * layers, limit)),
          weights(std::array{std::vector(count * layers, -5.0f), std::vector(count * layers, -5.0f)}
                      .data(),
                  2),
          triangles(std::vector(count * layers, 99)),
          mask(std::vector(count, 0)),
          origin{o[0], o[1], o[2]} {}

    FencedPlanes origins, directions;
    Fenced<float> dist;
    FencedPlanes weights;
    // The mask has no layers, since only the any-hit query takes it. A ray marked -1 is inactive
    // or occluded.
    Fenced<int32_t> triangles, mask;
    float origin[3];
};

/// 16 rays as a 4 x 4 block on the 4-wide path, or as a row on the general path.
ImageSize blockOf(bool wide) {
    return wide ? ImageSize{4, 4} : ImageSize{16, 1};
}

// The triangle lies in the plane z = 0 and covers x + y <= 1, so a ray from (0.25, 0.25, 1) along
// -z meets it at distance 1, well inside its edges.
TracedScene oneTriangle(const KDTreeBuildContext& build) {
    TestMesh mesh;
    mesh.addTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    return {mesh, build};
}

TEST(QueryCases, AHitIsItsDistanceAndTheWeightsOfTwoCorners) {
    for (const KDTreeBuildContext& build : {kSimpleBuild, sah()}) {
        const TracedScene scene = oneTriangle(build);
        for (const bool wide : {false, true}) {
            SCOPED_TRACE(wide);
            // Exact on the general path; within the refined reciprocal's error on the other.
            const auto expectValue = [&](float actual, float expected) {
                if (wide) {
                    EXPECT_FLOAT_EQ(actual, expected);
                } else {
                    EXPECT_EQ(actual, expected);
                }
            };
            // At (0.25, 0.25) the corner at the origin weighs 1 - 0.25 - 0.25 = 0.5 and the other
            // two 0.25 each. Two weights are enough, since the three add up to 1.
            const auto expectHit = [&](SameRays& rays, size_t at) {
                EXPECT_EQ(rays.triangles[at], 0);
                expectValue(rays.dist[at], 1);
                expectValue(rays.weights.planes[0][at], 0.5f);
                expectValue(rays.weights.planes[1][at], 0.25f);
            };
            const ImageSize block = blockOf(wide);
            SameRays eye({0.25f, 0.25f, 1}, {0, 0, -1}, 10, 16);
            EXPECT_EQ(kvtrIntersectEyeSO_32f(eye.origin, eye.directions.data(), eye.dist.data(),
                                             eye.weights.data(), eye.triangles.data(),
                                             &scene.context, block),
                      StatusOk);
            expectHit(eye, 15);

            SameRays own({0.25f, 0.25f, 1}, {0, 0, -1}, 10, 16);
            EXPECT_EQ(kvtrIntersectMO_32f(own.origins.data(), own.directions.data(),
                                          own.dist.data(), own.weights.data(), own.triangles.data(),
                                          &scene.context, block),
                      StatusOk);
            expectHit(own, 15);

            // The second layer finds nothing more, and the third is left alone.
            SameRays layers({0.25f, 0.25f, 1}, {0, 0, -1}, 10, 16, 3);
            EXPECT_EQ(kvtrIntersectMultipleSO_32f(layers.origin, layers.directions.data(),
                                                  layers.dist.data(), layers.weights.data(),
                                                  layers.triangles.data(),
                                                  {block.width, block.height, 3}, &scene.context),
                      StatusOk);
            // Layer k starts at index 16 k, so 15, 31 and 47 are the last rays of the three
            // layers. A ray without a further hit gets triangle -1. The index at 47 started as 99,
            // so its -1 was written by the query as well.
            expectHit(layers, 15);
            EXPECT_EQ(layers.triangles[31], -1);
            EXPECT_EQ(layers.dist[31], FLT_MAX);
            EXPECT_EQ(layers.triangles[47], -1);

            // Occluded halfway. The segment that ends on the triangle is not, though on the
            // 4-wide path the refined reciprocal can move the end either way.
            for (const auto& [z, occluded] : {std::pair{-2.0f, true}, {-1.0f, false}}) {
                if (wide && !occluded) continue;
                // An any-hit direction spans the whole segment: from z = 1, a z of -2 ends at -1
                // and passes the triangle halfway, while a z of -1 ends exactly on it. The query
                // takes no distance, so the limit of 0 goes unused.
                SameRays shadow({0.25f, 0.25f, 1}, {0, 0, z}, 0, 16);
                EXPECT_EQ(kvtrIntersectAnySO_32f(shadow.origin, shadow.directions.data(),
                                                 shadow.triangles.data(), shadow.mask.data(), block,
                                                 &scene.context),
                          StatusOk);
                EXPECT_EQ(shadow.triangles[15], occluded ? 0 : -1);
                EXPECT_EQ(shadow.mask[15], occluded ? -1 : 0);
            }
        }
    }
}

TEST(QueryCases, RaysAlongAnAxisFindTheirHitsBesideASplit) {
    // A split between the two squares lies 0.005 beside the rays, which run along z.
    TestMesh mesh;
    mesh.addRectangle(2, {0, 0, 0}, {1, 1, 0});
    mesh.addRectangle(2, {2, 0, 0}, {3, 1, 0});
    const TracedScene scene(mesh, sah());
    ASSERT_GE(scene.tree.size, 24);
    const Vec3<float> origin{0.995f, 0.5f, 1000};
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        const ImageSize block = blockOf(wide);
        // Each query has its own buffers, because a hit overwrites the distance limit that the
        // next query would start from. The shadow segment runs from z = 1000 to z = -1000, so the
        // square lies halfway along it.
        SameRays eye(origin, {0, 0, -1}, 1e30f, 16), own(origin, {0, 0, -1}, 1e30f, 16),
            layers(origin, {0, 0, -1}, 1e30f, 16), shadow(origin, {0, 0, -2000}, 0, 16);
        kvtrIntersectEyeSO_32f(eye.origin, eye.directions.data(), eye.dist.data(),
                               eye.weights.data(), eye.triangles.data(), &scene.context, block);
        kvtrIntersectMO_32f(own.origins.data(), own.directions.data(), own.dist.data(),
                            own.weights.data(), own.triangles.data(), &scene.context, block);
        kvtrIntersectMultipleSO_32f(layers.origin, layers.directions.data(), layers.dist.data(),
                                    layers.weights.data(), layers.triangles.data(),
                                    {block.width, block.height, 1}, &scene.context);
        kvtrIntersectAnySO_32f(shadow.origin, shadow.directions.data(), shadow.triangles.data(),
                               shadow.mask.data(), block, &scene.context);
        for (size_t i = 0; i < 16; ++i) {
            for (SameRays* rays : {&eye, &own, &layers}) {
                EXPECT_TRUE(rays->triangles[i] == 0 || rays->triangles[i] == 1) << i;
                EXPECT_FLOAT_EQ(rays->dist[i], 1000) << i;
            }
            EXPECT_EQ(shadow.mask[i], -1) << i;
        }
    }
}

TEST(QueryCases, AShadowRayIsOccludedOnlyByWhatItPassesThrough) {
    // Four rays of one octant cross the triangle's plane halfway; only the first inside it. The
    // other rows are inactive, so the row goes alone through the tree.
    const TracedScene scene = oneTriangle(sah());
    const Vec3<float> o{0.25f, 0.25f, 1};
    SameRays shadow(o, {}, 0, 16);
    // These are the x and y of each segment's end, which lies at z = -1. The plane z = 0 is
    // crossed midway, so the end (3, 0.25) gives x = (0.25 + 3) / 2 = 1.625, outside the triangle,
    // while (0.25, 0.25) stays inside.
    const float ends[4][2] = {{0.25f, 0.25f}, {3, 0.25f}, {0.25f, 3}, {3, 3}};
    for (size_t i = 0; i < 16; ++i) {
        shadow.directions.planes[0][i] = ends[i % 4][0] - o[0];
        shadow.directions.planes[1][i] = ends[i % 4][1] - o[1];
        shadow.directions.planes[2][i] = -2;
        // A mask other than -1 means an active ray. The different values 0 to 3 show that an
        // unoccluded ray keeps its own mask and is not reset to 0.
        shadow.mask[i] = i < 4 ? int32_t(i) : -1;
    }
    for (const ImageSize block : {ImageSize{4, 4}, ImageSize{16, 1}}) {
        Fenced<int32_t> mask(shadow.mask.values());
        kvtrIntersectAnySO_32f(shadow.origin, shadow.directions.data(), shadow.triangles.data(),
                               mask.data(), block, &scene.context);
        EXPECT_EQ(mask.values(),
                  (std::vector{-1, 1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
        // Inactive rays are given triangle -1 as well, in place of the 99 they started with.
        EXPECT_EQ(shadow.triangles.values(),
                  (std::vector{0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    }
}

TEST(QueryCases, RaysWithoutFiniteValuesEndWithoutAHit) {
    const TracedScene scene(curvedMesh(200), sah());
    constexpr float kOdd[] = {kNaN, kInfinity, -kInfinity, FLT_MAX, -FLT_MAX, 0, -0.0f, 1e-30f};
    Random random(9);
    for (const bool wide : {false, true}) {
        const ImageSize block = blockOf(wide);
        for (int trial = 0; trial < 64; ++trial) {
            Vec3<float> o, d;
            for (int axis = 0; axis < 3; ++axis) {
                // integer(0, 2) gives 0 about one time in three, so a ray has on average two odd
                // values among its six components.
                o[axis] =
                    random.integer(0, 2) ? float(random.real(-2, 2)) : kOdd[random.integer(0, 7)];
                d[axis] =
                    random.integer(0, 2) ? float(random.real(-1, 1)) : kOdd[random.integer(0, 7)];
            }
            // The limit is finite or infinite at random. The queries share these buffers, so each
            // later one starts from whatever the one before left in them.
            SameRays rays(o, d, random.integer(0, 1) ? 1e30f : kInfinity, 16, 2);
            kvtrIntersectEyeSO_32f(rays.origin, rays.directions.data(), rays.dist.data(),
                                   rays.weights.data(), rays.triangles.data(), &scene.context,
                                   block);
            kvtrIntersectMO_32f(rays.origins.data(), rays.directions.data(), rays.dist.data(),
                                rays.weights.data(), rays.triangles.data(), &scene.context, block);
            kvtrIntersectMultipleSO_32f(rays.origin, rays.directions.data(), rays.dist.data(),
                                        rays.weights.data(), rays.triangles.data(),
                                        {block.width, block.height, 2}, &scene.context);
            kvtrIntersectAnySO_32f(rays.origin, rays.directions.data(), rays.triangles.data(),
                                   rays.mask.data(), block, &scene.context);
            // No particular hit can be expected from such rays. The queries have to return, and
            // each index must be -1 or name a triangle of the mesh.
            for (const int32_t t : rays.triangles) {
                EXPECT_TRUE(t >= -1 && t < scene.mesh.triangleCount()) << t;
            }
        }
    }
}

/// Calls one query with the arguments of a valid call, of which it can spoil one pointer.
struct QueryCall {
    const char* name;
    int pointers;  ///< How many it can spoil.
    // The last argument counts from 0 to pointers - 1; with -1 the call stays valid.
    Status (*call)(SameRays&, const IntersectContext&, ImageSize, int spoiled);
};

/// Spoils pointer `which` of a list, counting from 0.
template <class T>
T* spoil(T* pointer, int& which) {
    // The count drops by one with each pointer, and the pointer that meets 0 becomes null. With
    // which = 2, two pointers pass, the third is spoiled and the rest see negative counts.
    return which-- == 0 ? nullptr : pointer;
}

/// A copy of three planes, or of two, with one of them spoiled.
template <class T, size_t N>
std::array<T*, N> spoiledPlanes(T* const* planes, int& which) {
    std::array<T*, N> copy;
    for (size_t i = 0; i < N; ++i) copy[i] = spoil(planes[i], which);
    return copy;
}

// Without readsBox the box pointer is passed on uncounted, so a query that ignores the box has two
// context pointers to spoil and not three.
IntersectContext spoiledContext(const IntersectContext& c, int& which, bool readsBox) {
    return {readsBox ? spoil(c.pBound, which) : c.pBound, spoil(c.pAccel, which),
            spoil(c.pRootNode, which)};
}

// The pointer counts must match the number of spoil calls in each lambda. For the eye query these
// are 3 direction planes, 2 weight planes, 3 context pointers and 6 arguments, 14 together; the
// any-hit query has 3 + 2 + 5 = 10. A count too small would leave a pointer untested, and one too
// large would make a call with nothing spoiled.
constexpr QueryCall kQueries[] = {
    {"eye", 14,
     [](SameRays& r, const IntersectContext& c, ImageSize size, int which) {
         auto directions = spoiledPlanes<const float, 3>(r.directions.data(), which);
         auto weights = spoiledPlanes<float, 2>(r.weights.data(), which);
         const IntersectContext context = spoiledContext(c, which, true);
         // The compiler may evaluate these arguments in an order of its choice. Each takes one
         // step of the shared count, so the values 8 to 13 still spoil six different pointers.
         return kvtrIntersectEyeSO_32f(spoil(r.origin, which), spoil(directions.data(), which),
                                       spoil(r.dist.data(), which), spoil(weights.data(), which),
                                       spoil(r.triangles.data(), which), spoil(&context, which),
                                       size);
     }},
    {"own origins", 17,
     [](SameRays& r, const IntersectContext& c, ImageSize size, int which) {
         auto origins = spoiledPlanes<const float, 3>(r.origins.data(), which);
         auto directions = spoiledPlanes<const float, 3>(r.directions.data(), which);
         auto weights = spoiledPlanes<float, 2>(r.weights.data(), which);
         const IntersectContext context = spoiledContext(c, which, true);
         return kvtrIntersectMO_32f(spoil(origins.data(), which), spoil(directions.data(), which),
                                    spoil(r.dist.data(), which), spoil(weights.data(), which),
                                    spoil(r.triangles.data(), which), spoil(&context, which), size);
     }},
    {"multiple", 14,
     [](SameRays& r, const IntersectContext& c, ImageSize size, int which) {
         auto directions = spoiledPlanes<const float, 3>(r.directions.data(), which);
         auto weights = spoiledPlanes<float, 2>(r.weights.data(), which);
         const IntersectContext context = spoiledContext(c, which, true);
         return kvtrIntersectMultipleSO_32f(
             spoil(r.origin, which), spoil(directions.data(), which), spoil(r.dist.data(), which),
             spoil(weights.data(), which), spoil(r.triangles.data(), which),
             {size.width, size.height, 1}, spoil(&context, which));
     }},
    {"any", 10,
     [](SameRays& r, const IntersectContext& c, ImageSize size, int which) {
         auto directions = spoiledPlanes<const float, 3>(r.directions.data(), which);
         const IntersectContext context = spoiledContext(c, which, false);
         return kvtrIntersectAnySO_32f(spoil(r.origin, which), spoil(directions.data(), which),
                                       spoil(r.triangles.data(), which),
                                       spoil(r.mask.data(), which), size, spoil(&context, which));
     }},
};

TEST(QueryCases, APointerThatIsReadMustNotBeNull) {
    const TracedScene scene = oneTriangle(sah());
    for (const QueryCall& query : kQueries) {
        SCOPED_TRACE(query.name);
        for (int which = 0; which < query.pointers; ++which) {
            SameRays rays({0.25f, 0.25f, 1}, {0, 0, -2}, 10, 16);
            EXPECT_EQ(query.call(rays, scene.context, {4, 4}, which), StatusNullPointer) << which;
            // The buffers must keep their starting values, so a query has to check its pointers,
            // the planes and the context's included, before it writes a result.
            EXPECT_EQ(rays.triangles.values(), std::vector(16, 99)) << which;
            EXPECT_EQ(rays.mask.values(), std::vector(16, 0)) << which;
            EXPECT_EQ(rays.dist.values(), std::vector(16, 10.0f)) << which;
        }
    }
    // The any-hit query has no use for the box, and reads nothing through its pointer: here it is
    // null, or it points at a fence.
    const Fenced<BoundBox> fence(0);
    const BoundBox* const boxes[] = {nullptr, fence.data()};
    for (const BoundBox* box : boxes) {
        for (const ImageSize block : {ImageSize{4, 4}, ImageSize{16, 1}}) {
            SameRays rays({0.25f, 0.25f, 1}, {0, 0, -2}, 10, 16);
            const IntersectContext withoutBox{box, scene.context.pAccel, scene.context.pRootNode};
            // Entry 3 is the any-hit query, so the order of kQueries matters here. Both shapes are
            // run, as the 4-wide and the general path each have to leave the box unread.
            EXPECT_EQ(kQueries[3].call(rays, withoutBox, block, -1), StatusOk);
            EXPECT_EQ(rays.mask.values(), std::vector(16, -1));
        }
    }
}

TEST(QueryCases, ABlockWithoutRaysReadsAndWritesNothing) {
    for (const QueryCall& query : kQueries) {
        SCOPED_TRACE(query.name);
        // Two negative sides are the telling case: -4 times -4 is 16, so a test of the product
        // alone would take it for a full block.
        for (const ImageSize empty : {ImageSize{0, 4}, ImageSize{4, 0}, ImageSize{-4, -4}}) {
            SameRays rays({}, {}, 10, 16);
            // The context holds null pointers and another pointer is spoiled, yet the answer is
            // StatusOk, because the size is looked at before the pointers.
            EXPECT_EQ(query.call(rays, {}, empty, 0), StatusOk);
            EXPECT_EQ(rays.triangles.values(), std::vector(16, 99));
        }
    }
    // Zero layers also mean no rays, so the call succeeds with null for every pointer, although
    // the block itself is 4 x 4.
    EXPECT_EQ(kvtrIntersectMultipleSO_32f(nullptr, nullptr, nullptr, nullptr, nullptr, {4, 4, 0},
                                          nullptr),
              StatusOk);
}

}  // namespace
}  // namespace kvtr::test
