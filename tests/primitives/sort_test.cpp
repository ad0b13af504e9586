/*
 * Sorts several patterns at several lengths and compares the results with those of the standard
 * sort.
 */
#include "primitives/sort.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/fenced.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

TEST(Sort, AgreesWithTheStandardSort) {
    Random random(1);
    // The patterns are random values, many duplicates, ascending and descending runs, zeros of
    // both signs, and infinities among small numbers.
    const std::function<float(int32_t)> patterns[] = {
        [&](int32_t) { return random.element<float>(); },
        [&](int32_t) { return float(random.integer(-2, 2)); },
        [](int32_t i) { return float(i); },
        [](int32_t i) { return float(-i); },
        [](int32_t i) { return i % 2 ? 0.0f : -0.0f; },
        [](int32_t i) { return i % 3   ? float(i % 7)
                               : i % 2 ? kInfinity
                                       : -kInfinity; },
    };
    for (const auto& pattern : patterns) {
        for (const int32_t n : {1, 2, 9, 10, 11, 12, 37, 100, 5000}) {
            std::vector<float> expected;
            for (int32_t i = 0; i < n; ++i) expected.push_back(pattern(i));
            // The fenced data must be made before the next line sorts expected, or the routine
            // would be given sorted input.
            const Fenced<float> data(expected);
            std::ranges::sort(expected);
            ASSERT_EQ(ownArraySortAscend_32f(data.data(), n), StatusOk);
            // Since -0 and 0 compare equal, the zeros may come out in either order.
            ASSERT_EQ(data.values(), expected) << "pattern " << &pattern - patterns;
        }
    }
}

}  // namespace
}  // namespace kvtr::test
