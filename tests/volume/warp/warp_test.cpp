/*
 * Runs the volume warp and holds it against a reference, the image warp and hand-made cases. Warp
 * owns both volumes and the arguments that point into them; a test changes some arguments, then
 * calls run() or expectReferenceResults(). The latter finds the source point of each wanted voxel
 * with pointOf and asks for exactly equal results, so even the order of additions counts. The
 * shared core state takes part too: its threadBudget decides where slabs start.
 */
#include <functional>
#include <tuple>

#include "support/scripted_core.h"
#include "volume/sampling/reference.h"
#include "volume/sampling/refusals.h"
#include "volume/warp/affine.h"
#include "warp2d/entry.h"

namespace kvtr::test {
namespace {

// The voxel sizes 1, 2 and 4 halve to the indices 0, 1 and 2.
template <class T>
constexpr auto kWarp = std::get<sizeof(T) / 2>(std::tuple{
    &kvtrWarpAffine_8u_C1PV, &kvtrWarpAffine_16u_C1PV, &kvtrWarpAffine_32f_C1PV});

constexpr AffineCoeffs3D kIdentity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

/// The volumes of a warp, and arguments that start out describing them.
template <class T>
struct Warp {
    Warp(VolumeSize from, VolumeSize to, Rows rows = {}) : source(from, rows), result(to, rows) {
        random.fill(source);
        random.fill(result);
    }

    Status run() const {
        return kWarp<T>(src, srcSize, srcStep, srcVoi, dst, dstStep, dstVoi, coeffs, mode);
    }

    /// The point of a destination voxel, by the additions that lead there from its slab's start.
    Point pointOf(const AffineCoeffs3D& inverse, int x, int y, int z) const {
        // Each slab has depth / budget planes, and the last also takes the remainder. For planes 1
        // to 34 and a budget of 3 the slabs start at 1, 12 and 23, so z = 20 gives z0 = 12. With
        // more threads than planes the share is 0, and one slab starts at dstVoi.z.
        const int each = dstVoi.depth / core.threadBudget;
        const int z0 =
            dstVoi.z + (each ? each * std::min((z - dstVoi.z) / each, core.threadBudget - 1) : 0);
        Point p;
        for (int axis = 0; axis < 3; ++axis) {
            const double* e = inverse.m[axis];
            p[axis] = (e[1] * dstVoi.y + e[3]) + e[2] * z0;
            // Steps are added one at a time, because ten additions of 0.1 don't give the same
            // double as one multiplication. The rounding also depends on the order: z, then y,
            // then x.
            for (int i = z0; i < z; ++i) p[axis] += e[2];
            for (int i = dstVoi.y; i < y; ++i) p[axis] += e[1];
            p[axis] += e[0] * dstVoi.x;
            for (int i = dstVoi.x; i < x; ++i) p[axis] += e[0];
        }
        return p;
    }

    /// Runs every mode. Returns how many voxels had their point inside the box.
    int expectReferenceResults() {
        const AffineCoeffs3D inverse = inverseOf(map).value();
        std::vector<Point> points;
        result.forEach([&](int x, int y, int z) {
            const bool wanted = x >= dstVoi.x && x < dstVoi.x + dstVoi.width && y >= dstVoi.y &&
                                y < dstVoi.y + dstVoi.height && z >= dstVoi.z &&
                                z < dstVoi.z + dstVoi.depth;
            // A point at -1 lies before the first voxel, so the reference has no value for it and
            // the voxel must keep its random filling. It still needs an entry, as points is
            // indexed like values().
            points.push_back(wanted ? pointOf(inverse, x, y, z) : Point{-1, -1, -1});
        });
        const Reference<T> reference(source, srcVoi);
        for (const Interpolation each : kVolumeModes) {
            mode = each;
            // Each mode gets a fresh filling, so that a voxel the warp fails to write can't pass
            // with the value from the mode before.
            random.fill(result);
            std::vector<T> expected = result.values();
            for (size_t i = 0; i < points.size(); ++i) {
                expected[i] = reference.sample(points[i], mode).value_or(expected[i]);
            }
            EXPECT_EQ(run(), StatusOk);
            EXPECT_EQ(result.values(), expected) << "mode " << mode;
        }
        return int(std::ranges::count_if(
            points, [&](Point p) { return reference.sample(p, InterpNearest).has_value(); }));
    }

