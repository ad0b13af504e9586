// Every slot of the four tables against the reference.

#include "reference.h"
#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

using enum Remap2DMethod;

/// The smallest source of each method.
constexpr std::pair<Remap2DMethod, int32_t> kMethods[] = {
    {Nearest, 1}, {Linear, 2}, {Cubic, 4}, {CatmullRom, 4}, {Lanczos, 6}};

// 71 is 17 groups of four and three more, so a row also ends in an incomplete group.
constexpr ImageSize kDstSize{71, 3};  // Wider than one batch of points.

/// Mostly inside [low, high]; otherwise on a pixel, in the band, beyond it or no number.
float randomCoordinate(Random& random, int32_t low, int32_t high) {
    // The value just above high is the closest float that already lies outside the region.
    const float odd[] = {
        kNaN,       kInfinity,  -kInfinity, 3e9f, std::nextafter(float(high), kInfinity),
        float(low), float(high)};
    // The band is one pixel wide, so the ranges of 1.5 in cases 2 and 3 reach both into it and
    // past it.
    switch (random.integer(0, 9)) {
        case 0: return odd[random.integer(0, std::size(odd) - 1)];
        case 1: return float(random.integer(low - 1, high + 1));
        case 2: return float(random.real(low - 1.5, low));
        case 3: return float(random.real(high, high + 1.5));
        default: return float(random.real(low, high));
    }
}

/// The first row lies in the region and the second near its middle, for whole groups of four.
std::vector<Point> randomPoints(Random& random, PixelBounds r) {
    std::vector<Point> points;
    for (double margin : {0.0, 0.3}) {
        const auto within = [&](int32_t low, int32_t high) {
            // Rounding to float here gives the reference the very coordinate that a float map
            // holds. Otherwise the two would sample slightly different points.
            return float(low + (high - low) * random.real(margin, 1 - margin));
        };
        for (int32_t i = 0; i < kDstSize.width; ++i) {
            points.push_back({within(r.xMin, r.xMax), within(r.yMin, r.yMax)});
        }
    }
    // These overwrite the first four points, so the lowest and highest corners of the region are
    // tested each time, and within one group of four.
    std::ranges::fill_n(points.begin(), 2, Point{double(r.xMin), double(r.yMin)});
    std::ranges::fill_n(points.begin() + 2, 2, Point{double(r.xMax), double(r.yMax)});
    // Two rows are full by now, so this makes the third, the only one that may leave the region.
    while (std::ssize(points) < kDstSize.width * kDstSize.height) {
        points.push_back(
            {randomCoordinate(random, r.xMin, r.xMax), randomCoordinate(random, r.yMin, r.yMax)});
    }
    return points;
}

// Returns how far a written pixel may lie from the reference. The order of the tests matters: the
// band comes before the methods because all of them share its arithmetic, and Nearest must be
// exact only outside it.
template <class T>
double tolerance(const Slot& slot, bool inBand) {
    if (std::is_same_v<T, double>) return 1e-10;
    // The span is 256 for 8 bits and 65536 for 16, and 200 serves as the scale for floats. The
    // arithmetic errors grow with it.
    const double range = std::integral<T> ? 1 << 8 * min(sizeof(T), size_t{2}) : 200;
    const double rounding = std::integral<T> ? 0.5 : 0, arithmetic = range * 1e-6;
    // Planar layouts truncate in the band, which can be off by almost 1, twice the error of
    // rounding.
    if (inBand) return rounding * (slot.layout->planes > 1 ? 2 : 1) + arithmetic;
    if (slot.method == Nearest) return 0;
    if (slot.method == Lanczos) return rounding + range * 2e-4;  // The table's accuracy.
    // Lanczos and Nearest have returned by now, so this means plain Linear and Cubic on 8 bits,
    // whose fixed-point sums need more room than correct rounding.
    const bool fixedPoint = std::is_same_v<T, uint8_t> && !slot.smooth && slot.method != CatmullRom;
    return fixedPoint ? 1.5 : rounding + arithmetic;
}

// Runs one slot over a destination filled with a single old value, then works out each pixel again
// with a Recipe. The known old value is needed to check both the blend in the band and the pixels
// that must stay as they were.
template <class T>
void checkSlot(const Slot& slot, ImageSize size, PixelBounds region, Fence fence, Random& random) {
    const Rows rows{.padding = 3, .fence = fence};
    const Picture<T> src(*slot.layout, size, rows), dst(*slot.layout, kDstSize, rows);
    random.fill(src.elements());
    const T old = random.element<T>();
    dst.fill([&](auto...) { return old; });
    const std::vector<Point> points = randomPoints(random, region);

    runSlot(slot, src, region, points, dst);

    for (int32_t i = 0; i < std::ssize(points); ++i) {
        const Recipe recipe(slot, size, region, points[i]);
        for (int c = 0; c < src.channels(); ++c) {
            // A rejected point has no rows, and a layout may have channels that it does not write.
            // Both must keep the old value exactly, hence the tolerance of 0.
            const bool written = !recipe.rows.empty() && c < slot.layout->written;
            ASSERT_NEAR(dst(i % kDstSize.width, i / kDstSize.width, c),
                        written ? recipe.value(src, c, old) : old,
                        written ? tolerance<T>(slot, recipe.oldShare > 0) : 0)
                << slot << ", channel " << c << " at " << points[i].x << ", " << points[i].y;
        }
    }
}

