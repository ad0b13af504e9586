/*
 * Checks what ownRemap2D does before a kernel runs: which status it returns, which method it
 * settles on and which part of the source it passes on. Call supplies valid arguments, a test
 * alters them and runs the entry, and ran() then runs the expected slot directly on a fresh
 * destination and compares the two. Refusals are judged by their status and an unchanged
 * destination, and odd steps by a constant image.
 */
#include "remap2d/entry.h"

#include "slots.h"

namespace kvtr::test {
namespace {

using enum Remap2DMethod;

/// A valid call. Its points run diagonally from the band before the source to the band behind it.
template <class T>
struct Call {
    static constexpr ImageSize kDstSize{9, 3};

    explicit Call(ImageSize size) : src(kC1, size, kGapped) {
        Random(1).fill(src.elements());
        xMap.forEach([&](int32_t x, int32_t y) {
            // For a width of 8 this gives -0.5, 0.5 and so on up to 7.5, so the first and last
            // columns lie half a pixel outside the source.
            xMap(x, y) = float(size.width * x) / 8 - 0.5f;
            yMap(x, y) = float(size.height * y) / 2 - 0.5f;
            // The points have to follow the order of the destination's pixels, because ran() hands
            // them to runSlot in place of the maps.
            points.push_back({xMap(x, y), yMap(x, y)});
        });
    }

    // The region reaches as far as its type allows, so a test that leaves it alone relies on the
    // entry to clip it to the source.
    Remap2DEntryArgs<T> args(Interpolation code) const {
        return {&src(0, 0),
                src.size(),
                src.elements().step(),
                {0, 0, INT32_MAX, INT32_MAX},
                xMap.origin(),
                xMap.step(),
                yMap.origin(),
                yMap.step(),
                &dst(0, 0),
                dst.elements().step(),
                kDstSize,
                code};
    }

    /// Whether the destination is what a slot makes of a fresh one.
    bool ran(const Slot& slot, PixelBounds region) const {
        // It has the layout, size and start values of dst, so pixels that a plain method leaves
        // alone compare equal and a stray write shows up.
        const Picture<T> expected(kC1, kDstSize, kGapped);
        runSlot(slot, src, region, points, expected);
        return dst.elements().values() == expected.elements().values();
    }

