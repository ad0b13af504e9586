// What the reference's tolerance hides: rounding rules, forms of weights and orders of sums.

#include "remap2d/catmull_rom.h"
#include "remap2d/lanczos/lanczos.h"
#include "slots.h"
#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

using enum Remap2DMethod;

/// Samples, at x and row 4, a source whose rows all begin with `taps` and go on with zeros.
template <class T>
T sampleRow(const Slot& slot, const std::vector<double>& taps, double x, double old = 0) {
    // With equal rows and a whole y the vertical pass has nothing to blend, so the result shows
    // the arithmetic along x. The old value matters only for points in the band.
    const Picture<T> src(*slot.layout, {10, 10}, kGapped);
    src.fill(
        [&](size_t column, int32_t, int32_t) { return column < taps.size() ? taps[column] : 0; });
    return sampleAt(slot, src, src.bounds(), {x, 4}, old);
}

// 0.5 - 2^-25 is the float just below a half. Adding 0.5 gives 1 - 2^-25, which a float rounds to
// 1 and a double keeps, so the same coordinate picks pixel 1 or pixel 0.
TEST(Remap2DRounding, NearestAddsAHalfInThePrecisionOfTheMaps) {
    EXPECT_EQ(sampleRow<uint8_t>({Nearest}, {0, 1, 2, 3}, 2.5), 3);
    EXPECT_EQ(sampleRow<float>({Nearest}, {0, 1}, 0.5 - 0x1p-25), 1);
    EXPECT_EQ(sampleRow<double>({Nearest}, {0, 1}, 0.5 - 0x1p-25), 0);
}

// Each row of taps is chosen so that the sum falls on or near a half. At 1.5 the cubic weights are
// -1/16, 9/16, 9/16 and -1/16, so {0, 4, 4, 0} comes to 4.5 and {0, 12, 12, 0} to 13.5.
TEST(Remap2DRounding, HalvesGoEachKernelsOwnWay) {
    EXPECT_EQ(sampleRow<uint8_t>({Linear}, {11, 12}, 0.5), 11);
    EXPECT_EQ(sampleRow<uint8_t>({Linear, kSmooth}, {11, 12}, 0.5), 12);
    EXPECT_EQ(sampleRow<uint16_t>({Linear}, {10, 11}, 0.5), 10);
    EXPECT_EQ(sampleRow<int16_t>({Linear}, {-11, -12}, 0.5), -12);

    EXPECT_EQ(sampleRow<uint8_t>({Cubic}, {0, 4, 4, 0}, 1.5), 5);
    EXPECT_EQ(sampleRow<uint8_t>({Cubic, kSmooth}, {0, 4, 4, 0}, 1.5), 4);
    EXPECT_EQ(sampleRow<uint16_t>({Cubic}, {0, 12, 12, 0}, 1.5), 14);

    // To even inside the image, up where the window leaves it.
    EXPECT_EQ(sampleRow<uint16_t>({CatmullRom}, {0, 0, 8, 0}, 1.5), 4);
    // At 0.5 the window starts at column -1 and so takes the border path: 8 * 9/16 = 4.5 goes up
    // to 5, whereas the line above rounds the same sum to 4.
    EXPECT_EQ(sampleRow<uint16_t>({CatmullRom}, {0, 8, 0}, 0.5), 5);
    EXPECT_EQ(sampleRow<int16_t>({CatmullRom}, {0, 0, 24}, 0.5), -1);
    // The sum is -5 * 9/16 = -2.8125. Adding a half and rounding down gives -3, but cutting
    // towards zero would give -2.
    EXPECT_EQ(sampleRow<int16_t>({CatmullRom}, {0, -5, 0}, 0.5), -3);

    // No usual rule for exact halves gives 0, 12 and 101 together, so these three depend on the
    // small errors in the weights.
    EXPECT_EQ(sampleRow<uint8_t>({Lanczos}, {0, 0, 0, 1, 1, 1}, 2.5), 0);
    EXPECT_EQ(sampleRow<uint8_t>({Lanczos}, {11, 11, 11, 12, 12, 12}, 2.5), 12);
    EXPECT_EQ(sampleRow<uint8_t>({Lanczos}, {100, 100, 100, 101, 101, 101}, 2.5), 101);
}

