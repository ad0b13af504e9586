/*
 * Calls the float array routines and holds their results to exact values, which small integers,
 * powers of two and bit patterns make possible. One table of calls tests the refusals, sorting
 * included. The arithmetic test chains the routines, so each step works on what the one before
 * left in b. The last two tests pin down details that a rewrite could change unnoticed: special
 * factors and the order of summation.
 */
#include "primitives/arrays.h"

#include <gtest/gtest.h>

#include <functional>

#include "primitives/sort.h"
#include "support/fenced.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

TEST(Arrays, RefuseInOrderAndWriteNothing) {
    float other = 3;
    const std::function<Status(float*, int32_t)> calls[] = {
        [&](float* p, int32_t n) { return ownArrayZero(p, n); },
        [&](float* p, int32_t n) { return ownArrayCopy_32f(p, &other, n); },
        [&](float* p, int32_t n) { return ownArrayCopy_32f(&other, p, n); },
        [&](float* p, int32_t n) { return ownArrayMulC_32f(p, 0, &other, n); },
        [&](float* p, int32_t n) { return ownArrayMulC_32f(&other, 2, p, n); },
        [&](float* p, int32_t n) { return ownArrayMulC_32f_I(1, p, n); },
        [&](float* p, int32_t n) { return ownArrayAdd_32f_I(p, &other, n); },
        [&](float* p, int32_t n) { return ownArrayAdd_32f_I(&other, p, n); },
        [&](float* p, int32_t n) { return ownArrayDot_32f(p, &other, n, &other); },
        [&](float* p, int32_t n) { return ownArrayDot_32f(&other, p, n, &other); },
        [&](float* p, int32_t n) { return ownArrayDot_32f(&other, &other, n, p); },
        [&](float* p, int32_t n) { return ownArraySortAscend_32f(p, n); },
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(&call - calls);
        float value = 7;
        // Null with a length of 0 breaks two rules at once, and the pointer must be reported
        // first.
        EXPECT_EQ(call(nullptr, 0), StatusNullPointer);
        EXPECT_EQ(call(&value, 0), StatusBadSize);
        EXPECT_EQ(call(&value, -1), StatusBadSize);
        EXPECT_EQ(value, 7);
        EXPECT_EQ(other, 3);
    }
}

TEST(Arrays, ArithmeticCoversEveryLength) {
    Random random(1);
    for (int32_t n = 1; n <= 50; ++n) {
        // Small integers, so that every order of summation is exact.
        const Fenced<float> a(n), b(n, {.gap = 4});
        for (float& value : a) value = float(random.integer(-50, 50));

        ASSERT_EQ(ownArrayMulC_32f(a.data(), 3, b.data(), n), StatusOk);
        ASSERT_EQ(ownArrayMulC_32f_I(-2, b.data(), n), StatusOk);
        ASSERT_EQ(ownArrayAdd_32f_I(a.data(), b.data(), n), StatusOk);
        // The sum stays within 50 * 5 * 50 * 50 = 625,000, well below 2^24, so a float holds every
        // partial sum exactly.
        float dot = kNaN, expected = 0;
        ASSERT_EQ(ownArrayDot_32f(a.data(), b.data(), n, &dot), StatusOk);
        for (int32_t i = 0; i < n; ++i) {
            // For a = 7, b goes from 21 to -42 and then to -35, which is -5 * 7.
            ASSERT_EQ(b[i], -5 * a[i]);
            expected += a[i] * b[i];
        }
        ASSERT_EQ(dot, expected);
    }
}

TEST(Arrays, FactorsOfOneAndZeroDoNoArithmetic) {
    // Arithmetic on a signalling NaN would set its quiet bit and give 0x7FC00001, so unchanged
    // bits prove a plain copy.
    const uint32_t signallingNaN = 0x7F800001;
    float value = std::bit_cast<float>(signallingNaN), copy = 0;
    ownArrayMulC_32f_I(1, &value, 1);
    ownArrayMulC_32f(&value, 1, &copy, 1);
    EXPECT_EQ(bitsOf(copy), signallingNaN);

    // NaN times zero would be NaN. A result of +0, even for the factor -0, shows that zeros are
    // stored without multiplying.
    ownArrayMulC_32f(&value, -0.0f, &copy, 1);
    ownArrayMulC_32f_I(-0.0f, &value, 1);
    EXPECT_EQ(bitsOf(copy), 0u);
    EXPECT_EQ(bitsOf(value), 0u);
}

// A 1 survives beside 2^30 and -2^30 only if those two meet before it joins either.
TEST(Arrays, DotProductKeepsItsOrderOfSummation) {
    const struct {
        int32_t n, plus, minus, one;
        float dot;
    } cases[] = {
        {4, 0, 2, 1, 1},   {4, 0, 1, 2, 0},   {3, 1, 2, 0, 1},   // the odd one out goes second
        {32, 0, 16, 4, 1}, {16, 0, 4, 8, 1},  {16, 0, 8, 4, 0},  // blocks, then vectors in pairs
        {16, 1, 3, 0, 1},  {16, 0, 1, 2, 0},                     // lanes 1 and 3, 0 and 2
        {19, 0, 18, 2, 1}, {19, 1, 17, 3, 1},                    // the tail goes to sums 0 and 1
    };
    // A float near 2^30 cannot hold a further 1. With n = 4, elements 0 and 2 meet first: if they
    // are the two large values they cancel and the 1 remains, but if element 2 is the 1 it is lost
    // and the sum is 0.
    for (const auto& [n, plus, minus, one, dot] : cases) {
        std::vector<float> a(n), ones(n, 1);
        a[plus] = 0x1p30f;
        a[minus] = -0x1p30f;
        a[one] = 1;
        float result = kNaN;
        ownArrayDot_32f(a.data(), ones.data(), n, &result);
        EXPECT_EQ(result, dot) << n << ": " << plus << " " << minus << " " << one;
    }
}

}  // namespace
}  // namespace kvtr::test
