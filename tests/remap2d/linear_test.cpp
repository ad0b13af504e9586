// What sets the bilinear kernels apart from each other.

#include "remap2d/linear.h"

#include "slots.h"

namespace kvtr::test {
namespace {

using enum Remap2DMethod;

// The taps are given row by row: 0 and 1 on top, 2 and 3 below, the same in each channel.
template <class T>
Picture<T> squareOf(const PixelLayout& layout, std::array<double, 4> taps) {
    Picture<T> src(layout, {2, 2}, kGapped);
    src.fill([&](int32_t x, int32_t y, int32_t) { return taps[2 * y + x]; });
    return src;
}

template <class T>
T sampleSquare(const Slot& slot, std::array<double, 4> taps, Point point) {
    return sampleAt(slot, squareOf<T>(*slot.layout, taps), {0, 0, 1, 1}, point);
}

TEST(Remap2DLinear, FixedPointAdds33BeforeItTruncates) {
    // The sum lies 32 units below 48 << 20.
    EXPECT_EQ(sampleSquare<uint8_t>({Linear}, {20, 30, 75, 181}, {7594 / 16384.0, 3849 / 16384.0}),
              48);
    // In units of 2^-20 the sum is 64 short of 1, too far for the added 33 to lift it, so it
    // truncates to 0 where rounding to nearest would give 1.
    EXPECT_EQ(sampleSquare<uint8_t>({Linear}, {0, 0, 1, 1}, {0, 16383 / 16384.0}), 0);
}

// Both results are floats next to 2.8. Going from the left tap by the difference, 1 + 0.9 * (3 -
// 1), gives 2.79999995, while weighing each tap and adding ends one float lower.
TEST(Remap2DLinear, OnlyThePlainOneChannelKernelWeighsItsTaps) {
    const std::array<double, 4> taps{1, 3, 1, 3};
    EXPECT_EQ(sampleSquare<float>({Linear}, taps, {0.9, 0}), 2.79999971f);
    EXPECT_EQ(sampleSquare<float>({Linear, kPlain, &kP3}, taps, {0.9, 0}), 2.79999995f);
    EXPECT_EQ(sampleSquare<float>({Linear, kSmooth}, taps, {0.9, 0}), 2.79999995f);
}

// A NaN spoils a sum even with weight 0, so it reveals which pixels are read. On the region's last
// pixel the float kernel must use columns 0 and 1 with a fraction of 1, not columns 1 and 2.
TEST(Remap2DLinear, StepsBackAtTheRegionOrAtTheImage) {
    const Picture<float> src(kC1, {4, 4}, kGapped);
    src.fill([](int32_t x, int32_t y, int32_t) { return x > 1 || y > 1 ? kNaN : 5; });
    EXPECT_EQ(sampleAt({Linear}, src, {0, 0, 1, 1}, {1, 1}), 5);
    src(1, 1) = kNaN;
    EXPECT_EQ(sampleAt({Linear}, src, {0, 0, 0, 0}, {0, 0}), 5);

    const Picture<double> wide(kC1, {4, 4}, kGapped);
    // Here the NaNs lie on the other side. The double kernels step back only at the image's edge,
    // so at (1, 1) they must read pixels 1 and 2 although the region ends at 1.
    wide.fill([](int32_t x, int32_t y, int32_t) { return x < 1 || y < 1 ? kNaN : 5; });
    for (bool smooth : {kPlain, kSmooth}) {
        EXPECT_EQ(sampleAt({Linear, smooth}, wide, {0, 0, 1, 1}, {1, 1}), 5);
    }
}

template <class Layout, class T>
Picture<T> unclipped(const Picture<T>& src, const std::vector<float>& x,
                     const std::vector<float>& y) {
    // The destination is a single row with one pixel per coordinate pair, so its step can be 0.
    Picture<T> dst(src.layout(), {int32_t(x.size()), 1}, kGapped);
    ownRemap2DKernelLinearUnclipped<T, Layout>(
        {src.argument(), src.elements().step(), src.size().width - 1, src.size().height - 1},
        {dst.argument(), 0, 0}, x.data(), y.data(), dst.size().width);
    return dst;
}

// The points include the first and the last pixel, where a kernel without clipping could most
// easily read too far, as well as two between pixels. Both calls must list them in the same order.
template <class T, class Layout>
void expectUnclippedLikePlain(const PixelLayout& layout) {
    const Picture<T> src(layout, {5, 4}, kGapped), plain(layout, {4, 1}, kGapped);
    Random(1).fill(src.elements());
    runSlot({Linear, kPlain, &layout}, src, src.bounds(), {{0, 0}, {1.3, 2.6}, {4, 3}, {2, 1.5}},
            plain);
    EXPECT_EQ(unclipped<Layout>(src, {0, 1.3f, 4, 2}, {0, 2.6f, 3, 1.5f}).elements().values(),
              plain.elements().values())
        << layout.name;
}

// The argument only carries the element type; its value is not used.
TEST(Remap2DLinearUnclipped, IsThePlainKernelInsideTheImage) {
    const auto everyLayout = []<class T>(T) {
        expectUnclippedLikePlain<T, C1>(kC1);
        expectUnclippedLikePlain<T, C3>(kC3);
        expectUnclippedLikePlain<T, C4>(kC4);
        expectUnclippedLikePlain<T, AC4>(kAC4);
        expectUnclippedLikePlain<T, P3>(kP3);
        expectUnclippedLikePlain<T, P4>(kP4);
    };
    everyLayout(uint8_t{});
    everyLayout(uint16_t{});
    everyLayout(float{});
}

// At 1.5, half a pixel past the last column, the 8-bit kernel keeps the edge. The others continue
// the line: 100 + 1.5 * 100 = 250, and for 16 bits 98302.5 and -32767.5 are cut to 65535 and 0.
TEST(Remap2DLinearUnclipped, BeyondTheLastColumnKeepsTheEdgeOrExtrapolatesAndSaturates) {
    const auto beyond = []<class T>(T left, double right) {
        return unclipped<C1>(squareOf<T>(kC1, {double(left), right, 0, 0}), {1.5f}, {0})(0, 0, 0);
    };
    EXPECT_EQ(beyond(uint8_t{100}, 200), 200);
    EXPECT_EQ(beyond(100.0f, 200), 250);
    EXPECT_EQ(beyond(uint16_t{100}, 200), 250);
    EXPECT_EQ(beyond(uint16_t{0}, 65535), 65535);
    EXPECT_EQ(beyond(uint16_t{65535}, 0), 0);
}

// Both pixels sample the same point, yet their last bits differ: the final one blends down the
// columns and then across, (3 * 0.7) * 0.1, and the other across first, (3 * 0.1) * 0.7.
TEST(Remap2DLinearUnclipped, BlendsTheLastPixelColumnsFirst) {
    const auto dst = unclipped<C1>(squareOf<float>(kC1, {0, 0, 0, 3}), {0.1f, 0.1f}, {0.7f, 0.7f});
    EXPECT_EQ(bitsOf(dst(0, 0)), 0x3E570A3Eu);
    EXPECT_EQ(bitsOf(dst(1, 0)), 0x3E570A3Du);
}

}  // namespace
}  // namespace kvtr::test
