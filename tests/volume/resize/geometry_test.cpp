/*
 * Pins the arithmetic around the volume resize: which destination cuboid a source range maps to,
 * how large a work buffer is, which calls are refused and with what status, and the exact cubic
 * weights. The tests are tables of inputs and expected outcomes, run through one loop each. Output
 * variables are preset to a marker value, so a refused call that still writes is noticed. Rows
 * with several faults show which check wins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/scripted_core.h"
#include "support/values.h"
#include "volume/resize/cubic_weights.h"
#include "volume/resize/volumes.h"
#include "volume/sampling/refusals.h"

namespace kvtr::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN64 = std::numeric_limits<double>::quiet_NaN();

TEST(ResizeCuboid, IsTheImageOfTheSourceRangeFromZeroOn) {
    // A voxel i belongs to the result when its centre i + 0.5 lies in the image of the source
    // range. In the first case the range 2 to 7 maps to 3.25 to 10.75, which holds the centres 3.5
    // to 10.5, hence first 3 and size 8.
    const struct {
        Cuboid srcVoi;
        double factor, shift;
        int32_t first, size;
    } cases[] = {
        {{2, 0, 0, 5, 1, 1}, 1.5, 0.25, 3, 8},
        // Centres that lie exactly on the ends of the image are included.
        {{1, 0, 0, 1, 1, 1}, 0.5, 0, 0, 1},
        {{0, 0, 0, 3, 1, 1}, 0.5, 0, 0, 2},
        {{0, 0, 0, 10, 1, 1}, 1.0 / 3, 0, 0, 3},
        {{0, 0, 0, 4, 1, 1}, 1, -2.5, 0, 2},
        {{0, 0, 0, INT32_MAX, 1, 1}, 0.5, 0, 0, 1 << 30},
    };
    for (const auto& [srcVoi, factor, shift, first, size] : cases) {
        Cuboid cuboid{};
        // Only x follows the table; y keeps factor 1 without a shift, and z has factor 2 and shift
        // 0.5.
        ASSERT_EQ(kvtrGetResizeCuboid(srcVoi, &cuboid, factor, 1, 2, shift, 0, 0.5, InterpCubic),
                  StatusOk);
        EXPECT_EQ(cuboid.x, first) << factor << " " << shift;
        EXPECT_EQ(cuboid.width, size) << factor << " " << shift;
        EXPECT_EQ(cuboid.y, 0);
        EXPECT_EQ(cuboid.height, 1);
        EXPECT_EQ(cuboid.z, 0);  // [0.5, 2.5]
        EXPECT_EQ(cuboid.depth, 3);
    }
}

TEST(ResizeCuboid, RefusesInOrderAndWritesNothing) {
    const Cuboid voi{0, 0, 0, 4, 4, 4}, kUntouched{9, 9, 9, 9, 9, 9};
    // Fields left out of a row fall back to valid defaults, so such a row has just the fault it
    // names.
    const struct {
        Status status;
        Cuboid srcVoi = {0, 0, 0, 4, 4, 4};
        double factor = 1, shift = 0;
        Interpolation mode = InterpLinear;
    } cases[] = {
        {StatusBadSize, {0, 0, -1, 4, 4, 4}, 0, kNaN64, 3},
        {StatusBadFactor, voi, 0, kNaN64, 3},
        {StatusBadFactor, voi, kNaN64},
        {StatusBadFactor, voi, kInf},
        {StatusBadFactor, voi, 1e-10 / INT32_MAX / 2},
        {StatusBadFactor, voi, 1, kInf, 3},
        {StatusBadFactor, voi, 1e9, 0, 3},
        {StatusBadFactor, voi, 1, -3e9, 3},
        {StatusBadInterpolation, voi, 1, 0, 3},
        {StatusBadInterpolation, voi, 1, 0, InterpLanczos},
        {StatusEmptyResult, voi, 1, -10},
        {StatusEmptyResult, voi, 1e-9, 0.6},
    };
    for (const auto& [status, srcVoi, factor, shift, mode] : cases) {
        Cuboid cuboid = kUntouched;
        // The table drives the y axis. Factor 1e9 sends 4 rows to 4e9, past INT32_MAX. Shift -10
        // gives the image -10 to -6, below the first centre at 0.5, and factor 1e-9 with shift 0.6
        // falls between the centres 0.5 and 1.5.
        EXPECT_EQ(kvtrGetResizeCuboid(srcVoi, &cuboid, 1, factor, 1, 0, shift, 0, mode), status)
            << factor << " " << shift;
        EXPECT_EQ(cuboid.x, kUntouched.x);
    }
    // The null output wins over the zero factors, which would be refused as well.
    EXPECT_EQ(kvtrGetResizeCuboid({}, nullptr, 0, 0, 0, 0, 0, 0, 0), StatusNullPointer);
}

TEST(ResizeBufSize, IsOneSharePerThreadForAnyFactor) {
    constexpr int32_t kUntouched = -1;
    // The accepted nearest-neighbour rows fit one sum per thread: 4 bytes per coordinate, rounded
    // up to 64 on each axis, plus 64. Sides of 17, 3 and 40 give 128 + 64 + 192 + 64 = 448.
    const struct {
        Cuboid dstVoi;
        Interpolation mode;
        int32_t channels;
        Status status;
        int32_t bytes = kUntouched;
    } cases[] = {
        {{0, 0, 0, 1, 1, 1}, InterpNearest, 1, StatusOk, 2 * 256},
        {{5, 6, 7, 17, 3, 40}, InterpNearest, 1, StatusOk, 2 * 448},
        // Enough for any magnification of any source into 64 x 64 x 64.
        {{0, 0, 0, 64, 64, 64}, InterpLinear, 1, StatusOk, 2 * 39488},
        {{0, 0, 0, 64, 64, 64}, InterpCatmullRom, 1, StatusOk, 2 * 140608},
        {{0, 0, 0, 1, 1, 1}, InterpMitchell, 1, StatusOk, 2 * 7936},
        {{0, 0, 0, 1, 1, 1}, InterpLinear, 3, StatusBadChannels},
        {{0, 0, 0, 1, 1, 0}, InterpLinear, 3, StatusBadSize},
        {{0, 0, 0, 1, 1, 1}, 8, 1, StatusBadInterpolation},
        {{0, 0, 0, 1 << 27, 1, 1}, InterpNearest, 1, StatusOk, 2 * ((1 << 29) + 192)},
        {{0, 0, 0, 1 << 28, 1, 1}, InterpNearest, 1, StatusBadSize},
        {{0, 0, 0, INT32_MAX, INT32_MAX, INT32_MAX}, InterpCubic, 1, StatusBadSize},
    };
    // Two threads double the share, which sets the limit: 2^27 columns need 2^30 + 384 bytes, but
    // 2^28 would need 2^31 + 384, more than an int32_t can report.
    core.threadBudget = 2;
    for (const auto& [dstVoi, mode, channels, status, bytes] : cases) {
        int32_t reported = kUntouched;
        EXPECT_EQ(kvtrResizeGetBufSize({1, 2, 3, 4, 5, 6}, dstVoi, channels, mode, &reported),
                  status);
        // Rows with a refusal leave bytes at its default of -1, so this also checks that nothing
        // was written.
        EXPECT_EQ(reported, bytes) << dstVoi.width << " mode " << mode;
    }
    int32_t reported = kUntouched;
    EXPECT_EQ(kvtrResizeGetBufSize({0, 0, 0, 0, 1, 1}, {}, 3, 0, &reported), StatusBadSize);
    EXPECT_EQ(kvtrResizeGetBufSize({}, {}, 3, 0, nullptr), StatusNullPointer);
    EXPECT_EQ(reported, kUntouched);
}

using Call = Resize16u;

TEST(VolumeResize, RefusesInOrder) {
    // The indices of factor and shift are axes in the order x, y, z. A srcVoi.x of 6 is the first
    // column past a source 6 wide.
    expectRefusalsInOrder<Call>(
        [] {
            return Call({6, 5, 4}, {8, 8, 8});
        },
        {
            {StatusNullPointer, [](Call& c) { c.src = nullptr; }},
            {StatusNullPointer, [](Call& c) { c.dst = nullptr; }},
            {StatusNullPointer, [](Call& c) { c.buffer = nullptr; }},
            {StatusBadSize, [](Call& c) { c.srcVolume.height = 0; }},
            {StatusBadSize, [](Call& c) { c.srcVoi.width = -1; }},
            {StatusBadSize, [](Call& c) { c.dstVoi.z = -1; }},
            {StatusBadFactor, [](Call& c) { c.factor[2] = 0; }},
            {StatusBadFactor, [](Call& c) { c.factor[1] = kNaN64; }},
            {StatusBadFactor, [](Call& c) { c.shift[0] = -kInf; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = 3; }},
            {StatusBadInterpolation, [](Call& c) { c.mode = InterpLinear | InterpSmoothEdge; }},
            {StatusNoVolumeIntersection, [](Call& c) { c.srcVoi.x = 6; }},
            // Only the clipped volume of interest counts, at 1e9 only its 6 columns.
            {StatusBadFactor, [](Call& c) { c.factor[0] = 1e9; }},
            {StatusEmptyResult, [](Call& c) { c.dstVoi.y = 30; }},
        });
}

TEST(VolumeResize, ClipsBeforeItMapsTheVolumeOfInterest) {
    Call call({6, 5, 4}, {8, 8, 8});
    // Unclipped, this range times 1e3 would end near 2.1e12, out of reach of an int32_t. Clipped
    // to the source it ends at 6000, 5000 and 4000.
    call.srcVoi = {0, 0, 0, INT32_MAX, INT32_MAX, INT32_MAX};
    call.factor = {1e3, 1e3, 1e3};
    EXPECT_EQ(call.run(), StatusOk);
}

TEST(CubicWeights, PinTheKernelsAtWholeAndHalfFractions) {
    // What double arithmetic leaves of the InterpCubic kernel at distance 1, where the exact value
    // is 0: thirds and sixths are rounded, and their sum misses by 2^-53.
    const float kHalfULP = 0x1p-53f;
    const struct {
        Interpolation mode;
        float t;
        std::array<float, 4> weights;
    } cases[] = {
        {InterpCatmullRom, 0, {0, 1, 0, 0}},
        {InterpCubic, 0, {kHalfULP, 1, kHalfULP, 0}},
        {InterpBSpline, 0, {float(1.0 / 6), float(2.0 / 3), float(1.0 / 6), 0}},
        {InterpMitchell, 0, {float(1.0 / 12), float(5.0 / 6), float(1.0 / 12), 0}},
        {InterpCubic, 0.5f, {-0.0625f, 0.5625f, 0.5625f, -0.0625f}},
        {InterpCatmullRom, 0.5f, {-0.0625f, 0.5625f, 0.5625f, -0.0625f}},
        {InterpBSpline,
         0.5f,
         {float(1.0 / 48), float(23.0 / 48), float(23.0 / 48), float(1.0 / 48)}},
        {InterpMitchell,
         0.5f,
         {float(-13.0 / 480), float(253.0 / 480), float(253.0 / 480), float(-13.0 / 480)}},
        // One moves the taps by one; anything at most 2^-24 is taken as 0.
        {InterpCatmullRom, 1, {0, 0, 1, 0}},
        {InterpMitchell, 1, {0, float(1.0 / 12), float(5.0 / 6), float(1.0 / 12)}},
        {InterpCubic, 0x1p-24f, {kHalfULP, 1, kHalfULP, 0}},
        {InterpBSpline, kNaN, {1, 1, 1, 1}},
    };
    for (const auto& [mode, t, weights] : cases) {
        std::array<float, 4> built;
        // One fraction goes in and four weights come out. They are compared bit for bit in effect,
        // so regrouping the kernel's terms can fail this test.
        cubicWeightBuilder(mode)(&t, 1, built.data());
        EXPECT_EQ(built, weights) << "mode " << mode << " at " << t;
    }
}

}  // namespace
}  // namespace kvtr::test