    Random random{1};
    Volume<T> source, result;
    AffineCoeffs3D map = kIdentity;

    const T* const* src = source.planes();
    T* const* dst = result.planes();
    VolumeSize srcSize = source.size();
    int32_t srcStep = source.step(), dstStep = result.step();
    Cuboid srcVoi = source.whole(), dstVoi = result.whole();
    // This points into the object itself: a copy of a Warp would still read the map of the one it
    // was copied from.
    const AffineCoeffs3D* coeffs = &map;
    Interpolation mode = InterpLinear;
};

template <class T>
class VolumeWarp : public testing::Test {};
TYPED_TEST_SUITE(VolumeWarp, VoxelTypes);

TYPED_TEST(VolumeWarp, AgreesWithTheReference) {
    // The first two hit whole and half coordinates exactly, so they reach into the thinnest box.
    constexpr AffineCoeffs3D kDoubling{{{2, 0, 0, 1}, {0, 2, 0, 1}, {0, 0, 2, 1}}};
    constexpr AffineCoeffs3D kMirroredCycle{{{0, 0, -4, 26}, {1, 0, 0, 2}, {0, -2, 0, 12}}};
    constexpr AffineCoeffs3D kOblique{
        {{1.9, 0.5, -0.3, 0.1}, {-0.4, 1.3, 0.2, 2.7}, {0.3, -0.2, 1.4, 0.6}}};
    for (const SourceCase& c : kSourceCases) {
        SCOPED_TRACE(c.name);
        Warp<TypeParam> warp(c.size, {27, 14, 15}, c.rows);
        warp.srcVoi = c.voi;
        // Column 0, rows 0 and 1, and planes 0 and 14 lie outside this region and must stay as
        // they were.
        warp.dstVoi = {1, 2, 1, 26, 12, 13};
        int inside = 0;
        for (const AffineCoeffs3D& map : {kDoubling, kMirroredCycle, kOblique}) {
            warp.map = map;
            inside += warp.expectReferenceResults();
        }
        EXPECT_GT(inside, 0);
    }
    EXPECT_EQ(core.allocations, 0);
}

// The inverse moves source x by only 1 / 47.03 per voxel of a row, so a row can spend many voxels
// inside the box. Of the 9324 voxels, more than 2000 must land there.
TYPED_TEST(VolumeWarp, LongRowsEnterAndLeaveTheBoxAnywhere) {
    Warp<TypeParam> warp({9, 8, 7}, {777, 6, 2});
    warp.map = {{{41, -60, 3, 410}, {0.1, 1, 0, -0.3}, {0, 0.1, 1, -2.2}}};
    EXPECT_GT(warp.expectReferenceResults(), 2000);
}

// The z and depth of both boxes and the map's 9, 8 and 5 must have no effect, since the image warp
// is never given them. The comparison covers all three planes, so it also shows that planes 1 and
// 2 stay untouched.
TYPED_TEST(VolumeWarp, DepthOneGivesTheImageWarpInPlaneZeroOnly) {
    Warp<TypeParam> warp({13, 11, 1}, {19, 15, 3}, {.padding = 1});
    warp.srcVoi = {1, 2, 7, 10, 50, 3};
    warp.dstVoi = {3, 1, 1, 15, 12, 2};
    warp.map = {{{1.5, 0.3, 9, 0.7}, {-0.2, 1.1, 8, 2.1}, {0, 0, 1, 5}}};
    for (const Interpolation mode : kImageModes) {
        const Volume<TypeParam> expected(warp.result.size());
        warp.random.fill(warp.result);
        expected.fill(std::cref(warp.result));
        ASSERT_EQ(ownWarpAffine2D_C1(warp.src[0], {13, 11}, warp.srcStep, {1, 2, 10, 50},
                                     expected.planes()[0], expected.step(), {3, 1, 15, 12},
                                     {1.5, 0.3, 0.7, -0.2, 1.1, 2.1}, mode),
                  StatusOk);
        warp.mode = mode;
        ASSERT_EQ(warp.run(), StatusOk);
        EXPECT_EQ(warp.result.values(), expected.values()) << "mode " << mode;
    }
}

TEST(VolumeWarp, DepthOneTakesEveryStepInBytes) {
    // Rows of 9 floats 39 and 37 bytes apart: the last row starts at byte 312 of the source.
    // Each result is held against the same warp of rows without gaps.
    Warp<float> packed({9, 9, 1}, {9, 9, 1});
    const auto value = [](int x, int y, auto...) { return 10 * y + x; };
    packed.source.fill(value);
    packed.map = {{{0.9, 0.2, 0, 0.3}, {-0.1, 1.05, 0, 0.2}, {0, 0, 1, 0}}};

    // Cut down to whole floats, both steps would be 9, or 36 bytes, and every further row would
    // start another 3 bytes or 1 byte too early.
    const ByteStepImage<float> source({9, 9}, 39), result({9, 9}, 37);
    source.fill(value);
    const float* const src[] = {source.origin()};
    float* const dst[] = {result.origin()};
    for (const AffineCoeffs3D& map : {kIdentity, packed.map}) {
        for (const Interpolation mode : kImageModes) {
            packed.mode = mode;
            packed.random.fill(packed.result);
            result.fill([&](int x, int y) { return packed.result(x, y, 0); });
            // This address belongs to the loop's own list of maps, so after the loop packed.run()
            // needs coeffs to be set again.
            packed.coeffs = &map;
            ASSERT_EQ(packed.run(), StatusOk);
            ASSERT_EQ(kvtrWarpAffine_32f_C1PV(src, {9, 9, 1}, 39, packed.srcVoi, dst, 37,
                                              packed.dstVoi, &map, mode),
                      StatusOk);
            EXPECT_EQ(result.values(), packed.result.values()) << "mode " << mode;
        }
    }
    // The loop only compares two warps with each other. The identity ties the result to the source
    // itself.
    ASSERT_EQ(kvtrWarpAffine_32f_C1PV(src, {9, 9, 1}, 39, packed.srcVoi, dst, 37, packed.dstVoi,
                                      &kIdentity, InterpNearest),
              StatusOk);
    EXPECT_EQ(result.values(), packed.source.values());
}

TEST(VolumeWarp, EachSlabStartsItsSumsAfresh) {
    // Steps of a tenth land just before or just after the halves and the box's faces.
    Warp<float> warp({4, 4, 4}, {16, 17, 36});
    warp.map = {{{10, 0, 0, 0}, {0, 10, 0, 0}, {0, 0, 10, 0}}};
    warp.dstVoi = {0, 1, 1, 16, 16, 34};
    // The 34 planes give one slab of 34, then slabs of 11 with a last one of 12, then slabs of 4
    // with a last one of 10. For 35 threads the share is 0 and the region stays whole.
    for (const int32_t threads : {1, 3, 7, 35}) {
        core.threadBudget = threads;
        warp.expectReferenceResults();
    }
}

TEST(VolumeWarp, ExchangesTheAxesCyclically) {
    Warp<uint8_t> warp({4, 5, 6}, {5, 6, 4});
    warp.map = {{{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}}};
    ASSERT_EQ(warp.run(), StatusOk);
    warp.source.forEach(
        [&](int x, int y, int z) { EXPECT_EQ(warp.result(y, z, x), warp.source(x, y, z)); });
}

TEST(VolumeWarp, WritesNothingForPointsJustOutsideOrNotFinite) {
    for (const double shift : {1e-9, -1e-9, 1e300, double{kInfinity}, double{kNaN}}) {
        for (int axis = 0; axis < 3; ++axis) {
            Warp<uint8_t> warp({4, 4, 4}, {4, 4, 4});
            // The inverse subtracts the shift, so a positive one puts voxel 0 just before the box
            // and a negative one puts voxel 3 just past it. NaN compares false and takes 3. As a
            // float, 3 + 1e-9 would be 3 and count as inside.
            const int32_t corner = shift > 0 ? 0 : 3;
            warp.dstVoi = {corner, corner, corner, 1, 1, 1};
            warp.map.m[axis][3] = shift;
            const auto before = warp.result.values();
            EXPECT_EQ(warp.run(), StatusOk);
            EXPECT_EQ(warp.result.values(), before) << shift;
        }
    }
}

using Call = Warp<uint16_t>;

TEST(VolumeWarp, RefusesInOrder) {
    // Singular maps are caught at two stages: equal rows 1 and 2 before the mode is checked, a
    // determinant of 5e-11 only after the boxes are found to meet.
    expectRefusalsInOrder<Call>(
        [] {
            return Call({4, 5, 6}, {3, 3, 3});
        },
        {
            {StatusNullPointer, [](Call& c) { c.src = nullptr; }},
            {StatusNullPointer, [](Call& c) { c.dst = nullptr; }},
            {StatusNullPointer, [](Call& c) { c.coeffs = nullptr; }},
            {StatusBadSize, [](Call& c) { c.srcSize.width = 0; }},
            {StatusBadSize, [](Call& c) { c.srcVoi.depth = 0; }},
            {StatusBadSize, [](Call& c) { c.dstVoi.x = -1; }},
            {StatusSingularTransform, [](Call& c) { c.map.m[1][2] = c.map.m[2][1] = 1; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = 3; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpLinear | InterpSmoothEdge; }},
            {StatusNoVolumeIntersection, [](Call& c) { c.srcVoi.x = 4; }},
            {StatusSingularTransform, [](Call& c) { c.map.m[0][0] = 5e-11; }},
        });
}

TEST(VolumeWarp, DepthOneRefusesInOrder) {
    // Static, so that a lambda can name it without a capture; with one it wouldn't turn into a
    // function pointer.
    static const uint16_t* const kNullPlane[] = {nullptr};
    // At y = 5 no source row is left, and at x = 3 a single column, too thin for a quadrangle. An
    // offset of 10 moves the image past the three destination columns.
    expectRefusalsInOrder<Call>(
        [] {
            return Call({4, 5, 1}, {3, 3, 3});
        },
        {
            {StatusBadSize, [](Call& c) { c.dstVoi.depth = 0; }},
            {StatusSingularTransform, [](Call& c) { c.map.m[2][2] = 0; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpLinear | InterpSmoothEdge; }},
            {StatusNullPointer, [](Call& c) { c.src = kNullPlane; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpBSpline; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpMitchell; }},
            {StatusSingularTransform, [](Call& c) { c.map.m[0][0] = 0; }},
            {StatusNoRectIntersection, [](Call& c) { c.srcVoi.y = 5; }},
            {StatusBadQuadrangle, [](Call& c) { c.srcVoi.x = 3; }},
            {StatusNoQuadIntersection, [](Call& c) { c.map.m[0][3] = 10; }},
        });
}

TEST(VolumeWarp, BufferQueryRefusesInOrderAndReportsZero) {
    constexpr Cuboid kGood{1, 2, 3, 4, 5, 6}, kBad{0, 0, -1, 1, 1, 1};
    int32_t size = -1;
    // The 3 channels and the mode 3 are faults as well, kept in until their own checks are
    // reached. No refusal may write to size, so it is still -1 before the call that succeeds.
    EXPECT_EQ(kvtrWarpAffineGetBufSize(kBad, kBad, 3, 3, nullptr), StatusNullPointer);
    EXPECT_EQ(kvtrWarpAffineGetBufSize(kBad, kGood, 3, 3, &size), StatusBadSize);
    EXPECT_EQ(kvtrWarpAffineGetBufSize(kGood, kBad, 3, 3, &size), StatusBadSize);
    EXPECT_EQ(kvtrWarpAffineGetBufSize(kGood, kGood, 3, 3, &size), StatusBadChannels);
    EXPECT_EQ(kvtrWarpAffineGetBufSize(kGood, kGood, 1, 3, &size), StatusBadInterpolation);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(kvtrWarpAffineGetBufSize(kGood, kGood, 1, InterpMitchell, &size), StatusOk);
    EXPECT_EQ(size, 0);
}

}  // namespace
}  // namespace kvtr::test
