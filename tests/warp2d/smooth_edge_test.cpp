/*
 * Checks how InterpSmoothEdge treats the border of a warped image. Slanted edges must blend the
 * source into the old destination over less than one pixel outside the outline, which is compared
 * with a table worked out by hand. Upright edges must give the same result with the flag as
 * without it.
 */
#include <cmath>

#include "warp2d/pictures.h"

namespace kvtr::test {
namespace {

template <class T>
class WarpSmoothEdge : public testing::Test {};
TYPED_TEST_SUITE(WarpSmoothEdge, WarpElements, );

TYPED_TEST(WarpSmoothEdge, BlendsThePixelsJustOutsideSlantedEdges) {
    // A source of 100s, sheared by a quarter of a pixel per row, over 201s.
    const double sheared[5][6] = {{201, 100, 100, 100, 201, 201},
                                  {201, 125.25, 100, 100, 175.75, 201},
                                  {201, 150.5, 100, 100, 150.5, 201},
                                  {201, 175.75, 100, 100, 125.25, 201},
                                  {201, 201, 100, 100, 100, 201}};
    // Mirrored maps cover the same area as plain ones, and the last two swap the axes, so one
    // table serves all four. In row 1 the first map covers 1.25 to 3.25: pixel 1 lies 0.25 outside
    // and becomes 0.75 * 100 + 0.25 * 201 = 125.25.
    const struct {
        AffineCoeffs2D map;
        bool transposed;
    } cases[] = {{{1, 0.25, 1, 0, 1, 0}, false},
                 {{-1, 0.25, 3, 0, 1, 0}, false},
                 {{0, 1, 0, 1, 0.25, 1}, true},
                 {{0, 1, 0, -1, 0.25, 3}, true}};
    for (const PixelLayout layout : kLayouts) {
        for (const auto& shear : cases) {
            const auto expected = [&](int32_t x, int32_t y) {
                const double value = shear.transposed ? sheared[x][y] : sheared[y][x];
                // Integer types round halves up here, so 150.5 becomes 151.
                return std::integral<TypeParam> ? std::round(value) : value;
            };
            const Picture<TypeParam> src(layout, {3, 5});
            const Picture<TypeParam> dst(layout,
                                         shear.transposed ? ImageSize{5, 6} : ImageSize{6, 5});
            // A constant source leaves the blend as the only cause of values between 100 and 201.
            src.fill([](auto...) { return 100; });
            // No kernel writes the fourth channel of AC4, but it is blended like the others.
            dst.fill(
                [&](int32_t x, int32_t y, int32_t) { return expected(x, y) == 100 ? 100 : 201; });
            ASSERT_EQ(warp(src, dst, shear.map, InterpNearest | InterpSmoothEdge), StatusOk);
            dst.forEach([&](int32_t x, int32_t y, int32_t channel) {
                EXPECT_EQ(dst(x, y, channel), expected(x, y))
                    << layout.name << " " << x << ", " << y;
            });
        }
    }
}

TEST(WarpUprightEdges, AreNotSmoothed) {
    const Picture<uint8_t> src(kC1, {4, 4}), plain(kC1, {9, 9}), smoothed(kC1, {9, 9});
    Random(1).fill(src.elements());
    // The shifts put the outline between pixel centres, at x from 1.3 to 5.8, so blending would
    // show if it took place.
    const AffineCoeffs2D map{1.5, 0, 1.3, 0, 2, 0.6};
    EXPECT_EQ(warp(src, plain, map, InterpLinear), StatusOk);
    EXPECT_EQ(warp(src, smoothed, map, InterpLinear | InterpSmoothEdge), StatusOk);
    // Untouched pixels are compared too, so both destinations must start out alike.
    EXPECT_EQ(smoothed.elements().values(), plain.elements().values());
}

}  // namespace
}  // namespace kvtr::test
