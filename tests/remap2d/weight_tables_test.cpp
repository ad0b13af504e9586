// The tables that are computed while compiling, and the two builds' sine weights.

#include "reference.h"
#include "remap2d/cubic.h"
#include "remap2d/lanczos/sine_weights.h"
#include "remap2d/lanczos/table_weights.h"

namespace kvtr::test {
namespace {

TEST(CubicWeightTable, HoldsTheRoundedLagrangeWeights) {
    // Arguments run from 0 to 3 in steps of 1/512, both ends included, which makes 1537 entries.
    for (int32_t j = 0; j <= 1536; ++j) {
        const std::vector<Tap> taps = lagrangeTaps(j / 512.0, 3);
        const auto [left, right] = CubicWeightTableQ14[j];
        // Each half packs two signed 16-bit weights, but in opposite order: the low half of left
        // is tap 0 and the high half of right is tap 2. The casts and shifts keep the sign.
        const int32_t weights[] = {int16_t(left), left >> 16, right >> 16, int16_t(right)};
        for (int k = 0; k < 4; ++k) ASSERT_EQ(weights[k], std::lround(taps[k].weight * 16384)) << j;
    }
}

TEST(LanczosTable, HoldsTheKernelToEightPlaces) {
    for (int32_t j = 0; j < 300; ++j) {
        // Rounding happens in double, before the narrowing to float, so exact equality can be
        // asked for.
        ASSERT_EQ(Lanczos3Table[j], float(std::round(lanczosKernel(j / 100.0) * 1e8) / 1e8)) << j;
    }
    // Compares bits, since == would accept -0. The kernel is zero at whole distances, and from 3
    // onwards.
    for (int32_t j : {100, 200, 300, 301}) EXPECT_EQ(bitsOf(Lanczos3Table[j]), 0u) << j;
}

TEST(LanczosSineWeights, DifferBetweenTheBuildsOnlyInTheLastBits) {
    int differing = 0;
    for (double t = 0.01; t < 1; t += 0.07) {
        const auto first = lanczosSineWeights<CpuVariant::Ssse3>(t);
        const auto second = lanczosSineWeights<CpuVariant::LowPower>(t);
        const auto firstSingle = lanczosSineWeights<CpuVariant::Ssse3>(float(t));
        const auto secondSingle = lanczosSineWeights<CpuVariant::LowPower>(float(t));
        // At 2 + t the six taps fall on pixels 0 to 5.
        const std::vector<Tap> taps = tapsOf(Remap2DMethod::Lanczos, 2 + t, 5);
        for (int k = 0; k < 6; ++k) {
            for (double weight : {first[k], second[k]}) EXPECT_NEAR(weight, taps[k].weight, 4e-15);
            for (double weight : {firstSingle[k], secondSingle[k]})
                EXPECT_NEAR(weight, taps[k].weight, 5e-7);
        }
        // One differing position is enough; the others may agree.
        differing += first != second;
    }
    EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace kvtr::test
