/*
 * Compares the hit point and normal functions with formulas evaluated one ray at a time over the
 * layouts of forEachLayout, and the triangle normals with fixed values. A test takes its arrays
 * from the layout, calls the function, and then lets isWide() choose the rounding or tolerance to
 * expect. That answer counts the arrays handed out so far, so an array that a call does not take
 * must be requested after the check of that call.
 */
#include "raytrace/shading/layouts.h"
#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

TEST(Surface, ChecksItsArguments) {
    expectChecksOnly(kvtrHitPoint3DEpsS0_32f_M);
    expectChecksOnly(kvtrHitPoint3DEpsM0_32f_M);
    expectChecksOnly(kvtrSurfFlatNormal_32f);
    expectChecksOnly(kvtrSurfSmoothNormal_32f);
    expectChecksOnly(kvtrTriangleNormal_32f);
}

TEST(Surface, HitPoints) {
    forEachLayout([](Layout& rays) {
        constexpr float kFactor = 0.999f;
        const Packet directions = rays.packet(), points = rays.packet();
        const float* t = rays.plane();
        const int32_t* mask = rays.mask();
        const auto expectPointsFrom = [&](auto origin) {
            expectSame(points, rays.mapComponents([&](int c, int32_t i) {
                const float d = directions[c][i];
                // The bits are compared, so the grouping of the factors counts: the wide path
                // multiplies by t first, the other by the factor first, and the two can round
                // differently.
                const float way = rays.isWide() ? (d * t[i]) * kFactor : (d * kFactor) * t[i];
                return mask[i] < 0 ? 0 : way + origin(c, i);
            }));
        };

        const float eye[] = {1, 2, 3};
        kvtrHitPoint3DEpsS0_32f_M(eye, directions.data(), t, mask, points.data(), rays.length,
                                  kFactor);
        expectPointsFrom([&](int c, int32_t) { return eye[c]; });

        // Requested only now because the first call takes eight arrays. With 128 rays and
        // `misaligned` 8, that call is wide, while here array 8 is an origin plane and the second
        // call is not.
        const Packet origins = rays.packet();
        kvtrHitPoint3DEpsM0_32f_M(origins.data(), directions.data(), t, mask, points.data(),
                                  rays.length, kFactor);
        expectPointsFrom([&](int c, int32_t i) { return origins[c][i]; });
    });
}

TEST(Surface, FlatNormalsAreCopies) {
    forEachLayout([](Layout& rays) {
        // Five normals suffice: the mask reaches 4, whose last component is 3 * 4 + 2 = 14, the
        // end of the table.
        const float* table = rays.array(Random(1).elements<float>(3 * 5));
        const int32_t* hits = rays.mask();
        const Packet normals = rays.packet();
        kvtrSurfFlatNormal_32f(table, hits, normals.data(), rays.length);
        expectSame(normals, rays.mapComponents([&](int c, int32_t i) {
            return hits[i] < 0 ? 0 : table[3 * hits[i] + c];
        }));
    });
}

TEST(Surface, SmoothNormalsAreNormalisedBlends) {
    forEachLayout([](Layout& rays) {
        // The normals of triangle 4 are too short to have a direction.
        auto vertexNormals = Random(1).elements<float>(3 * 4);
        vertexNormals.insert(vertexNormals.end(), {1e-4f, 2e-4f, -2e-4f});
        const float* table = rays.array(vertexNormals);
        const int32_t* indices = rays.array<int32_t>({0, 1, 2, 3, 2, 1, 1, 3, 0, 2, 0, 3, 4, 4, 4});
        const int32_t* hits = rays.mask();
        Random random(2);
        const auto weight = [&](int32_t i) {
            // A ray without a hit gets NaN weights, which would show in its normal if they were
            // used. The others stay within 0.5, so two of them leave a third weight that is not
            // negative.
            return hits[i] < 0 ? kNaN : float(random.real(0, 0.5));
        };
        const float* weights[] = {rays.array(rays.map(weight)), rays.array(rays.map(weight))};
        const Packet normals = rays.packet();
        kvtrSurfSmoothNormal_32f(table, indices, hits, weights, normals.data(), rays.length, 3);

        const auto blend = rays.mapComponents([&](int c, int32_t i) {
            if (hits[i] < 0) return 0.0f;
            const auto at = [&](int corner) {
                return table[3 * indices[3 * hits[i] + corner] + c];
            };
            const float a = weights[0][i], b = weights[1][i];
            // Keep this grouping: off the wide path the tolerance is 0, so even the rounding must
            // match.
            return ((1 - a) - b) * at(2) + (at(1) * b + at(0) * a);
        });
        for (int32_t i = 0; i < rays.length; ++i) {
            const float norm = std::sqrt(dotOf(blend[i], blend[i]));
            for (int c = 0; c < 3; ++c) {
                const float expected = hits[i] < 0 || hits[i] == 4 ? 0 : blend[i][c] / norm;
                ASSERT_NEAR(normals[c][i], expected, rays.isWide() ? 5e-7 : 0) << "ray " << i;
            }
        }
    });
}

TEST(Surface, TriangleNormalsForEveryTeam) {
    const Fenced<float> vertices(
        std::vector<float>{0, 0, 0, 1, 0, 0, 0, 4, 3, 1e-4f, 0, 0, 0, 1e-4f, 0, 0, 2e-4f, 0});
    // Each triangle takes four words, and the fourth names no vertex. The first has the edges (1,
    // 0, 0) and (0, 4, 3), whose cross product (0, -3, 4) has length 5. For the last two that
    // length is 1e-8 and 2e-8.
    const Fenced<int32_t> indices(std::vector<int32_t>{
        0, 1, 2, -1,  // A slanted triangle,
        1, 0, 2, -1,  // its back,
        1, 1, 2, -1,  // one without area,
        3, 4, 0, -1,  // one just too small
        3, 5, 0, -1,  // and one just large enough.
    });
    // The budgets lie below and above the five triangles. Fresh normals in each round keep an
    // earlier result from passing for a new one.
    for (const int32_t budget : {1, 3, 7}) {
        core.threadBudget = budget;
        const Fenced<float> normals(3 * 5);
        EXPECT_EQ(kvtrTriangleNormal_32f(vertices.data(), indices.data(), normals.data(), 5),
                  StatusOk);
        EXPECT_EQ(normals.values(),
                  (std::vector<float>{0, -0.6f, 0.8f, 0, 0.6f, -0.8f, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    }
}

}  // namespace
}  // namespace kvtr::test
