/*
 * Checks the cubic weight tables against their kernels, written as two cubic pieces over distances
 * 0 to 1 and 1 to 2. One test compares the entries, which are 1/100 apart, the other the weights
 * interpolated between them.
 */
#include "volume/sampling/cubic_tables.h"

#include <gtest/gtest.h>

namespace kvtr::test {
namespace {

/// Each piece's coefficients, from the cube down.
struct Kernel {
    const CubicKernelTable& table;
    double inner[4], outer[4];

    double operator()(double d) const {
        const double* c = d < 1 ? inner : outer;
        return d < 2 ? ((c[0] * d + c[1]) * d + c[2]) * d + c[3] : 0;
    }
};

constexpr Kernel kKernels[] = {
    {CubicKernelTableLagrange, {0.5, -1, -0.5, 1}, {-1. / 6, 1, -11. / 6, 1}},
    {CubicKernelTableBSpline, {0.5, -1, 0, 2. / 3}, {-1. / 6, 1, -2, 4. / 3}},
    {CubicKernelTableCatmullRom, {1.5, -2.5, 0, 1}, {-0.5, 2.5, -4, 2}},
    {CubicKernelTableMitchell, {0.95, -1.7, 0, 5. / 6}, {-23. / 60, 2, -3.4, 28. / 15}},
};

TEST(CubicTables, HoldTheirKernels) {
    for (const Kernel& kernel : kKernels) {
        for (size_t i = 0; i < kernel.table.size(); ++i) {
            EXPECT_NEAR(kernel.table[i], kernel(double(i) / 100), 6e-8) << i;
        }
    }
}

TEST(CubicTables, WeightsAreLinearBetweenEntries) {
    for (const Kernel& kernel : kKernels) {
        // 0.255 lies halfway between entries 25 and 26, so its weight is their mean, within
        // rounding. The other three positions fall on entries and must return them exactly, with 0
        // at distance 2.
        const SplitCoordinates at = tablePosition({0.255f, 1.5f, 2, 0});
        const auto weights =
            tableWeights(kernel.table, at.whole.lanes().data(), at.fraction).lanes();
        EXPECT_NEAR(weights[0], (kernel(0.25) + kernel(0.26)) / 2, 1e-7);
        EXPECT_EQ(weights[1], float(kernel(1.5)));
        EXPECT_EQ(weights[2], 0);
        EXPECT_EQ(weights[3], float(kernel(0)));
    }
}

}  // namespace
}  // namespace kvtr::test