    Picture<T> src, dst{kC1, kDstSize, kGapped};
    // Only the x map asks for padding, so that the two maps do not share a row step and a mix-up
    // would show.
    Image<float> xMap{kDstSize, {.padding = 5}}, yMap{kDstSize};
    std::vector<Point> points;
};

TEST(Remap2DEntry, RefusesInOrderAndWritesNothing) {
    using Args = Remap2DEntryArgs<uint8_t>;
    // The rows stand in the order in which the checks must win: null pointers, sizes,
    // interpolation, steps, and last a region that misses the 8 x 7 source.
    const std::pair<Status, void (*)(Args&)> faults[] = {
        {StatusNullPointer, [](Args& a) { a.src = nullptr; }},
        {StatusNullPointer, [](Args& a) { a.dst = nullptr; }},
        {StatusNullPointer, [](Args& a) { a.xMap = nullptr; }},
        {StatusNullPointer, [](Args& a) { a.yMap = nullptr; }},
        {StatusBadSize, [](Args& a) { a.srcSize.width = 0; }},
        {StatusBadSize, [](Args& a) { a.srcSize.height = 0; }},
        {StatusBadSize, [](Args& a) { a.srcRegion.x = -1; }},
        {StatusBadSize, [](Args& a) { a.srcRegion.y = -1; }},
        {StatusBadSize, [](Args& a) { a.srcRegion.width = 0; }},
        {StatusBadSize, [](Args& a) { a.srcRegion.height = 0; }},
        {StatusBadSize, [](Args& a) { a.dstSize.width = 0; }},
        {StatusBadSize, [](Args& a) { a.dstSize.height = 0; }},
        {StatusBadInterpolation, [](Args& a) { a.interpolation = InterpBSpline; }},
        {StatusBadInterpolation, [](Args& a) { a.interpolation = InterpMitchell; }},
        {StatusBadInterpolation, [](Args& a) { a.interpolation = InterpSmoothEdge | 3; }},
        {StatusBadStep, [](Args& a) { a.srcStep = 0; }},
        {StatusBadStep, [](Args& a) { a.dstStep = -9; }},
        {StatusBadStep, [](Args& a) { a.xMapStep = 0; }},
        {StatusBadStep, [](Args& a) { a.yMapStep = 0; }},
        {StatusNoRectIntersection, [](Args& a) { a.srcRegion.x = 8; }},
        {StatusNoRectIntersection, [](Args& a) { a.srcRegion.y = 7; }},
    };
    const Call<uint8_t> call({8, 7});
    const auto untouched = call.dst.elements().values();
    for (size_t i = 0; i < std::size(faults); ++i) {
        // Each fault is tried alone, when both indices are equal, and together with each later
        // one, which must not change the status.
        for (size_t later = i; later < std::size(faults); ++later) {
            Args args = call.args(InterpLinear);
            faults[later].second(args);
            // The earlier fault goes in last because both may set the same field. Otherwise x = 8
            // would replace x = -1, and the call would report a missed source instead of a bad
            // size.
            faults[i].second(args);
            EXPECT_EQ((ownRemap2D<uint8_t, CpuVariant::Ssse3>(args)), faults[i].first)
                << i << ", " << later;
        }
    }
    EXPECT_EQ(call.dst.elements().values(), untouched);
}

// A method needs a source at least as wide and as high as its window. Lanczos with a side of 5
// becomes Cubic, with 3 Linear and with 1 Nearest, while Catmull-Rom goes from 4 straight to
// Linear.
template <class T, CpuVariant Build>
void expectMethodsLowered() {
    const struct {
        Interpolation code;
        int32_t side;
        Remap2DMethod method;
    } cases[] = {
        {InterpNearest, 6, Nearest},       {InterpLinear, 2, Linear},
        {InterpLinear, 1, Nearest},        {InterpCubic, 4, Cubic},
        {InterpCubic, 3, Linear},          {InterpCubic, 1, Nearest},
        {InterpCatmullRom, 4, CatmullRom}, {InterpCatmullRom, 3, Linear},
        {InterpLanczos, 6, Lanczos},       {InterpLanczos, 5, Cubic},
        {InterpLanczos, 3, Linear},        {InterpLanczos, 1, Nearest},
    };
    for (const auto& [code, side, method] : cases) {
        // The short side is tried as width and as height, since either one alone must lower the
        // method.
        for (ImageSize size : {ImageSize{side, 9}, ImageSize{9, side}}) {
            for (bool smooth : {kPlain, kSmooth}) {
                // Each run needs a fresh destination: the smooth edge blends with the old value,
                // so a second run over the same pixels would blend twice.
                const Call<T> call(size);
                ASSERT_EQ(
                    (ownRemap2D<T, Build>(call.args(smooth ? code | InterpSmoothEdge : code))),
                    StatusOk);
                EXPECT_TRUE(call.ran({method, smooth, &kC1, Build}, call.src.bounds()))
                    << code << ", " << side;
            }
        }
    }
}

TEST(Remap2DEntry, ChoosesTheMethodThatFitsTheSource) {
    expectMethodsLowered<uint8_t, CpuVariant::Ssse3>();
    expectMethodsLowered<uint16_t, CpuVariant::LowPower>();
    expectMethodsLowered<float, CpuVariant::Ssse3>();
    expectMethodsLowered<float, CpuVariant::LowPower>();
}

// Two rows of the region would be too few for a cubic window, but the source has 12, so Cubic
// stays and may read outside the region.
TEST(Remap2DEntry, ClipsTheRegionAndDoesNotLowerTheMethodForIt) {
    const Call<float> call({12, 12});
    auto args = call.args(InterpCubic | InterpSmoothEdge);
    // Adding 3 to this width would overflow. The clipped region ends at column 11, the last of the
    // source, and at row 5 + 2 - 1 = 6.
    args.srcRegion = {3, 5, INT32_MAX, 2};
    ASSERT_EQ((ownRemap2D<float, CpuVariant::Ssse3>(args)), StatusOk);
    EXPECT_TRUE(call.ran({Cubic, kSmooth}, {3, 5, 11, 6}));
}

TEST(Remap2DEntry, TakesStepsThatAreNoMultipleOfTheElementSize) {
    // The step is 9 * 4 + 1 = 37 bytes, so rows after the first can start at addresses that are
    // not aligned for a float.
    constexpr int32_t kSide = 9, kStep = kSide * sizeof(float) + 1;
    const auto imageOf = [](float value) {
        // The last row has no spare byte after it: 8 * 37 + 36 = 332 bytes end exactly with its
        // last element.
        Fenced<uint8_t> bytes(kSide * kStep - 1);
        for (int32_t i = 0; i < kSide * kSide; ++i) {
            // Element 10, for example, is column 1 of row 1 and goes to byte 37 + 4 = 41.
            storeUnaligned(&bytes[i / kSide * kStep + i % kSide * sizeof(float)], value);
        }
        return bytes;
    };
    const auto floats = [](const Fenced<uint8_t>& bytes) {
        return reinterpret_cast<float*>(bytes.data());
    };
    for (Interpolation code :
         {InterpNearest, InterpLinear, InterpCubic, InterpCatmullRom, InterpLanczos}) {
        // Both maps say 3 everywhere and the source is 7 everywhere, so each method must turn the
        // destination into a copy of the source, down to the odd bytes between the rows.
        const auto src = imageOf(7), map = imageOf(3), dst = imageOf(0);
        ownRemap2D<float, CpuVariant::Ssse3>({floats(src),
                                              {kSide, kSide},
                                              kStep,
                                              {0, 0, kSide, kSide},
                                              floats(map),
                                              kStep,
                                              floats(map),
                                              kStep,
                                              floats(dst),
                                              kStep,
                                              {kSide, kSide},
                                              code | InterpSmoothEdge});
        EXPECT_EQ(dst.values(), src.values()) << code;
    }
}

}  // namespace
}  // namespace kvtr::test