// The band blends edge and old value by distance alone, so the methods agree on it except in the
// last check. There the edge has weight 0: edge * 0 + old * 1 keeps the 3, while edge + (old -
// edge) loses it, because 3 - 1e20 rounds to -1e20.
TEST(Remap2DRounding, TheBandRoundsWhenInterleavedAndTruncatesWhenPlanar) {
    for (Remap2DMethod method : {Nearest, Linear, Cubic, CatmullRom, Lanczos}) {
        EXPECT_EQ(sampleRow<uint8_t>({method, kSmooth, &kC3}, {11}, -0.5, 12), 12);
        EXPECT_EQ(sampleRow<uint8_t>({method, kSmooth, &kP3}, {11}, -0.5, 12), 11);
        // The edge counts for 0.75, which makes -7.5: rounding gives -8, and cutting towards zero
        // -7.
        EXPECT_EQ(sampleRow<int16_t>({method, kSmooth, &kC1}, {-10}, -0.25, 0), -8);
        EXPECT_EQ(sampleRow<int16_t>({method, kSmooth, &kP4}, {-10}, -0.25, 0), -7);
        // Only the weighted form gives back an old value that the edge dwarfs.
        EXPECT_EQ(sampleRow<double>({method, kSmooth}, {1e20}, -1, 3), method == Lanczos ? 3 : 0);
    }
}

// -2^-130 is subnormal as a float. Six equal taps fill the Lanczos window at x = 2, which lies
// inside the image, while at x = 0 both windows stick out and the border routine takes over.
TEST(Remap2DRounding, OnlyTheBorderFlushesTinyFloats) {
    const std::vector<double> tiny(6, -0x1p-130);
    for (Remap2DMethod method : {CatmullRom, Lanczos}) {
        // Comparing bits also rules out -0, which would compare equal to 0 as a float.
        EXPECT_EQ(bitsOf(sampleRow<float>({method}, tiny, 0)), 0u);
        EXPECT_EQ(sampleRow<float>({method}, tiny, 2), -0x1p-130f);
    }
}

/// What the border routines store from a 1 x 1 image, every tap of which is its one pixel.
template <class T>
std::vector<T> borderValues(T pixel, float tx, float ty) {
    using Args = Remap2DClampedTapArgs<T, C1>;
    // One value is stored per routine, in the order of the list, hence the vectors of three in the
    // test.
    std::vector<T> stored;
    for (void (*border)(const Args&) :
         {ownRemap2DCatmullRomClamped<T, C1>, ownRemap2DLanczosClamped<T, C1, CpuVariant::Ssse3>,
          ownRemap2DLanczosClamped<T, C1, CpuVariant::LowPower>}) {
        // The start value differs from the expected results, so a routine that stores nothing is
        // caught.
        T value = 7;
        border({{&pixel, sizeof(T), 0, 0}, {&value, sizeof(T), 0}, 0, 0, 0, tx, ty});
        stored.push_back(value);
    }
    return stored;
}

// A NaN fraction must not reach an integer as an arbitrary conversion result. The case without a
// NaN shows that -9 itself survives, so the zero before it does come from the NaN, and floats pass
// the NaN on.
TEST(Remap2DBorder, StoresZeroForANaNInIntegers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(borderValues<uint8_t>(9, nan, 0), std::vector<uint8_t>(3, 0));
    EXPECT_EQ(borderValues<uint16_t>(9, 0, nan), std::vector<uint16_t>(3, 0));
    EXPECT_EQ(borderValues<int16_t>(-9, nan, 0), std::vector<int16_t>(3, 0));
    EXPECT_EQ(borderValues<int16_t>(-9, 0, 0), std::vector<int16_t>(3, -9));
    for (float value : borderValues<float>(9, nan, 0)) EXPECT_TRUE(std::isnan(value));
}

// Just below pixel 1 the origin is still 0 and the fraction almost 1. Were the origin taken before
// a rounding and the fraction after it, the result would be a whole pixel off, which is 10 along x
// and 100 along y.
TEST(Remap2DBorder, TakesItsTapsAndItsFractionFromOneOrigin) {
    const Picture<float> src(kC1, {10, 10}, kGapped);
    src.fill([](int32_t x, int32_t y, int32_t) { return 10 * x + 100 * y; });
    for (Remap2DMethod method : {CatmullRom, Lanczos}) {
        for (double pixel : {1, 2}) {
            EXPECT_NEAR(sampleAt({method}, src, src.bounds(), {pixel - 0x1p-23, 0}), 10 * pixel,
                        1e-3);
            EXPECT_NEAR(sampleAt({method}, src, src.bounds(), {0, pixel - 0x1p-23}), 100 * pixel,
                        1e-3);
        }
    }
}

/// The weight of a tap along x or y: the response to a 1 there, from a point on its line.
template <class T>
T weightOf(const Slot& slot, int32_t tap, double coordinate, bool alongX) {
    // The other coordinate is the whole number 4, where the tap on the line has weight 1, so the
    // sample is the weight along the tested axis alone.
    const Picture<T> src(*slot.layout, {10, 10}, kGapped);
    src.fill([&](int32_t x, int32_t y, int32_t) {
        return alongX ? x == tap && y == 4 : x == 4 && y == tap;
    });
    return sampleAt(slot, src, src.bounds(), alongX ? Point{coordinate, 4} : Point{4, coordinate});
}

