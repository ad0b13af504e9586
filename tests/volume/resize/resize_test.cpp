/*
 * Resizes small volumes through the plane-array and block entry points and compares the
 * destinations with values worked out separately, chiefly by `ResizeReference`. `Resize<T>`
 * carries one case through this: it makes the source values, settles both volumes of interest,
 * predicts the whole destination, calls either form with a work buffer and reads the voxels back.
 * The prediction copies the old values of untouched voxels, so `expected` has to run after the
 * destination is filled and before the resize. Buffer sizes are queried under the current
 * `core.threadBudget`, so a test that varies the budget sets it first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/scripted_core.h"
#include "support/values.h"
#include "volume/resize/sparse_block.h"
#include "volume/resize/volumes.h"

namespace kvtr::test {
namespace {

using VoxelTypes = testing::Types<uint8_t, uint16_t, float>;

constexpr Interpolation kModes[] = {InterpNearest, InterpLinear,     InterpCubic,
                                    InterpBSpline, InterpCatmullRom, InterpMitchell};

/// One resize, described once and run in both forms against the reference. A volume of interest
/// left empty is the whole volume.
struct Case {
    const char* name;
    VolumeSize srcSize, dstSize;
    // A source coordinate s lands at factor * s + shift, so shifts count destination voxels. In
    // the case with volumes of interest, the source range 2 to 9 on x becomes 2 * 1.7 - 1.25 =
    // 2.15 to 9 * 1.7 - 1.25 = 14.05. The centre of destination column 14, at 14.5, is outside
    // that image although `dstVoi` includes the column.
    std::array<double, 3> factor, shift = {};
    // `srcVoi` may run past the source: one case asks for 50 rows from row 1 of a source that has
    // 10.
    Cuboid srcVoi = {}, dstVoi = {};
    Rows rows = {};
};

const Case kCases[] = {
    {"magnified", {7, 6, 5}, {11, 9, 8}, {1.5, 1.5, 1.5}},
    {"reduced and moved", {13, 11, 9}, {9, 8, 5}, {0.6, 0.7, 0.5}, {0.3, -0.2, 0.1}},
    {.name = "volumes of interest, bottom up",
     .srcSize = {12, 10, 9},
     .dstSize = {16, 12, 10},
     .factor = {1.7, 0.9, 2.1},
     .shift = {-1.25, 0.5, -2},
     .srcVoi = {2, 1, 3, 7, 50, 4},
     .dstVoi = {3, 2, 1, 12, 9, 8},
     .rows = {.padding = 3, .bottomUp = true}},
    {.name = "identity",
     .srcSize = {9, 8, 7},
     .dstSize = {9, 8, 7},
     .factor = {1, 1, 1},
     .rows = {.fence = {.atStart = true}}},
    {"one voxel wide", {1, 5, 4}, {4, 7, 6}, {3, 1.2, 1.4}},
    {"two voxels high", {6, 2, 3}, {7, 6, 7}, {1.1, 2.5, 2.2}, {0.2, 0, 0}},
    {.name = "three voxels each",
     .srcSize = {3, 3, 3},
     .dstSize = {6, 5, 3},
     .factor = {2, 1.6, 0.8},
     .rows = {.padding = 1}},
    {"one plane", {6, 5, 1}, {8, 7, 4}, {1.3, 1.3, 4}},
    {"magnified by 50", {3, 4, 2}, {150, 48, 10}, {50, 12, 5}},
    {"long rows", {41, 3, 3}, {77, 3, 2}, {1.9, 1, 0.6}, {0, 0, 0.4}},
    // Interiors wide enough for every vector path.
    {"wide, magnified", {40, 7, 5}, {53, 9, 6}, {1.33, 1.3, 1.2}, {0.1, 0, 0}},
    {"wide, reduced", {50, 9, 6}, {30, 6, 4}, {0.6, 0.7, 0.7}, {0, 0.2, 0}},
};

// The width alone decides: a cuboid of width 0 stands for the whole volume, whatever its other
// fields hold.
Cuboid orWhole(Cuboid voi, VolumeSize size) {
    return voi.width > 0 ? voi : Cuboid{0, 0, 0, size.width, size.height, size.depth};
}

template <class T>
struct Resize {
    explicit Resize(const Case& resize) : c(resize), random(7) {
        source.size = c.srcSize;
        source.values =
            random.elements<T>(size_t(c.srcSize.width) * c.srcSize.height * c.srcSize.depth);
        srcVoi = orWhole(c.srcVoi, c.srcSize);
        dstVoi = orWhole(c.dstVoi, c.dstSize);
    }

    /// The destination after the call: the reference in the region, the old values elsewhere.
    template <class Grid>
    std::vector<T> expected(const Grid& dst, Interpolation mode) const {
        // The reference reads `source`, not the volume handed to the library, so a test must give
        // that volume the same voxels.
        const ResizeReference<T> reference(source, srcVoi, dstVoi, c.factor, c.shift, mode);
        // With an empty reference the comparison would show only that the old values are still
        // there.
        EXPECT_FALSE(reference.empty());
        std::vector<T> values;
        forEachVoxel(c.dstSize, [&](int x, int y, int z) {
            values.push_back(reference.writes(x, y, z) ? reference(x, y, z) : dst(x, y, z));
        });
        return values;
    }

    template <class Grid>
    static std::vector<T> valuesOf(const Grid& grid) {
        std::vector<T> values;
        forEachVoxel(grid.size(), [&](int x, int y, int z) { values.push_back(grid(x, y, z)); });
        return values;
    }

    // x runs fastest, then y, then z. `expected` and `valuesOf` both list voxels in this order,
    // which is what makes their vectors comparable, and `StepsOfZeroRepeatOneRow` rebuilds
    // `source.values` in it.
    static void forEachVoxel(VolumeSize size, const auto& visit) {
        for (int z = 0; z < size.depth; ++z) {
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) visit(x, y, z);
            }
        }
    }

    int32_t bufferSize(Interpolation mode) const {
        int32_t size = -1;
        EXPECT_EQ(kvtrResizeGetBufSize(srcVoi, dstVoi, 1, mode, &size), StatusOk);
        return size;
    }

    /// With a work buffer of `bytes`, or of the size that the query reports.
    Status runPlanes(Interpolation mode, const Volume<T>& src, const Volume<T>& dst,
                     int32_t bytes = 0) const {
        // The buffer is made anew for each call, so no mode can lean on what an earlier one left
        // in it.
        const Fenced<uint8_t> buffer = workBuffer(bytes ? bytes : bufferSize(mode));
        return kResizePV<T>(src.planes(), c.srcSize, src.step(), srcVoi, dst.planes(), dst.step(),
                            dstVoi, c.factor[0], c.factor[1], c.factor[2], c.shift[0], c.shift[1],
                            c.shift[2], mode, buffer.data());
    }

    Status runBlock(Interpolation mode, const Block<T>& src, const Block<T>& dst,
                    int32_t bytes = 0) const {
        const Fenced<uint8_t> buffer = workBuffer(bytes ? bytes : bufferSize(mode));
        // For a block stored bottom up, `origin()` is the first row of plane 0 at the far end of
        // the array, and both steps are negative.
        return kResizeV<T>(src.origin(), c.srcSize, src.step(), src.planeStep(), srcVoi,
                           dst.origin(), dst.step(), dst.planeStep(), dstVoi, c.factor[0],
                           c.factor[1], c.factor[2], c.shift[0], c.shift[1], c.shift[2], mode,
                           buffer.data());
    }

    /// Both forms of every mode against the reference.
    void expectReferenceResults() {
        const auto sourceValue = [&](int x, int y, int z) { return source(x, y, z); };
        const Volume<T> planes(c.srcSize, c.rows), dstPlanes(c.dstSize, c.rows);
        const Block<T> block(c.srcSize, c.rows), dstBlock(c.dstSize, c.rows);
        planes.fill(sourceValue);
        block.fill(sourceValue);
        for (const Interpolation mode : kModes) {
            SCOPED_TRACE(testing::Message() << "mode " << mode);
            // Both destinations start from the same random values, so one prediction serves both
            // forms and a write outside the region shows up as a changed voxel.
            random.fill(dstPlanes);
            dstBlock.fill(std::cref(dstPlanes));
            const std::vector<T> wanted = expected(dstPlanes, mode);
            // A failed ASSERT leaves this method only: the other modes of the case are skipped,
            // but the caller's loop goes on to the next case.
            ASSERT_EQ(runPlanes(mode, planes, dstPlanes), StatusOk);
            EXPECT_EQ(valuesOf(dstPlanes), wanted) << "plane array";
            ASSERT_EQ(runBlock(mode, block, dstBlock), StatusOk);
            EXPECT_EQ(valuesOf(dstBlock), wanted) << "block";
        }
    }

    // Held by reference, so the case must outlive this object.
    const Case& c;
    Random random;
    Voxels<T> source;
    Cuboid srcVoi, dstVoi;
};

template <class T>
class VolumeResize : public testing::Test {};
TYPED_TEST_SUITE(VolumeResize, VoxelTypes);

TYPED_TEST(VolumeResize, AgreesWithTheReference) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Resize<TypeParam>(c).expectReferenceResults();
    }
    EXPECT_EQ(core.allocations, 0);
}

TYPED_TEST(VolumeResize, SharesTheBlockAmongAnyTeamWithTheSameResult) {
    // 23 planes: on 8 threads the last takes 9, on 32 it takes all.
    using T = TypeParam;
    // On z the image runs from -0.6 to 11 * 2.2 - 0.6 = 23.6 and so covers all 23 planes:
    // whichever thread a plane falls to, it has voxels to write.
    const Case c{"shared", {9, 8, 11}, {18, 16, 23}, {2.1, 2.1, 2.2}, {0.3, 0, -0.6}};
    Resize<T> resize(c);
    const Block<T> src(c.srcSize), dst(c.dstSize, {.padding = 2, .bottomUp = true});
    src.fill([&](int x, int y, int z) { return resize.source(x, y, z); });
    for (const Interpolation mode : {InterpNearest, InterpLinear, InterpMitchell}) {
        for (const int32_t threads : {2, 3, 8, 32}) {
            // Must come before `runBlock`, which queries the buffer size itself and would
            // otherwise lend a buffer meant for another team.
            core.threadBudget = threads;
            // Wipes out the result of the previous thread count. That result equals the wanted
            // one, so left in place it would hide a share that nobody wrote.
            dst.fill([](auto...) { return 0; });
            const std::vector<T> wanted = resize.expected(dst, mode);
            ASSERT_EQ(resize.runBlock(mode, src, dst), StatusOk);
            EXPECT_EQ(resize.valuesOf(dst), wanted) << threads << " threads, mode " << mode;
        }
    }
}

TYPED_TEST(VolumeResize, OtherFormsStayOnTheCallingThread) {
    // They need one thread's share of the buffer, whatever the budget.
    using T = TypeParam;
    const Case c{"large", {9, 8, 11}, {18, 16, 23}, {2.1, 2.1, 2.2}};
    Resize<T> resize(c);
    const Volume<T> src(c.srcSize), dst(c.dstSize);
    const Block<T> srcBlock(c.srcSize), dstBlock(c.dstSize);
    src.fill([&](int x, int y, int z) { return resize.source(x, y, z); });
    srcBlock.fill(std::cref(src));
    // Gives both destinations the same start. They are not refilled between modes, as each is
    // checked against the same prediction and so they stay alike.
    dstBlock.fill(std::cref(dst));
    for (const Interpolation mode : {InterpNearest, InterpLinear, InterpMitchell}) {
        core.threadBudget = 1;
        // Queried under a budget of 1 and used under 32. Asked for after the budget is raised, the
        // size could cover a whole team and the test would prove nothing.
        const int32_t oneShare = resize.bufferSize(mode);
        core.threadBudget = 32;
        const std::vector<T> wanted = resize.expected(dst, mode);
        ASSERT_EQ(resize.runPlanes(mode, src, dst, oneShare), StatusOk);
        EXPECT_EQ(resize.valuesOf(dst), wanted) << "mode " << mode;
        // The float block form is left out, so the small buffer is tried on five of the six
        // functions: the plane arrays of all three types and the blocks of the two integer types.
        if (std::is_same_v<T, float>) continue;
        ASSERT_EQ(resize.runBlock(mode, srcBlock, dstBlock, oneShare), StatusOk);
        EXPECT_EQ(resize.valuesOf(dstBlock), wanted) << "mode " << mode;
    }
}

TEST(VolumeResize, NearestTakesTheLowerVoxelOnATie) {
    // The centre of destination voxel x lies at (x + 0.5) / factor in the source. With factor 1.5,
    // voxel 1 falls on 1.5 / 1.5 = 1, the border between voxels 0 and 1, and takes 0. With factor
    // 0.5 the centres are 1, 3, 5 and 7, all ties, which gives 0, 2, 4 and 6. Factor 2 has no ties
    // and is the plain case.
    const struct {
        int32_t width;
        double factor;
        std::vector<uint8_t> indexes;
    } cases[] = {
        {4, 2, {0, 0, 1, 1, 2, 2, 3, 3}},
        {3, 1.5, {0, 0, 1, 2}},
        {8, 0.5, {0, 2, 4, 6}},
    };
    for (const auto& [width, factor, indexes] : cases) {
        const int32_t size = int32_t(indexes.size());
        PlaneCall<uint8_t> call({width, 1, 2}, {size, 1, 4});
        // Widths stay below 10, so a value tells both its column and its plane.
        call.source.fill([](int x, int, int z) { return x + 10 * z; });
        call.factor = {factor, 1, 2};
        // `PlaneCall` starts with shifts of 0.5 and -0.5 on x and z, which would move the centres
        // off the ties.
        call.shift = {};
        call.mode = InterpNearest;
        ASSERT_EQ(call.run(), StatusOk);
        for (int32_t z = 0; z < 4; ++z) {
            for (int32_t x = 0; x < size; ++x) {
                EXPECT_EQ(call.result(x, 0, z), indexes[x] + 10 * (z / 2)) << factor;
            }
        }
    }
}

TEST(VolumeResize, NearestMovesRowsAndPlanesThatOverlapInOrder) {
    // Destination rows of four floats one float apart: each repeated row or plane is a copy of
    // the one before it as that stands, and no copy reads or writes past the last row.
    const float src[] = {1, 2, 3, 4};
    // `floats` is the exact extent of the destination: the last of four rows starts at float 3 and
    // is 4 long, which makes 7, and a second plane 8 bytes further on makes 9.
    const auto run = [&](int32_t depth, int32_t planeStep, size_t floats) {
        const Cuboid dstVoi{0, 0, 0, 4, 4, depth};
        int32_t bytes = 0;
        EXPECT_EQ(kvtrResizeGetBufSize({0, 0, 0, 2, 2, 1}, dstVoi, 1, InterpNearest, &bytes),
                  StatusOk);
        const Fenced<uint8_t> buffer = workBuffer(bytes);
        // No source voxel is 9, so a float that was never written stands out.
        const Fenced<float> dst(std::vector<float>(floats, 9));
        // The factor on z is `depth`, so the single source plane fills all destination planes and
        // plane 1 has to repeat plane 0.
        EXPECT_EQ(
            kvtrResize_32f_C1V(src, {2, 2, 1}, 8, 16, {0, 0, 0, 2, 2, 1}, dst.data(), 4, planeStep,
                               dstVoi, 2, 2, depth, 0, 0, 0, InterpNearest, buffer.data()),
            StatusOk);
        return dst.values();
    };
    // Rows 0 to 3 write 1 1 2 2, then 1 1 2 2 one float on, 3 3 4 4, and 3 3 4 4 again.
    EXPECT_EQ(run(1, 64, 7), (std::vector<float>{1, 1, 3, 3, 3, 4, 4}));
    // Plane 1 starts two floats on; its rows move one by one from plane 0 as it is overwritten.
    EXPECT_EQ(run(2, 8, 9), std::vector<float>(9, 1));
}

TYPED_TEST(VolumeResize, TinyFactorsReadOnlyTheSource) {
    // The tolerance of 1e-10 alone brings the centre of destination voxel 0 into the image, and
    // the position of that centre lies five voxels before the source.
    for (const Fence fence : kBothFences) {
        for (const Interpolation mode : kModes) {
            PlaneCall<TypeParam> call({1, 1, 1}, {1, 1, 1});
            call.source.fill([](auto...) { return 77; });
            call.factor = {1e-11, 1, 1};
            call.shift = {0.50000000005, 0, 0};
            call.mode = mode;
            const Volume<TypeParam> guarded({1, 1, 1}, {.fence = fence});
            guarded.fill([](auto...) { return 77; });
            // Puts the fenced voxel in place of the call's own source, and `guarded` has to live
            // until `run` returns.
            call.src = guarded.planes();
            ASSERT_EQ(call.run(), StatusOk) << mode;
            // The weights of two cubic modes do not add up to 1 exactly.
            EXPECT_NEAR(double(call.result(0, 0, 0)), 77, 1e-4) << mode;
        }
    }
}

TYPED_TEST(VolumeResize, StepsOfZeroRepeatOneRow) {
    using T = TypeParam;
    const Case c{"one row", {7, 5, 4}, {10, 9, 7}, {1.4, 1.9, 1.7}, {0.2, -0.3, 0}};
    Resize<T> resize(c);
    const std::vector<T> row = resize.random.template elements<T>(7);
    const Fenced<T> src(row);
    // The reference has no notion of steps, so it gets the row written out for each y and z. This
    // has to happen before `expected` is called.
    resize.source.values.clear();
    Resize<T>::forEachVoxel(c.srcSize,
                            [&](int x, int, int) { resize.source.values.push_back(row[x]); });
    const Block<T> dst(c.dstSize);
    for (const Interpolation mode : kModes) {
        resize.random.fill(dst);
        const std::vector<T> wanted = resize.expected(dst, mode);
        const Fenced<uint8_t> buffer = workBuffer(resize.bufferSize(mode));
        // With both steps 0 each row and plane has the address of the only row. Just seven voxels
        // exist, so stepping by anything else would leave the array.
        ASSERT_EQ(kResizeV<T>(src.data(), c.srcSize, 0, 0, resize.srcVoi, dst.origin(), dst.step(),
                              dst.planeStep(), resize.dstVoi, c.factor[0], c.factor[1], c.factor[2],
                              c.shift[0], c.shift[1], c.shift[2], mode, buffer.data()),
                  StatusOk);
        EXPECT_EQ(resize.valuesOf(dst), wanted) << "mode " << mode;
    }
}

TYPED_TEST(VolumeResize, ReachesTheLastRowAndPlaneOfTheDeepestSource) {
    // Steps of 0 let one row stand for INT32_MAX rows and planes. The taps beyond the last of
    // them repeat it, as they do at the end of a source of five.
    using T = TypeParam;
    constexpr int32_t kWidth = 5;
    const Fenced<T> row(Random(5).elements<T>(kWidth));
    // For a size of 5 the shift is 1 - 2 * 2 = -3, so source rows 2 to 5 map to 2 * 2 - 3 = 1 and
    // 5 * 2 - 3 = 7. The centre of row 6 then samples (6.5 + 3) / 2 - 0.5 = 4.25, beyond the last
    // row 4. For INT32_MAX the numbers differ but the image is the same. The factor 2.0 keeps the
    // product in double, where it is exact; an int would overflow.
    const auto run = [&](int32_t size, const Block<T>& dst, Interpolation mode) {
        const Cuboid srcVoi{0, size - 3, size - 3, kWidth, 3, 3}, dstVoi{0, 0, 0, 7, 8, 8};
        int32_t bytes = 0;
        kvtrResizeGetBufSize(srcVoi, dstVoi, 1, mode, &bytes);
        const Fenced<uint8_t> buffer = workBuffer(bytes);
        // Images from 1 to 7 on y and z, whose last voxels sample beyond the last source voxel.
        const double shift = 1 - 2.0 * (size - 3);
        return kResizeV<T>(row.data(), {kWidth, size, size}, 0, 0, srcVoi, dst.origin(), dst.step(),
                           dst.planeStep(), dstVoi, 1.3, 2, 2, 0.2, shift, shift, mode,
                           buffer.data());
    };
    // The two runs are compared with each other, because a source INT32_MAX deep cannot be written
    // out for the reference.
    const Block<T> deep({7, 8, 8}), shallow({7, 8, 8});
    for (const Interpolation mode : kModes) {
        // Rows and planes 0 and 7 lie outside the image, so both blocks need the same old values
        // there to compare equal.
        deep.fill([](auto...) { return 9; });
        shallow.fill([](auto...) { return 9; });
        ASSERT_EQ(run(5, shallow, mode), StatusOk) << mode;
        ASSERT_EQ(run(INT32_MAX, deep, mode), StatusOk) << mode;
        EXPECT_EQ(Resize<T>::valuesOf(deep), Resize<T>::valuesOf(shallow)) << "mode " << mode;
    }
}

TEST(VolumeResize, OffsetsBeyond32BitsReachTheirPlanes) {
    const Case c{"far apart", {6, 3, 3}, {9, 4, 4}, {1.5, 1.4, 1.5}, {0, 0.1, 0}};
    Resize<uint8_t> resize(c);
    // The last source plane starts at 2 * (2^30 + 4096) = 2147491840 and the last destination
    // plane at 3 * (2^30 - 8192) = 3221200896, both above INT32_MAX. The product of plane index
    // and step therefore has to be formed in 64 bits.
    const SparseBlock src(c.srcSize, 64, (1 << 30) + 4096), dst(c.dstSize, 64, (1 << 30) - 8192);
    // A refused reservation has to end the test here, as `fill` would write through a null base.
    ASSERT_TRUE(src.mapped() && dst.mapped());
    src.fill([&](int x, int y, int z) { return resize.source(x, y, z); });
    for (const Interpolation mode : kModes) {
        dst.fill([&](auto...) { return resize.random.element<uint8_t>(); });
        const std::vector<uint8_t> wanted = resize.expected(dst, mode);
        const Fenced<uint8_t> buffer = workBuffer(resize.bufferSize(mode));
        ASSERT_EQ(kvtrResize_8u_C1V(src.origin(), c.srcSize, src.step(), src.planeStep(),
                                    resize.srcVoi, dst.origin(), dst.step(), dst.planeStep(),
                                    resize.dstVoi, c.factor[0], c.factor[1], c.factor[2],
                                    c.shift[0], c.shift[1], c.shift[2], mode, buffer.data()),
                  StatusOk);
        EXPECT_EQ(resize.valuesOf(dst), wanted) << "mode " << mode;
    }
}

}  // namespace
}  // namespace kvtr::test
