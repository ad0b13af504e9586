// Hand-worked values that tell the kernels' rounding rules and orders of operations apart.

#include "warp2d/pictures.h"

namespace kvtr::test {
namespace {

/// The value at a point of a 9 x 9 source that holds value(x, y). It must not matter whether the
/// pixel stands alone or is the first of four.
template <class T>
double sampleAt(PixelLayout layout, Interpolation mode, Vertex2D point, const auto& value) {
    const Picture<T> src(layout, {9, 9}), one(layout, {1, 1}), four(layout, {4, 1});
    src.fill([&](int32_t x, int32_t y, int32_t) { return value(x, y); });
    const AffineCoeffs2D magnify{-32, 0, 32 * point.x, 0, 1, -point.y};
    EXPECT_EQ(warp(src, one, magnify, mode), StatusOk);
    EXPECT_EQ(warp(src, four, magnify, mode), StatusOk);
    EXPECT_EQ(one(0, 0), four(0, 0));
    return one(0, 0);
}

/// The blend of the source's last 2 x 2 pixels, given row by row.
template <class T>
double blend(PixelLayout layout, std::array<double, 4> pixels, double fx, double fy) {
    return sampleAt<T>(layout, InterpLinear, {7 + fx, 7 + fy}, [&](int32_t x, int32_t y) {
        return x < 7 || y < 7 ? 0 : pixels[2 * (y - 7) + (x - 7)];
    });
}

TEST(WarpLastBits, NearestTakesTheLaterOfTwoPixelsButTheEvenOneIn64f) {
    const auto column = [](int32_t x, int32_t) { return x; };
    EXPECT_EQ(sampleAt<uint8_t>(kC1, InterpNearest, {2.5, 1}, column), 3);
    EXPECT_EQ(sampleAt<double>(kC1, InterpNearest, {2.5, 1}, column), 2);
    EXPECT_EQ(sampleAt<double>(kC1, InterpNearest, {3.5, 1}, column), 4);
}

TEST(WarpLastBits, Linear8uRoundsHalvesUpAfterRoundingThePointOrTheWeights) {
    EXPECT_EQ(blend<uint8_t>(kC1, {10, 11}, 0.5, 0), 11);
    EXPECT_EQ(blend<uint8_t>(kC1, {0, 1}, 0.5 - 0x1p-23, 0), 1);  // 7.5 in single precision.
    EXPECT_EQ(blend<uint8_t>(kC1, {10, 11}, 0.5 - 0x1p-16, 0), 10);
    EXPECT_EQ(blend<uint8_t>(kC3, {10, 11}, 0.5 - 0x1p-16, 0), 11);  // One half in 14 bits.
    EXPECT_EQ(blend<uint8_t>(kP4, {10, 11}, 0.5 - 0x1p-14, 0), 10);
}

TEST(WarpLastBits, Linear8uC1CarriesOnePointForTheEvenPixelsAndOneForTheOdd) {
    // The map shrinks x so far that a step is half the spacing of doubles near 4.5. A single point
    // would go on only once, to the even double next to its start. Each of the two points steps
    // twice as far, a whole spacing per pair. They start three and two spacings below the least
    // double that rounds to 4.5 in single precision, which the edge between 0 and 1 turns into 1.
    constexpr double kSpacing = 0x1p-50, kRoundsTo4_5 = 4.5 - 0x1p-22;
    const Picture<uint8_t> src(kC1, {9, 3}), dst(kC1, {8, 1});
    src.fill([](int32_t x, int32_t, int32_t) { return x > 4; });
    const AffineCoeffs2D shrinkX{0x1p51, 0, -(kRoundsTo4_5 - 3 * kSpacing) * 0x1p51, 0, 1, 0};
    ASSERT_EQ(warp(src, dst, shrinkX, InterpLinear), StatusOk);
    EXPECT_EQ(dst.elements().values(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 1, 1}));
}

TEST(WarpLastBits, Linear16uRoundsHalvesToEvenAndBlendsColumnsFirstInOneChannel) {
    for (const PixelLayout layout : {kC1, kC4}) {
        EXPECT_EQ(blend<uint16_t>(layout, {10, 11}, 0.5, 0), 10);
        EXPECT_EQ(blend<uint16_t>(layout, {11, 12}, 0.5, 0), 12);
    }
    // Columns first gives 41296.5; either way of taking the rows first gives 2^-8 more.
    const std::array<double, 4> pixels{35993, 58367, 60576, 30856};
    EXPECT_EQ(blend<uint16_t>(kC1, pixels, 9.0 / 64, 8.0 / 64), 41296);
    EXPECT_EQ(blend<uint16_t>(kP3, pixels, 9.0 / 64, 8.0 / 64), 41297);
}

TEST(WarpLastBits, LinearFloatsBlendRowsFirstAndByDifferencesExceptIn32fC1) {
    EXPECT_EQ(blend<float>(kC1, {0x1p27, -0x1p27, 1, 1}, 0.5, 0.5), 0.5);
    // A difference loses the 1 beside a large enough neighbour.
    EXPECT_EQ(blend<float>(kC1, {0x1p27, 1}, 1, 0), 1);
    EXPECT_EQ(blend<float>(kAC4, {0x1p27, 1}, 1, 0), 0);
    EXPECT_EQ(blend<double>(kC1, {0x1p27, 1}, 1, 0), 1);
    EXPECT_EQ(blend<double>(kC1, {0x1p60, 1}, 1, 0), 0);
    // The fraction is taken before the point loses precision.
    EXPECT_EQ(blend<float>(kC1, {0, 1}, 0x1p-30, 0), 0x1p-30);
}

TEST(WarpLastBits, PointsAreCarriedByAdditionAndNeverRecomputed) {
    // A 64f blend of ramps gives back its point exactly. The map shrinks both axes so far that a
    // step is half the spacing of doubles at 4: a point carried from 4 stays there, while one
    // formed afresh as 4 plus the column or row times the step would move on at column or row 2.
    const Picture<double> src(kC3, {9, 9}), dst(kC3, {6, 5});
    src.fill([](int32_t x, int32_t y, int32_t c) { return c == 1 ? y : x; });
    const AffineCoeffs2D shrink{0x1p51, 0, -0x1p53, 0, 0x1p51, -0x1p53};
    ASSERT_EQ(warp(src, dst, shrink, InterpLinear), StatusOk);
    EXPECT_EQ(dst.elements().values(), std::vector<double>(6 * 5 * 3, 4));
}

TEST(WarpLastBits, CatmullRomRoundsHalvesToEvenInsideAndUpAtTheBorder) {
    const auto step = [](int32_t x, int32_t) { return x > 4; };
    EXPECT_EQ(sampleAt<uint8_t>(kC1, InterpCatmullRom, {4.5, 6}, step), 0);
    EXPECT_EQ(sampleAt<uint8_t>(kC1, InterpCatmullRom, {4.5, 7}, step), 1);
}

TEST(WarpLastBits, CatmullRomKeepsItsSlackInTheFractionInSinglePrecision) {
    // The fraction is 2^-23, and the next column's weight half of that.
    const auto spike = [](int32_t x, int32_t) { return x == 2 ? 0x1p24 : 0; };
    EXPECT_NEAR(sampleAt<float>(kC1, InterpCatmullRom, {1, 4}, spike), 1, 1e-5);
    EXPECT_EQ(sampleAt<double>(kC1, InterpCatmullRom, {1, 4}, spike), 0);
}

}  // namespace
}  // namespace kvtr::test
