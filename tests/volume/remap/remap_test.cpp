/*
 * Checks the volume remap against a reference that is evaluated point by point, and against the
 * image remap where the source has depth one. A Remap object owns the source, the result and three
 * coordinate maps, and keeps the arguments of the call as plain fields, so a test changes a field
 * and calls run() again. The usual path sets voi, scatters points around it, picks a mode and lets
 * expectReferenceResult() predict, run and compare. The box has to be set before the points,
 * because scatterPoints() reads it. Other tests supply their own memory layouts or list calls that
 * must be refused.
 */
#include <functional>
#include <tuple>

#include "primitives/address.h"
#include "remap2d/entry.h"
#include "support/scripted_core.h"
#include "volume/sampling/reference.h"
#include "volume/sampling/refusals.h"

namespace kvtr::test {
namespace {

// Indexes the tuple by element size: 1, 2 and 4 bytes halve to 0, 1 and 2, which selects the 8u,
// 16u and 32f function.
template <class T>
constexpr auto kRemap = std::get<sizeof(T) / 2>(std::tuple{&kvtrRemap_8u_C1PV, &kvtrRemap_16u_C1PV,
                                                           &kvtrRemap_32f_C1PV});

/// The volumes of a remap, and arguments that start out describing them.
template <class T>
struct Remap {
    // The maps share the result's size and row layout, so one mapStep fits all three. They start
    // at zero, so a test that fills only the x map samples row 0 of plane 0.
    Remap(VolumeSize from, VolumeSize to, Rows rows = {})
        : source(from, rows),
          result(to, rows),
          maps{Volume<float>(to, rows), Volume<float>(to, rows), Volume<float>(to, rows)} {
        random.fill(source);
        random.fill(result);
        for (const auto& map : maps) map.fill([](auto...) { return 0; });
    }

    Status run() const {
        return kRemap<T>(src, srcSize, srcStep, voi, xMap, yMap, zMap, mapStep, dst, dstStep,
                         dstSize, mode);
    }

    /// Points in the box, half of them on multiples of a half; one coordinate in `rarity` is not.
    void scatterPoints(int32_t rarity) {
        const Reference<T> box(source, voi);
        for (int axis = 0; axis < 3; ++axis) {
            const auto low = float(box.low(axis)), high = float(box.high(axis));
            // The first two are the floats next to the bounds, where a comparison that is off by
            // one step would show.
            const float outside[] = {std::nextafter(low, -1.0f),
                                     std::nextafter(high, 1e9f),
                                     kNaN,
                                     kInfinity,
                                     -kInfinity,
                                     3e9f};
            maps[axis].fill([&](auto...) {
                // The draw is per coordinate, not per point: at rarity 3 a point has all three
                // coordinates inside with probability 8/27.
                if (random.integer(1, rarity) == 1) return outside[random.integer(0, 5)];
                const auto inside = float(random.real(low, high));
                // Doubling, rounding and halving turns 3.3 into 6.6, then 7, then 3.5. Continuous
                // draws alone would hardly ever hit such positions.
                return random.integer(0, 1) ? inside : std::round(2 * inside) / 2;
            });
        }
    }

    void expectReferenceResult() {
        const Reference<T> reference(source, voi);
        random.fill(result);
        std::vector<T> expected;
        result.forEach([&](auto... at) {
            const Point p{maps[0](at...), maps[1](at...), maps[2](at...)};
            // Where the reference gives no value, the voxel's random old value is expected, so a
            // stray write shows up as a difference. The prediction must therefore come before the
            // run, which overwrites those values.
            expected.push_back(reference.sample(p, mode).value_or(result(at...)));
        });
        ASSERT_EQ(run(), StatusOk);
        EXPECT_EQ(result.values(), expected) << "mode " << mode;
    }

    // The order of the members matters: the constructor fills volumes from random, and the
    // pointers and steps further down are initialised from volumes that must already exist.
    Random random{1};
    Volume<T> source, result;
    Volume<float> maps[3];

