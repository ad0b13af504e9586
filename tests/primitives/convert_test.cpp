/*
 * Holds the scalar and vector forms of the same conversions to one table of expected results, so
 * that code can switch between them without a change in its output. Operations on NaN are compared
 * in the same way. A typed test then covers integer rows for three element types, storing lanes
 * that are out of range and loading them back clamped.
 */
#include "primitives/convert.h"

#include <gtest/gtest.h>

#include "support/fenced.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

TEST(Convert, ScalarsAndLanesRoundAlike) {
    // Ties round to the even neighbour, so 2.5 gives 2 and -1.5 gives -2. NaN and values beyond
    // int32_t give INT32_MIN, as the x86 conversions do.
    const struct {
        float value;
        int32_t truncated, rounded;
    } cases[] = {
        {0.5f, 0, 0},
        {1.5f, 1, 2},
        {2.5f, 2, 2},
        {-1.5f, -1, -2},
        {-0.75f, 0, -1},
        {3e9f, INT32_MIN, INT32_MIN},
        {-kInfinity, INT32_MIN, INT32_MIN},
        {kNaN, INT32_MIN, INT32_MIN},
    };
    for (const auto& [value, truncated, rounded] : cases) {
        // Hidden from the optimiser, so that the processor converts and not the compiler.
        const volatile float hidden = value;
        const Float4 lanes(0, 0, 0, hidden);
        EXPECT_EQ(truncateToInt(hidden), truncated);
        EXPECT_EQ(truncateToInt(double{hidden}), truncated);
        EXPECT_EQ(truncateToInt(lanes).lanes()[3], truncated);
        EXPECT_EQ(truncateToInt(Double4(lanes)).lanes()[3], truncated);
        EXPECT_EQ(roundToInt(hidden), rounded);
        EXPECT_EQ(roundToInt(double{hidden}), rounded);
        EXPECT_EQ(roundToInt(lanes).lanes()[3], rounded);
        EXPECT_EQ(roundToInt(Double4(lanes)).lanes()[3], rounded);
    }
}

// A comparison with NaN is false, which makes the choice fall on the second operand. Swapping the
// operands would let the NaN through.
TEST(Convert, MinAndMaxGiveTheSecondOperandForNaN) {
    const volatile float hidden = kNaN;
    const float nan = hidden;
    EXPECT_EQ(min(nan, 1.0f), 1);
    EXPECT_EQ(max(nan, 1.0f), 1);
    EXPECT_EQ(min(Float4(nan), 1.0f).lanes()[0], 1);
    EXPECT_EQ(max(Float4(nan), 1.0f).lanes()[0], 1);
}

template <class T>
class ElementLanes : public testing::Test {};
using IntegerElements = testing::Types<uint8_t, uint16_t, int16_t>;
TYPED_TEST_SUITE(ElementLanes, IntegerElements, );

TYPED_TEST(ElementLanes, StoresSaturateAndLoadsGiveThemBack) {
    const int32_t low = std::numeric_limits<TypeParam>::min();
    const int32_t high = std::numeric_limits<TypeParam>::max();
    const Fenced<TypeParam> row(4);

    // For uint8_t the lanes are INT32_MIN, -1, 256 and INT32_MAX, which are stored as 0, 0, 255
    // and 255.
    storeSaturated(row.data(), {INT32_MIN, low - 1, high + 1, INT32_MAX});
    EXPECT_EQ(loadInt4(row.data()).lanes(), (std::array{low, low, high, high}));
    // 130 fits each of the types but would come back as -126 if a uint8_t were widened as a signed
    // byte.
    storeSaturated(row.data(), {low + 1, 0, 130, high - 1});
    EXPECT_EQ(loadInt4(row.data()).lanes(), (std::array{low + 1, 0, 130, high - 1}));

    EXPECT_EQ(roundHalfEven<TypeParam>(1e6f), high);
    EXPECT_EQ(roundHalfEven<TypeParam>(-1e6f), low);
}

}  // namespace
}  // namespace kvtr::test