template <class T>
class Remap2DSlots : public testing::Test {};
using ElementTypes = testing::Types<uint8_t, uint16_t, int16_t, float, double>;
TYPED_TEST_SUITE(Remap2DSlots, ElementTypes);

// The regions are the whole image, an inner part, a single column, a single row and a single
// pixel; the last source is the smallest that the method takes. One generator runs through all
// checks, so each gets other data.
TYPED_TEST(Remap2DSlots, AgreeWithTheReference) {
    Random random(1);
    for (const auto& [method, side] : kMethods) {
        const std::pair<ImageSize, PixelBounds> sources[] = {
            {{13, 11}, {0, 0, 12, 10}}, {{13, 11}, {3, 2, 9, 7}},
            {{13, 11}, {0, 0, 0, 10}},  {{13, 11}, {0, 0, 12, 0}},
            {{13, 11}, {12, 4, 12, 4}}, {{side, side}, {0, 0, side - 1, side - 1}}};
        for (const PixelLayout& layout : kLayouts) {
            for (const auto& [size, region] : sources) {
                for (int n = 0; n < 4; ++n) {
                    // n counts through plain and smooth with its upper bit, while its lower bit
                    // picks the build and the fence together.
                    const Slot slot{method, n / 2 == 1, &layout, kBothBuilds[n % 2]};
                    checkSlot<TypeParam>(slot, size, region, kBothFences[n % 2], random);
                }
            }
        }
    }
    EXPECT_EQ(core.allocations, 0);
}

// In the column each row has just one pixel, so no point can share a group with another. The
// values must still equal those from rows of 71, bit patterns of rounding included.
TYPED_TEST(Remap2DSlots, GiveAPointTheSameValueWhateverItsNeighbours) {
    Random random(2);
    const Picture<TypeParam> src(kC1, {13, 11}, kGapped);
    random.fill(src.elements());
    const std::vector<Point> points = randomPoints(random, src.bounds());
    for (const auto& [method, side] : kMethods) {
        for (bool smooth : {kPlain, kSmooth}) {
            const Picture<TypeParam> rows(kC1, kDstSize, kGapped),
                column(kC1, {1, int32_t(points.size())}, kGapped);
            runSlot({method, smooth}, src, src.bounds(), points, rows);
            runSlot({method, smooth}, src, src.bounds(), points, column);
            EXPECT_EQ(rows.elements().values(), column.elements().values()) << Slot{method, smooth};
        }
    }
}

// A limit converted to float would let in a point past the end of the row. The first five points
// must be sampled and the sixth, at kLast + 1, rejected, so its pixel stays 0.
TEST(Remap2DSlots, StayInsideASourceTooWideForFloats) {
    // 2^24 + 3 lies midway between two floats and rounds up to 2^24 + 4, which is kLast + 1.
    constexpr int32_t kLast = (1 << 24) + 3;  // Its nearest float lies beyond it.
    const Fenced<uint8_t> row(kLast + 1);     // A step of 0 makes it every row.
    // Only the end of the row needs the 7: a Lanczos window at kLast - 1 begins two pixels
    // earlier, well within these 16.
    std::fill(row.end() - 16, row.end(), 7);
    const Fenced<float> xMap(
        std::vector<float>{kLast - 1, kLast - 1, kLast - 1, kLast - 1, kLast - 1, kLast + 1});
    const Fenced<float> yMap(std::vector<float>(6, 3));
    for (const auto& [method, side] : kMethods) {
        const Fenced<uint8_t> dst(std::vector<uint8_t>(6));
        routineOf<uint8_t>({method})({row.data(),
                                      0,
                                      dst.data(),
                                      0,
                                      xMap.data(),
                                      0,
                                      yMap.data(),
                                      0,
                                      6,
                                      1,
                                      {0, 0, kLast, 7},
                                      kLast,
                                      7});
        EXPECT_EQ(dst.values(), (std::vector<uint8_t>{7, 7, 7, 7, 7, 0})) << Slot{method};
    }
}

}  // namespace
}  // namespace kvtr::test
