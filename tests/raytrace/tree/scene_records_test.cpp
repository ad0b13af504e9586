/*
 * Checks the scene's bounding box and the records made for its triangles, first against values
 * worked out by hand and then against the geometry the records must describe. The two helpers pass
 * fenced copies of the input to the library and return plain values, so the tests compare whole
 * results. The last test covers null pointers, counts without work and the record size.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>

#include "kvtr.h"
#include "support/fenced.h"
#include "support/meshes.h"

namespace kvtr::test {
namespace {

using Faces = std::array<float, 6>;

Faces boxOf(const std::vector<float>& vertices) {
    BoundBox box;
    EXPECT_EQ(kvtrSetBoundBox_32f(Fenced(vertices).data(), int32_t(vertices.size() / 3), &box), 0);
    // The six floats are the three low faces followed by the three high ones.
    return std::bit_cast<Faces>(box);
}

std::vector<TriangleAccel> recordsOf(const TestMesh& mesh) {
    const Fenced<TriangleAccel> records(mesh.triangleCount());
    EXPECT_EQ(kvtrTriangleAccelInit(records.data(), Fenced(mesh.vertices).data(),
                                    Fenced(mesh.indices).data(), mesh.triangleCount()),
              StatusOk);
    return records.values();
}

TEST(BoundBox, OnePadFromTheLargestCoordinateWidensEveryFace) {
    EXPECT_EQ(boxOf({0, 1, 0, 1, 0, 1}),
              (Faces{-1e-4f, -1e-4f, -1e-4f, 1.0001f, 1.0001f, 1.0001f}));

    // The largest magnitude counts, whatever its sign: 1000 * 1e-4 gives this pad in float. The
    // NaN vertex leaves no trace in the box.
    const float pad = 0.099999994f;
    EXPECT_EQ(boxOf({0, 0, -1000, kNaN, kNaN, kNaN}),
              (Faces{-pad, -pad, -1000.1f, pad, pad, -999.9f}));

    // For a lone vertex at the origin the largest magnitude is taken as FLT_MIN, so the pad is
    // tiny but not zero.
    EXPECT_EQ(boxOf({0, 0, 0})[3], 1e-4f * FLT_MIN);
    // Without vertices the lows stay at FLT_MAX and the highs at -FLT_MAX, and the pad of 1e-4 *
    // FLT_MAX moves each towards zero. The box stays inverted.
    const float huge = 3.4024831e38f;
    EXPECT_EQ(boxOf({}), (Faces{huge, huge, huge, -huge, -huge, -huge}));
}

TEST(TriangleAccel, HandWorkedRecords) {
    TestMesh mesh;
    mesh.addTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    mesh.addTriangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    mesh.addTriangle({1, 0, 0}, {0, 1, 0}, {0, 0, 1});  // The normal ties on all axes,
    mesh.addTriangle({1, 1, 0}, {0, 1, 0}, {0, 0, 1});  // and here on y and z.
    const auto records = recordsOf(mesh);

    using Fields = std::array<float, 10>;
    EXPECT_EQ(records[0].axes, 0x8000'0021u);
    EXPECT_EQ(std::bit_cast<Fields>(records[0]),
              (Fields{std::bit_cast<float>(records[0].axes), 0, 0, 0, 0, 1, 1, -1, 0, -1}));
    using Bytes = std::array<uint8_t, 40>;
    // A triangle without area gives 40 zero bytes. Comparing bytes also rules out a negative zero.
    EXPECT_EQ(std::bit_cast<Bytes>(records[1]), Bytes{});
    // Two bits each name the normal's axis, u and v: 6 is 0, 1, 2 and 18 is 1, 0, 2. In a tie the
    // lowest axis wins.
    EXPECT_EQ(records[2].axes, 6u);
    EXPECT_EQ(records[3].axes, 18u);
}

TEST(TriangleAccel, EachCornerLiesInThePlaneAndHasItsOwnWeights) {
    const TestMesh mesh = triangleSoup(100);
    const auto records = recordsOf(mesh);
    for (int32_t t = 0; t < mesh.triangleCount(); ++t) {
        const TriangleAccel& r = records[t];
        for (int corner = 0; corner < 3; ++corner) {
            const float* const p = mesh.view().vertex(t, corner);
            // Both are measured from the third corner, where they vanish. There the two weights
            // below are 0, while the first and second corner each have a 1 in their own.
            const float u = p[r.axes >> 2 & 3] - r.cU, v = p[r.axes & 3] - r.cV;
            EXPECT_NEAR(p[r.axes >> 4 & 3] + r.nU * u + r.nV * v, r.cK, 1e-5);
            EXPECT_NEAR(r.e2V * u - r.e2U * v, corner == 0, 1e-4);
            EXPECT_NEAR(r.e1U * v - r.e1V * u, corner == 1, 1e-4);
        }
    }
}

TEST(SceneRecords, NullPointersAreRefusedBeforeCounts) {
    const float vertex[3] = {};
    const int32_t triangle[4] = {};
    BoundBox box;
    TriangleAccel record{};
    record.axes = 7;
    EXPECT_EQ(kvtrSetBoundBox_32f(nullptr, 0, &box), StatusNullPointer);
    EXPECT_EQ(kvtrSetBoundBox_32f(vertex, 0, nullptr), StatusNullPointer);
    EXPECT_EQ(kvtrTriangleAccelInit(nullptr, vertex, triangle, 0), StatusNullPointer);
    EXPECT_EQ(kvtrTriangleAccelInit(&record, nullptr, triangle, 0), StatusNullPointer);
    EXPECT_EQ(kvtrTriangleAccelInit(&record, vertex, nullptr, 0), StatusNullPointer);
    // A negative count is accepted as no work, and the marker 7 shows that the record was not
    // written.
    EXPECT_EQ(kvtrTriangleAccelInit(&record, vertex, triangle, -1), StatusOk);
    EXPECT_EQ(record.axes, 7u);

    int32_t size = 0;
    EXPECT_EQ(kvtrTriangleAccelGetSize(nullptr), StatusNullPointer);
    EXPECT_EQ(kvtrTriangleAccelGetSize(&size), StatusOk);
    EXPECT_EQ(size, 40);
}

}  // namespace
}  // namespace kvtr::test
