// Hand-worked values. The tests of the warp and the remap compare whole volumes with a reference.

#include "volume/sampling/sampler.h"

#include <gtest/gtest.h>

#include "support/images.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

/// The value at `x` of a volume whose every row is `row`, where y and z need no clamping.
template <class T, class Real = float>
T sampleRow(const std::vector<T>& row, std::type_identity_t<Real> x, Interpolation mode,
            int32_t x0 = 0) {
    const Volume<T> volume({int32_t(row.size()), 4, 4});
    volume.fill([&](int32_t column, int32_t, int32_t) { return row[column]; });
    const SourceVolume<T> source(volume.planes(), volume.size(), volume.step(),
                                 {x0, 0, 0, 99, 4, 4});
    const Real one = 1;
    T result;
    chooseSampler<T, Real>(mode, volume.size())(source, {&x, &one, &one, 1}, &result);
    return result;
}

template <class T>
class IntegerSampler : public testing::Test {};
using IntegerTypes = testing::Types<uint8_t, uint16_t>;
TYPED_TEST_SUITE(IntegerSampler, IntegerTypes);

TYPED_TEST(IntegerSampler, NearestAndLinearRoundHalvesToEven) {
    const std::vector<TypeParam> ramp{0, 1, 2, 3, 4};
    // Rounding halves up would give 1, 3 and 4, and rounding them down 0, 2 and 3, so the three
    // points together leave only rounding to even.
    for (const Interpolation mode : {InterpNearest, InterpLinear}) {
        EXPECT_EQ(sampleRow(ramp, 0.5f, mode), 0);
        EXPECT_EQ(sampleRow(ramp, 2.5f, mode), 2);
        EXPECT_EQ(sampleRow(ramp, 3.5f, mode), 4);
    }
}

TYPED_TEST(IntegerSampler, CubicRoundsHalvesToEvenUnlessATapIsClamped) {
    const std::vector<TypeParam> row{0, 1, 1, 0, 1, 0};
    EXPECT_EQ(sampleRow(row, 3.5f, InterpCubic), 0);  // (-1 + 0 + 9 - 0) / 16
    EXPECT_EQ(sampleRow(row, 0.5f, InterpCubic), 1);  // (-0 + 0 + 9 - 1) / 16
}

// At 1.5 the four taps lie inside the row and sum to 18/16 or -2/16 of the maximum. At 4.5 the
// last one is clamped to column 5, which gives 17/16 or -1/16.
TYPED_TEST(IntegerSampler, CubicOvershootSaturatesOnBothPaths) {
    constexpr TypeParam kMax = std::numeric_limits<TypeParam>::max();
    for (const float x : {1.5f, 4.5f}) {
        EXPECT_EQ(sampleRow<TypeParam>({0, kMax, kMax, 0, kMax, kMax}, x, InterpCatmullRom), kMax);
        EXPECT_EQ(sampleRow<TypeParam>({kMax, 0, 0, kMax, 0, 0}, x, InterpCatmullRom), 0);
    }
}

// The box starts at column 2, but the first tap is column 1, which holds 16: -16 / 16 = -1. Taps
// kept inside the box would give 0.
TEST(Sampler, CubicReadsBeforeTheBox) {
    EXPECT_EQ(sampleRow<float>({0, 16, 0, 0, 0, 0}, 2.5f, InterpCubic, 2), -1);
}

// As a float, 2.5 + 1e-12 is 2.5 and would round to the even voxel 2. Likewise 2 - 1e-12 would
// become 2 and bring in the NaN at 3, where doubles pair voxels 1 and 2.
TEST(Sampler, DoublesChooseTheirVoxelBeforeTheyAreNarrowed) {
    EXPECT_EQ((sampleRow<float, double>({0, 1, 2, 3}, 2.5 + 1e-12, InterpNearest)), 3);
    EXPECT_EQ((sampleRow<float, double>({0, 1, 2, kNaN}, 2 - 1e-12, InterpLinear)), 2);
}

TEST(Sampler, NearestCopiesASignallingNaN) {
    const auto odd = std::bit_cast<float>(0x7FA00001);
    EXPECT_EQ(bitsOf(sampleRow<float>({0, odd}, 1, InterpNearest)), bitsOf(odd));
}

// Zero times NaN is NaN. At the last column, 2, the pair is still 1 and 2, so the NaN takes part
// with weight 0.
TEST(Sampler, LinearPassesOnNaNFromATapWithoutWeight) {
    EXPECT_TRUE(std::isnan(sampleRow<float>({1, kNaN, 1}, 0, InterpLinear)));
    EXPECT_TRUE(std::isnan(sampleRow<float>({1, kNaN, 1}, 2, InterpLinear)));
}

}  // namespace
}  // namespace kvtr::test