// The expected values are bit patterns because the forms differ only in the last place: plain and
// smooth Cubic agree on tap 0 and are one unit apart on the other three.
TEST(Remap2DWeights, HaveTheRoundingErrorsOfTheirForms) {
    const struct {
        Slot slot;
        std::array<uint32_t, 4> bits;
    } cases[] = {
        {{Cubic}, {0xBD798FA4, 0x3F410518, 0x3EB5AA74, 0xBD441570}},
        {{Cubic, kSmooth}, {0xBD798FA4, 0x3F410517, 0x3EB5AA73, 0xBD44156F}},
        {{CatmullRom}, {0xBD9784EC, 0x3F4B0C01, 0x3EA19CA0, 0xBD0E9B3B}},
    };
    for (const auto& [slot, bits] : cases) {
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(bitsOf(weightOf<float>(slot, k, 1.32f, true)), bits[k])
                << slot << ", tap " << k;
        }
    }
}

/// Evaluates a sum such as "(01)(23)": digits are terms, and neighbours add from left to right.
template <class T>
T sumAsWritten(const char*& text, const std::vector<T>& terms) {
    // Starting from zero costs no accuracy, since 0 + a is exactly a.
    T sum = 0;
    while (*text != '\0') {
        const char symbol = *text++;
        if (symbol == ')') break;
        // The text pointer is passed by reference, so the inner call moves it past its closing
        // bracket and this loop goes on behind the group. "(014)(235)" thus becomes ((t0 + t1) +
        // t4) + ((t2 + t3) + t5).
        sum += symbol == '(' ? sumAsWritten(text, terms) : terms[symbol - '0'];
    }
    return sum;
}

// Rebuilds a sample from measured weights in the given order of additions and demands the very
// same value, so regrouping a kernel's sums makes it fail.
template <class T>
void expectOrder(const Slot& slot, const char* alongRows, const char* downColumn) {
    // Both coordinates of the point truncate to 4, so four taps cover 3 to 6 and the six of
    // Lanczos 2 to 7.
    const int32_t count = slot.method == Lanczos ? 6 : 4, first = 5 - count / 2;
    const Point point{4.3, 4.6};
    const auto weigh = [&](const char* order, const std::vector<T>& weights, const auto& tap) {
        std::vector<T> terms;
        for (int32_t k = 0; k < count; ++k) terms.push_back(tap(first + k) * weights[k]);
        return sumAsWritten(order, terms);
    };
    // The weights come from the slot itself, which keeps their rounding errors out of the
    // comparison and leaves only the order of the sums to differ.
    std::vector<T> wx, wy;
    for (int32_t k = 0; k < count; ++k) {
        wx.push_back(weightOf<T>(slot, first + k, point.x, true));
        wy.push_back(weightOf<T>(slot, first + k, point.y, false));
    }

    Random random(3);
    const Picture<T> src(*slot.layout, {10, 10}, kGapped);
    // A single picture could give the same sum in two different orders by chance, hence the
    // repeats.
    for (int trial = 0; trial < 20; ++trial) {
        random.fill(src.elements());
        // Each row is summed along x first, and the row results are then weighted down the column.
        // Swapping the two passes would change the last bits.
        const T expected = weigh(downColumn, wy, [&](int32_t y) {
            return weigh(alongRows, wx, [&](int32_t x) { return src(x, y); });
        });
        ASSERT_EQ(sampleAt(slot, src, src.bounds(), point), expected) << slot;
    }
}

// Layouts with a stride of 1 and those with interleaved channels group their terms differently,
// and float differs from double. An edit that changes a grouping must change its string here too.
TEST(Remap2DSums, AddInTheOrderOfTheirTypeAndLayout) {
    for (const PixelLayout& layout : kLayouts) {
        const bool adjacent = layout.stride == 1;
        expectOrder<float>({Cubic, kPlain, &layout}, "(01)(23)", "(02)(13)");
        for (const Slot& slot :
             {Slot{Cubic, kSmooth, &layout}, Slot{CatmullRom, kPlain, &layout}}) {
            expectOrder<float>(slot, "(01)(23)", adjacent ? "(02)(13)" : "(01)(23)");
            expectOrder<double>(slot, adjacent ? "(02)(13)" : "0123",
                                adjacent ? "(02)(13)" : "0123");
        }
        expectOrder<float>({Lanczos, kPlain, &layout}, adjacent ? "(014)(235)" : "(01)(23)(45)",
                           adjacent ? "(042)(153)" : "(01)(23)(45)");
        for (CpuVariant build : kBothBuilds) {
            // Except in planar layouts, the sum down the column starts with the sixth row and then
            // adds rows 0 to 4.
            expectOrder<double>({Lanczos, kPlain, &layout, build}, "012345",
                                layout.planes > 1 ? "012345" : "501234");
        }
    }
}

}  // namespace
}  // namespace kvtr::test
