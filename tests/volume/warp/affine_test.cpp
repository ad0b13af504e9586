/*
 * Checks the inverse of affine maps in two ways. Random maps are multiplied by their inverses,
 * which must give the identity. A table of chosen maps then shows that isPlainlySingular and
 * inverseOf judge independently: each accepts a map that the other refuses.
 */
#include "volume/warp/affine.h"

#include <gtest/gtest.h>

#include "support/values.h"

namespace kvtr::test {
namespace {

TEST(Affine, InverseUndoesTheMap) {
    Random random(1);
    for (int round = 0; round < 20; ++round) {
        AffineCoeffs3D map;
        for (auto& row : map.m) {
            for (double& entry : row) entry = random.real(-3, 3);
        }
        const AffineCoeffs3D inverse = inverseOf(map).value();
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Column 3 is the offset: the inverse applied to the map's offset, plus the
                // inverse's own, must cancel to 0.
                double product = j == 3 ? inverse.m[i][3] : 0;
                for (int k = 0; k < 3; ++k) product += inverse.m[i][k] * map.m[k][j];
                EXPECT_NEAR(product, i == j, 1e-11);
            }
        }
    }
}

// The determinant's limit is 1e-10 in size, and a value right on it passes. NaN fails no
// comparison, so that map gets through both tests.
TEST(Affine, EachTestCatchesItsOwnKindOfSingularity) {
    const struct {
        const char* name;
        AffineCoeffs3D map;
        bool plainlySingular, hasInverse;
    } cases[] = {
        {"cycle", {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}, false, true},
        {"zero diagonal", {{{0, 1, 1}, {1, 0, 1}, {1, -1, 0}}}, true, false},
        {"rows 1 and 2 within tolerance",
         {{{1e6, 0, 0}, {1, 2, 3}, {2, 4, 6 + 1e-10}}},
         true,
         true},
        {"rows 1 and 2 beyond it", {{{1e6, 0, 0}, {1, 2, 3}, {2, 4, 6 + 1e-8}}}, false, true},
        {"rows 0 and 1 equal", {{{1, 2, 3}, {1, 2, 3}, {0, 0, 1}}}, false, false},
        {"determinant on the limit", {{{-1e-10, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, false, true},
        {"determinant below it", {{{-9e-11, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, false, false},
        {"NaN", {{{0, 0, 0}, {0, 0, kNaN}, {0, 0, 0}}}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPlainlySingular(c.map), c.plainlySingular) << c.name;
        EXPECT_EQ(inverseOf(c.map).has_value(), c.hasInverse) << c.name;
    }
}

}  // namespace
}  // namespace kvtr::test
