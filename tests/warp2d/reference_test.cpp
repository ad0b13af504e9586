// Every kernel of the table against one pixel at a time in double precision.

#include <cmath>

#include "warp2d/pictures.h"

namespace kvtr::test {
namespace {

struct Tap {
    int32_t index;
    double weight;
};

// Valid up to a distance of 2, where the weight reaches 0; the second branch does not fade out
// beyond that. Halfway between pixels the four weights are -0.0625, 0.5625, 0.5625 and -0.0625,
// which add up to 1.
double catmullRom(double distance) {
    const double d = std::abs(distance);
    return d < 1 ? 1 + d * d * (1.5 * d - 2.5) : 2 + d * (d * (2.5 - 0.5 * d) - 4);
}

/// The pixels that `mode` weighs along an axis of `count` pixels.
std::vector<Tap> tapsAt(double position, int32_t count, Interpolation mode) {
    // Halves round away from zero, so position 2.5 takes pixel 3.
    if (mode == InterpNearest) return {{int32_t(std::lround(position)), 1}};
    const auto below = int32_t(std::floor(position));
    std::vector<Tap> taps;
    if (mode == InterpCatmullRom) {
        // These four pixels lie at most 2 from the position, as catmullRom needs. Past the border
        // the index is clamped but the weight is not, so the border pixel may appear in several
        // taps and their weights add up.
        for (int32_t i = below - 1; i <= below + 2; ++i) {
            taps.push_back({std::clamp(i, 0, count - 1), catmullRom(position - i)});
        }
        return taps;
    }
    // The polynomial through the nearest two or four pixels of the image.
    const int32_t points = mode == InterpLinear ? 2 : 4;
    // Near a border the window shifts inwards instead of repeating pixels: at position count - 1
    // the linear pair starts at count - 2. The axis must have at least `points` pixels, or the
    // bounds of the clamp would cross.
    const int32_t first = std::clamp(below + 1 - points / 2, 0, count - points);
    for (int32_t i = first; i < first + points; ++i) {
        taps.push_back({i, 1});
        for (int32_t j = first; j < first + points; ++j) {
            // The Lagrange weight is 1 at pixel i and 0 at the other pixels of the window. For
            // position 2.25 and two points, pixel 2 gets (2.25 - 3) / (2 - 3) = 0.75 and pixel 3
            // gets 0.25.
            if (j != i) taps.back().weight *= (position - j) / (i - j);
        }
    }
    return taps;
}

template <class T>
double interpolate(const Picture<T>& src, Vertex2D point, int32_t channel, Interpolation mode) {
    const auto [width, height] = src.size();
    // One short side makes both axes linear, since tapsAt needs four pixels for a cubic.
    // Catmull-Rom needs no such fallback because it clamps its indices.
    if (mode == InterpCubic && std::min(width, height) < 4) mode = InterpLinear;
    double sum = 0;
    const std::vector<Tap> columns = tapsAt(point.x, width, mode);
    for (const Tap row : tapsAt(point.y, height, mode)) {
        for (const Tap column : columns) {
            sum += row.weight * column.weight * src(column.index, row.index, channel);
        }
    }
    // Cubic weights can be negative, so the sum may leave the range of an integer type. It is
    // clamped but not rounded; toleranceOf allows for the rounding.
    return std::integral<T> ? std::clamp<double>(sum, 0, std::numeric_limits<T>::max()) : sum;
}

// Nearest copies a pixel and must match exactly. The integer limits exceed 0.5 because the
// reference stays unrounded while the engine stores whole numbers.
template <class T>
double toleranceOf(Interpolation mode) {
    if (mode == InterpNearest) return 0;
    if (std::floating_point<T>) return sizeof(T) == 4 ? 1e-3 : 1e-10;
    // The 8u cubic takes its weights at multiples of 1/512.
    return sizeof(T) == 2 ? 0.8 : mode == InterpCubic ? 1.5 : 0.55;
}

// Applies the inverse of the map, whose determinant must not be 0. With the quarter turn {0, -1,
// 4, 1, 0, 0}, destination pixel (0, 8) comes from (8, 4).
Vertex2D sourceOf(const AffineCoeffs2D& map, double x, double y) {
    const double determinant = map.a00 * map.a11 - map.a01 * map.a10;
    const double dx = x - map.a02, dy = y - map.a12;
    return {(map.a11 * dx - map.a01 * dy) / determinant,
            (map.a00 * dy - map.a10 * dx) / determinant};
}

// The bounds are the centres of the outermost pixels, both included: x = 2 with width 5 holds 2 to
// 6, but not 6.5.
bool holds(ImageRect rect, Vertex2D point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width - 1 && point.y >= rect.y &&
           point.y <= rect.y + rect.height - 1;
}

/// Warps seeded pixels over others, and compares the whole destination.
template <class T>
void expectReference(const Picture<T>& src, ImageRect srcRoi, const Picture<T>& dst,
                     ImageRect dstRoi, const AffineCoeffs2D& map, Interpolation mode) {
    const Picture<T> before(dst.layout(), dst.size());
    Random(1).fill(src.elements());
    Random(2).fill(dst.elements());
    // Repeats the seed used for dst, so that pixels the warp must leave alone can be compared with
    // their former values at tolerance 0.
    Random(2).fill(before.elements());
    const Status status = warp(src, srcRoi, dst, dstRoi, map, mode);
    // A miss is a valid outcome for small rectangles. The loop below still runs, so a miss
    // reported where the reference finds covered pixels fails there.
    ASSERT_TRUE(status == StatusOk || status == StatusNoQuadIntersection) << status;

    dst.forEach([&](int32_t x, int32_t y, int32_t channel) {
        // Limits the output to the first wrong pixel. A failure earlier in the same test also
        // skips this comparison.
        if (testing::Test::HasFailure()) return;
        const Vertex2D point = sourceOf(map, x, y);
        // srcRoi may reach past the image, so the point must lie in both. Channels from `written`
        // upwards, such as the fourth of AC4, must keep their old values.
        const bool written = channel < dst.layout().written && holds(dstRoi, {1.0 * x, 1.0 * y}) &&
                             holds(srcRoi, point) && holds(src.whole(), point);
        EXPECT_NEAR(dst(x, y, channel),
                    written ? interpolate(src, point, channel, mode) : before(x, y, channel),
                    written ? toleranceOf<T>(mode) : 0)
            << dst.layout().name << ", mode " << mode << ", pixel " << x << ", " << y;
    });
}

/// A scale, mirror, shear and rotation that takes the middle of one image near that of the other.
AffineCoeffs2D randomMap(Random& random, ImageSize from, ImageSize to) {
    const double scaleX = random.real(0.5, 2.5) * (random.integer(0, 1) ? 1 : -1);
    const double scaleY = random.real(0.5, 2.5), shear = random.real(-1, 1);
    const double angle = random.real(0, 6.3), c = std::cos(angle), s = std::sin(angle);
    // The determinant works out as scaleX * scaleY, between 0.25 and 6.25 in size, so sourceOf can
    // always invert the map.
    AffineCoeffs2D map{c * scaleX, c * shear - s * scaleY, 0,
                       s * scaleX, s * shear + c * scaleY, 0};
    // With a00 = 1 and a01 = 0, widths of 13 and 19 give a shift of 3 before the random offset,
    // which takes the middle 6.5 to 9.5.
    map.a02 = (to.width - map.a00 * from.width - map.a01 * from.height) / 2 + random.real(-3, 3);
    map.a12 = (to.height - map.a10 * from.width - map.a11 * from.height) / 2 + random.real(-3, 3);
    return map;
}

template <class T>
class WarpKernels : public testing::Test {};
TYPED_TEST_SUITE(WarpKernels, WarpElements, );

TYPED_TEST(WarpKernels, AgreeWithTheReference) {
    // The sizes include 4 by 4, the smallest that keeps the cubic, and two with a side below 4,
    // where it turns linear.
    const struct {
        ImageSize size;
        Rows rows;
    } sources[] = {{{13, 11}, {.padding = 3}},
                   {{12, 9}, {.bottomUp = true, .fence = {.atStart = true}}},
                   {{4, 4}, {}},
                   {{3, 8}, {.fence = {.atStart = true}}},
                   {{7, 2}, {}}};
    Random random(3);
    for (const PixelLayout layout : kLayouts) {
        for (const auto& [size, rows] : sources) {
            const Picture<TypeParam> src(layout, size, rows), dst(layout, {19, 14}, rows);
            for (const Interpolation mode : kModes) {
                const AffineCoeffs2D map = randomMap(random, size, dst.size());
                expectReference(src, src.whole(), dst, dst.whole(), map, mode);
            }
        }
    }
}

TYPED_TEST(WarpKernels, ReachTheSourcesOutermostPixelsAndNoFurther) {
    // Takes source pixel (x, y) to (4 - y, x), so the 9 by 5 centres land exactly on the 5 by 9
    // ones and the border pixels are all needed.
    const AffineCoeffs2D quarterTurn{0, -1, 4, 1, 0, 0};
    for (const PixelLayout layout : kLayouts) {
        for (const Fence fence : kBothFences) {
            const Picture<TypeParam> src(layout, {9, 5}, {.fence = fence});
            const Picture<TypeParam> dst(layout, {5, 9}, {.fence = fence});
            for (const Interpolation mode : kModes) {
                expectReference(src, src.whole(), dst, dst.whole(), quarterTurn, mode);
            }
        }
    }
}

// Compares no pixels and ignores the status, since these maps may be singular. What counts is that
// every call returns without touching memory outside the images.
TYPED_TEST(WarpKernels, StayInsideBothImagesUnderExtremeMaps) {
    Random random(4);
    const auto extreme = [&] {
        const int32_t reach = random.integer(0, 1) ? 20 : 300;
        // Gives 0 or a signed power of ten. At exponents near 300 products of two coefficients can
        // overflow to infinity or vanish to 0.
        return random.integer(-1, 1) * std::pow(10, random.integer(-reach, reach));
    };
    // The tolerance of the row ends admits centres that lie far outside a source this compressed.
    std::vector<AffineCoeffs2D> maps = {{1e-15, 1e-14, 2, 0, 1, 0},
                                        {1e-15, -1e-14, 2, 0, 1, 0},
                                        {0, 1, 0, 1e-9, 1e7, -1e7},
                                        {1e-20, 1e-14, 0, 0, 1e-20, 0}};
    while (maps.size() < 100) {
        maps.push_back({extreme(), extreme(), extreme(), extreme(), extreme(), extreme()});
    }
    for (const PixelLayout layout : {kC1, kAC4, kP3}) {
        for (const Fence fence : kBothFences) {
            const Rows rows{.padding = 2, .fence = fence};
            const Picture<TypeParam> src(layout, {6, 7}, rows), dst(layout, {9, 5}, rows);
            for (const AffineCoeffs2D& map : maps) {
                for (const Interpolation mode : kModes)
                    warp(src, dst, map, mode | InterpSmoothEdge);
            }
        }
    }
}

TEST(WarpCoverage, IsExactlyTheCentresThatMapIntoTheClippedSourceRectangle) {
    Random random(5);
    const Picture<float> src(kC1, {12, 10}), dst(kC1, {20, 18});
    for (int trial = 0; trial < 600 && !HasFailure(); ++trial) {
        SCOPED_TRACE(trial);
        // Reaches up to column 18 of a source 12 wide, so many rectangles need clipping.
        const ImageRect srcRoi{random.integer(0, 5), random.integer(0, 5), random.integer(2, 14),
                               random.integer(2, 14)};
        const int32_t x = random.integer(0, 11), y = random.integer(0, 11);
        // Every fourth trial is one pixel wide and every fifth one pixel high, so every twentieth
        // is a single pixel. The upper limits keep the rectangle inside the 20 by 18 destination.
        const ImageRect dstRoi{x, y, trial % 4 == 0 ? 1 : random.integer(2, 20 - x),
                               trial % 5 == 0 ? 1 : random.integer(2, 18 - y)};
        expectReference(src, srcRoi, dst, dstRoi, randomMap(random, src.size(), dst.size()),
                        kModes[random.integer(0, 3)]);
    }
}

}  // namespace
}  // namespace kvtr::test
