#include <gtest/gtest.h>

#include "kvtr.h"

namespace kvtr::test {
namespace {

// Twelve arguments, two of them structures of more than 16 bytes: most of them reach the library
// on the stack, through its exported entry point.
TEST(Calls, PassEveryArgumentOfALongList) {
    // Voxel (x, y, z) of a 2 x 2 x 2 source holds 1 + x + 10 y + 100 z.
    const float plane0[] = {1, 2, 11, 12}, plane1[] = {101, 102, 111, 112};
    const float* const src[] = {plane0, plane1};
    const float xs[] = {0.5f, 1, 1}, ys[] = {0.5f, 0.5f, 1}, zs[] = {0.5f, 0.5f, 0.25f};
    const float *const xMap[] = {xs}, *const yMap[] = {ys}, *const zMap[] = {zs};
    float values[] = {-1, -1, -1};
    float* const dst[] = {values};

    // Only the column x = 1 is in the volume of interest, so the first point is left out.
    const Cuboid srcVoi{1, 0, 0, 1, 2, 2};
    ASSERT_EQ(kvtrRemap_32f_C1PV(src, {2, 2, 2}, 8, srcVoi, xMap, yMap, zMap, 12, dst, 12,
                                 {3, 1, 1}, InterpLinear),
              StatusOk);
    EXPECT_EQ(values[0], -1);
    EXPECT_EQ(values[1], 57);
    EXPECT_EQ(values[2], 37);
}

}  // namespace
}  // namespace kvtr::test