    const T* const* src = source.planes();
    T* const* dst = result.planes();
    const float *const *xMap = maps[0].planes(), *const *yMap = maps[1].planes(),
                       *const *zMap = maps[2].planes();
    VolumeSize srcSize = source.size(), dstSize = result.size();
    int32_t srcStep = source.step(), dstStep = result.step(), mapStep = maps[0].step();
    Cuboid voi = source.whole();
    Interpolation mode = InterpLinear;
};

template <class T>
class VolumeRemap : public testing::Test {};
TYPED_TEST_SUITE(VolumeRemap, VoxelTypes);

TYPED_TEST(VolumeRemap, AgreesWithTheReference) {
    for (const SourceCase& c : kSourceCases) {
        SCOPED_TRACE(c.name);
        Remap<TypeParam> remap(c.size, {301, 2, 2}, c.rows);
        remap.voi = c.voi;
        // At 2000 a row of 301 points draws 903 coordinates, so about two rows in three lie wholly
        // inside; at 3 the rows are broken up by points outside.
        for (const int32_t rarity : {3, 40, 2000}) {
            remap.scatterPoints(rarity);
            for (const Interpolation mode : kVolumeModes) {
                remap.mode = mode;
                remap.expectReferenceResult();
            }
        }
    }
    EXPECT_EQ(core.allocations, 0);
}

TYPED_TEST(VolumeRemap, EveryTeamAndBuildGivesTheSameResult) {
    Remap<TypeParam> remap({9, 8, 7}, {17, 16, 18});
    remap.scatterPoints(40);
    remap.mode = InterpMitchell;
    for (const CpuVariant build : kBothBuilds) {
        chooseBuild(build);
        // The result has 18 planes, 16 rows and 17 columns, so 19 threads are more than there are
        // of any of them.
        for (const int32_t threads : {2, 4, 19}) {
            core.threadBudget = threads;
            remap.expectReferenceResult();
        }
    }
}

TYPED_TEST(VolumeRemap, DepthOneGivesTheImageRemapInPlaneZeroOnly) {
    using T = TypeParam;
    Remap<T> remap({13, 11, 1}, {19, 5, 2}, {.padding = 1});
    // The z range starts at 7, far past the single source plane, and the call must still succeed:
    // with depth one, z does not limit the box.
    remap.voi = {1, 2, 7, 10, 50, 3};
    remap.scatterPoints(40);
    // An array without a single plane pointer. It is not null, which would be refused, but it has
    // no entry that the remap could read.
    const Fenced<const float*> noPlanes(0);
    remap.zMap = noPlanes.data();
    for (const CpuVariant build : kBothBuilds) {
        chooseBuild(build);
        const auto remapImage = build == CpuVariant::Ssse3 ? ownRemap2D<T, CpuVariant::Ssse3>
                                                           : ownRemap2D<T, CpuVariant::LowPower>;
        for (const Interpolation mode : kImageModes) {
            const Volume<T> expected(remap.dstSize);
            // Both volumes start from the same random values and the image remap writes only plane
            // 0 of expected, so the comparison also demands that plane 1 stays as it was.
            remap.random.fill(remap.result);
            expected.fill(std::cref(remap.result));
            ASSERT_EQ(remapImage({remap.src[0],
                                  {13, 11},
                                  remap.srcStep,
                                  {1, 2, 10, 50},
                                  remap.xMap[0],
                                  remap.mapStep,
                                  remap.yMap[0],
                                  remap.mapStep,
                                  expected.planes()[0],
                                  expected.step(),
                                  {19, 5},
                                  mode}),
                      StatusOk);
            remap.mode = mode;
            ASSERT_EQ(remap.run(), StatusOk);
            EXPECT_EQ(remap.result.values(), expected.values()) << "mode " << mode;
        }
    }
}

TEST(VolumeRemap, OnlyTheSourceStepIsRoundedToElements) {
    constexpr int32_t kWidth = 7, kOddStep = 4 * kWidth + 1;
    Remap<float> remap({5, 5, 5}, {kWidth, 2, 1});
    remap.scatterPoints(40);
    std::vector<Fenced<uint8_t>> skewed;
    float* planes[4];
    for (const Volume<float>* volume :
         {&remap.maps[0], &remap.maps[1], &remap.maps[2], &remap.result}) {
        // Two rows need 29 + 28 = 57 bytes, as nothing follows the second one.
        uint8_t* bytes = skewed.emplace_back(kOddStep + 4 * kWidth, Fence{.atStart = true}).data();
        // The result's old values are copied along with the maps, because voxels that neither run
        // writes must agree afterwards.
        volume->forEach([&](int x, int y, int) {
            storeUnaligned(bytes + y * kOddStep + 4 * x, (*volume)(x, y, 0));
        });
        planes[skewed.size() - 1] = reinterpret_cast<float*>(bytes);
    }
    for (const Interpolation mode : kVolumeModes) {
        remap.mode = mode;
        ASSERT_EQ(remap.run(), StatusOk);
        // Three extra bytes in the source step are less than one float and must change nothing,
        // while the odd step of maps and result has to be followed to the byte.
        ASSERT_EQ(kvtrRemap_32f_C1PV(remap.src, remap.srcSize, remap.srcStep + 3, remap.voi,
                                     &planes[0], &planes[1], &planes[2], kOddStep, &planes[3],
                                     kOddStep, remap.dstSize, mode),
                  StatusOk);
        remap.result.forEach([&](int x, int y, int) {
            EXPECT_EQ(loadUnaligned<float>(&skewed[3][y * kOddStep + 4 * x]),
                      remap.result(x, y, 0));
        });
    }
}

TEST(VolumeRemap, DepthOneTakesEveryStepInBytes) {
    // Rows of 9 floats 39 bytes apart: row 8 starts at byte 312, and the source ends at byte 348.
    // Each result is held against the same remap of rows without gaps.
    Remap<float> packed({9, 9, 1}, {3, 2, 1});
    const auto value = [](int x, int y, auto...) { return 10 * y + x; };
    const float points[][2] = {{4, 8}, {8, 8}, {0, 8}, {8, 0}, {3.5f, 5.25f}, {0, 0}};
    packed.source.fill(value);
    // The six points fill the 3 x 2 result row by row: voxel (1, 1) takes points[4], which is
    // (3.5, 5.25).
    packed.maps[0].fill([&](int x, int y, int) { return points[3 * y + x][0]; });
    packed.maps[1].fill([&](int x, int y, int) { return points[3 * y + x][1]; });

    const ByteStepImage<float> source({9, 9}, 39), xMap({3, 2}, 13), yMap({3, 2}, 13),
        result({3, 2}, 15);
    source.fill(value);
    xMap.fill([&](int x, int y) { return packed.maps[0](x, y, 0); });
    yMap.fill([&](int x, int y) { return packed.maps[1](x, y, 0); });
    const float* const src[] = {source.origin()};
    const float* const xs[] = {xMap.origin()};
    const float* const ys[] = {yMap.origin()};
    float* const dst[] = {result.origin()};
    for (const Interpolation mode : kImageModes) {
        packed.mode = mode;
        packed.random.fill(packed.result);
        result.fill([&](int x, int y) { return packed.result(x, y, 0); });
        ASSERT_EQ(packed.run(), StatusOk);
        ASSERT_EQ(kvtrRemap_32f_C1PV(src, {9, 9, 1}, 39, {0, 0, 0, 9, 9, 1}, xs, ys, xs, 13, dst,
                                     15, {3, 2, 1}, mode),
                  StatusOk);
        EXPECT_EQ(result.values(), packed.result.values()) << "mode " << mode;
    }
    // Voxel (0, 0) samples (4, 8), whose value is 10 * 8 + 4 = 84. A step cut to 36 bytes would
    // look for row 8 at byte 288.
    EXPECT_EQ(result.get(0, 0), 84);
}

TEST(VolumeRemap, BoundsThatAreNoFloatsHoldExactly) {
    // As floats, the box's bounds would round outward to 2^24 and 2^24 + 4.
    constexpr int32_t kBase = 1 << 24;
    const Fenced<uint8_t> row(kBase + 4);
    // Voxels on both sides of the lower bound hold 50, so a point wrongly taken as inside reads 50
    // instead of keeping its 9.
    std::fill(row.end() - 8, row.end(), 50);
    const uint8_t* const planes[] = {row.data(), row.data(), row.data(), row.data()};

    Remap<uint8_t> remap({1, 1, 1}, {6, 1, 1});
    remap.src = planes;
    remap.srcSize = {kBase + 4, 4, 4};
    // With a step of 0 and four equal plane pointers, a single row serves as all 16 rows of the
    // volume.
    remap.srcStep = 0;
    remap.voi = {kBase + 1, 0, 0, 3, 4, 4};
    // The map holds kBase, kBase + 2 and kBase + 4, all exact floats: one below the box, one in
    // it, one above. Rounded bounds would let all three through.
    remap.maps[0].fill([](int x, int, int) { return kBase + 2 * (x % 3); });
    for (const Interpolation mode : kVolumeModes) {
        remap.mode = mode;
        remap.result.fill([](auto...) { return 9; });
        ASSERT_EQ(remap.run(), StatusOk);
        EXPECT_EQ(remap.result.values(), (std::vector<uint8_t>{9, 50, 9, 9, 50, 9}));
    }
}

using Call = Remap<uint16_t>;

TEST(VolumeRemap, RefusesInOrder) {
    expectRefusalsInOrder<Call>(
        [] {
            return Call({4, 5, 6}, {3, 3, 3});
        },
        {
            {StatusNullPointer, [](Call& c) { c.src = nullptr; }},
            {StatusNullPointer, [](Call& c) { c.dst = nullptr; }},
            {StatusNullPointer, [](Call& c) { c.xMap = nullptr; }},
            {StatusNullPointer, [](Call& c) { c.yMap = nullptr; }},
            {StatusNullPointer, [](Call& c) { c.zMap = nullptr; }},
            {StatusBadSize, [](Call& c) { c.srcSize.depth = 0; }},
            {StatusBadSize, [](Call& c) { c.voi.y = -1; }},
            {StatusBadSize, [](Call& c) { c.dstSize.height = 0; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = 3; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpLanczos; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpLinear | InterpSmoothEdge; }},
            {StatusNoVolumeIntersection, [](Call& c) { c.voi.z = 6; }},
        });
}

TEST(VolumeRemap, DepthOneRefusesInOrder) {
    // Static, so that a lambda can name it without a capture. The array itself is not null, only
    // its plane pointer is.
    static const float* const kNullPlane[] = {nullptr};
    // With one source plane, B-spline and Mitchell are refused too, but listed after the null
    // plane pointer, whereas Lanczos comes before it.
    expectRefusalsInOrder<Call>(
        [] {
            return Call({4, 5, 1}, {3, 3, 3});
        },
        {
            {StatusNullPointer, [](Call& c) { c.zMap = nullptr; }},
            {StatusBadSize, [](Call& c) { c.voi.depth = 0; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpLanczos; }},
            {StatusNullPointer, [](Call& c) { c.yMap = kNullPlane; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpBSpline; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpMitchell; }},
            {StatusBadStep, [](Call& c) { c.mapStep = 0; }},
            {StatusNoRectIntersection, [](Call& c) { c.voi.x = 4; }},
        });
}

}  // namespace
}  // namespace kvtr::test
