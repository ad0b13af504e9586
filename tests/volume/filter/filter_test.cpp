/*
 * Tests the 16-bit volume filter and its buffer size query. Most filter tests build a Call, whose
 * run() invokes the library on fenced memory, and compare the result with reference(), a direct
 * convolution. Because the library's rounding depends on the path it takes, pathOf() predicts that
 * path and quotientAt() divides in the same way. The remaining tests use literal results for
 * extreme sums, refused arguments and buffer sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "kvtr.h"
#include "support/images.h"
#include "support/scripted_core.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

struct Kernel {
    VolumeSize size;
    std::vector<int32_t> values;

    Kernel(VolumeSize sides, int32_t all)
        : size(sides), values(sides.width * sides.height * sides.depth, all) {}

    int64_t operator()(int32_t i, int32_t j, int32_t k) const {
        // Coefficients run along x first, then y, then z, the order in which run() passes them to
        // the filter.
        return values[(k * size.height + j) * size.width + i];
    }
};

Kernel randomKernel(VolumeSize size, int32_t magnitude, Random& random) {
    Kernel kernel(size, 0);
    for (int32_t& value : kernel.values) value = random.integer(-magnitude, magnitude);
    return kernel;
}

/// One call. The source is exactly the window that the filter may read.
struct Call {
    VolumeSize size;
    Kernel kernel;
    int32_t divisor;
    Point3 anchor = {};
    Rows rows = {};
    // This initializer reads size, kernel and rows, so src has to be declared after them. A width
    // of 16 with a kernel 3 wide needs 18 source elements per row.
    Volume<int16_t> src{{size.width + kernel.size.width - 1, size.height + kernel.size.height - 1,
                         size.depth + kernel.size.depth - 1},
                        rows};

    std::vector<int16_t> run(int32_t addedToSteps = 0) const {
        // Output x reads source positions x + anchor - i, so the window starts `margin` voxels
        // before the address that is passed. With a kernel 3 wide and anchor 0, the first output
        // reads from -2 to 0 and the margin is 2.
        const Point3 margin{kernel.size.width - 1 - anchor.x, kernel.size.height - 1 - anchor.y,
                            kernel.size.depth - 1 - anchor.z};
        const Fenced<const int16_t*> planes(src.size().depth, rows.fence);
        for (size_t z = 0; z < planes.size(); ++z) {
            // step() is in bytes and the pointer counts 16-bit elements, hence the halving. It is
            // negative for bottom-up rows, which moves the pointer the right way too.
            planes[z] = src.planes()[z] + (margin.y * (src.step() / 2) + margin.x);
        }
        int32_t bufferSize = 0;
        EXPECT_EQ(kvtrFilterGetBufSize(size, kernel.size, 1, &bufferSize), StatusOk);
        // The one-byte gap puts a buffer of even size at an odd address, so the filter has to cope
        // with unaligned work memory.
        const Fenced<uint8_t> buffer(bufferSize, {.atStart = rows.fence.atStart, .gap = 1});
        const Fenced<int32_t> coefficients(kernel.values, rows.fence);
        const Volume<int16_t> dst(size, rows);

        EXPECT_EQ(
            kvtrFilter_16s_C1PV(planes.data() + margin.z, src.step() + addedToSteps, dst.planes(),
                                dst.step() + addedToSteps, size, coefficients.data(), kernel.size,
                                anchor, divisor, buffer.data()),
            StatusOk);
        // The filter may use only the caller's buffer. The count covers the whole test, not just
        // this call.
        EXPECT_EQ(core.allocations, 0);
        return dst.values();
    }

    /// The one value that a constant source gives.
    int16_t runOnConstant(int16_t sample) const {
        src.fill([&](auto...) { return sample; });
        const auto result = run();
        EXPECT_EQ(result, std::vector(result.size(), result[0]));
        return result[0];
    }
};

enum class Path { Packed, FloatRow, Scalar };

Path pathOf(const Call& call) {
    const auto& values = call.kernel.values;
    const auto [lowest, highest] = std::ranges::minmax(values);
    const auto [width, height, depth] = call.kernel.size;
    // These limits must match the filter's own choice, or the reference rounds differently. With
    // coefficients that add up to 6500, a 3x3x4 kernel is Packed at width 16 and Scalar at 15,
    // while a 3x3x3 kernel at 15 is FloatRow. The sum is taken in 64 bits because 32-bit
    // coefficients could overflow it.
    if (lowest >= -32767 && highest <= 32766 && call.size.width >= 16 &&
        std::accumulate(values.begin(), values.end(), int64_t{0}) <= 98301 &&
        std::min({width, height, depth}) >= 3) {
        return Path::Packed;
    }
    const bool smallCube = width == height && width == depth && (width == 3 || width == 5);
    return smallCube ? Path::FloatRow : Path::Scalar;
}

/// A direct convolution, divided as the path does it. The sums here are exact in a double.
double quotientAt(const Call& call, Path path, int32_t x, int32_t y, int32_t z) {
    const auto [width, height, depth] = call.kernel.size;
    int64_t sum = 0;
    float floatSum = 0;
    // The order matters for floatSum: float additions round, so the rows must be added from the
    // last kernel row to the first. Each row is summed exactly before it is converted.
    for (int32_t k = depth - 1; k >= 0; --k) {
        for (int32_t j = height - 1; j >= 0; --j) {
            int64_t row = 0;
            for (int32_t i = 0; i < width; ++i) {
                row += call.kernel(i, j, k) *
                       call.src(x + width - 1 - i, y + height - 1 - j, z + depth - 1 - k);
            }
            sum += row;
            floatSum += float(row);
        }
    }
    // Every path divides by the float nearest to the divisor, even the one that computes in
    // double: 671088641 becomes 671088640.
    const auto divisor = float(call.divisor);
    const bool powerOfTwo = call.divisor > 0 && std::popcount(uint32_t(call.divisor)) == 1;
    if (path == Path::FloatRow) return floatSum * (1 / divisor);
    // Multiplying by a rounded reciprocal can differ from dividing. A negative power of two takes
    // this branch too, since powerOfTwo requires a positive divisor.
    if (path == Path::Packed && !powerOfTwo) return float(sum) * (1 / divisor);
    return double(sum) / divisor;
}

std::vector<int16_t> reference(const Call& call) {
    const Path path = pathOf(call);
    const Volume<int16_t> dst(call.size);
    dst.fill([&](int32_t x, int32_t y, int32_t z) {
        // Ties go to the even neighbour in the default rounding mode, so 6.5 gives 6. Clamping has
        // to precede the conversion to int16_t, which is undefined for a double out of range.
        return std::clamp(std::nearbyint(quotientAt(call, path, x, y, z)), -32768.0, 32767.0);
    });
    return dst.values();
}

/// Compares with the reference on a random source, with a random anchor and layout.
void expectConvolution(VolumeSize size, const Kernel& kernel, int32_t divisor, Random& random) {
    const auto coin = [&] { return random.integer(0, 1) == 1; };
    // The anchor may lie outside the kernel. Braced initializers are evaluated from left to right,
    // so a seed always draws the same case.
    const Point3 anchor{random.integer(-2, 9), random.integer(-2, 6), random.integer(-2, 6)};
    const Rows rows{.padding = coin() ? 5 : 0, .bottomUp = coin(), .fence = {.atStart = coin()}};
    const Call call{size, kernel, divisor, anchor, rows};
    if (coin()) {
        random.fill(call.src);
    } else {
        // Samples at the two extremes drive the sums far beyond what uniform noise reaches.
        call.src.fill([&](auto...) { return coin() ? INT16_MIN : INT16_MAX; });
    }
    EXPECT_EQ(call.run(), reference(call))
        << "width " << size.width << ", kernel " << kernel.size.width << "x" << kernel.size.height
        << "x" << kernel.size.depth << ", divisor " << divisor;
}

TEST(Filter, AgreesWithADirectConvolution) {
    constexpr VolumeSize kKernels[] = {{3, 3, 3}, {5, 5, 5}, {7, 3, 4}, {3, 3, 5}, {5, 5, 3},
                                       {4, 4, 3}, {9, 3, 3}, {1, 1, 1}, {2, 3, 3}, {7, 2, 1}};
    Random random(1);
    for (const VolumeSize kernelSize : kKernels) {
        // Sums of 32 bits, sums of more, and coefficients of more than 16 bits.
        for (const int32_t magnitude : {1, 1 << 8, (1 << 15) - 2, 1 << 27}) {
            // For magnitude 256 the divisors are 1024, 1281, -1024 and 1: a power of two, a value
            // that is none, a negative one, and one that lets large sums saturate.
            const int32_t power = 4 * int32_t(std::bit_ceil(uint32_t(magnitude)));
            for (const int32_t divisor : {power, 5 * magnitude + 1, -power, 1}) {
                const Kernel kernel = randomKernel(kernelSize, magnitude, random);
                // 16 is the smallest width at which pathOf() can answer Packed, so the widths fall
                // below, on and above that limit.
                for (const int32_t width : {random.integer(1, 15), 16, random.integer(17, 50)}) {
                    expectConvolution({width, 2, 2}, kernel, divisor, random);
                }
            }
        }
    }
}

TEST(Filter, EveryTeamGivesTheSameResult) {
    Random random(2);
    for (const int32_t budget : {2, 3, 4, 19}) {
        // The reference ignores the budget, so agreement here means that the team size does not
        // show. Both calls are Packed, one with a reciprocal and one with a power of two.
        core.threadBudget = budget;
        expectConvolution({19, 16, 17}, randomKernel({3, 3, 3}, 99, random), 500, random);
        expectConvolution({16, 16, 18}, randomKernel({6, 3, 4}, 99, random), 512, random);
    }
}

TEST(Filter, MirrorsTheKernelAboutTheAnchor) {
    const int16_t samples[] = {0, 0, 0, 1, 0, 0, 0};
    const int32_t kernel[] = {1, 2, 3};
    std::vector<int16_t> result(4);
    // The single 1 is at src[1]. With anchor 0, output x takes kernel[x - 1], and with anchor 1 it
    // takes kernel[x]. Together the two windows span exactly the seven samples, from src[-2] to
    // src[4].
    const int16_t* const src = samples + 2;
    int16_t* const dst = result.data();
    uint8_t buffer[192];
    kvtrFilter_16s_C1PV(&src, 0, &dst, 0, {4, 1, 1}, kernel, {3, 1, 1}, {0, 0, 0}, 1, buffer);
    EXPECT_EQ(result, (std::vector<int16_t>{0, 1, 2, 3}));
    kvtrFilter_16s_C1PV(&src, 0, &dst, 0, {4, 1, 1}, kernel, {3, 1, 1}, {1, 0, 0}, 1, buffer);
    EXPECT_EQ(result, (std::vector<int16_t>{1, 2, 3, 0}));
}

TEST(Filter, OddStepsAreRoundedDown) {
    Random random(3);
    for (const bool bottomUp : {false, true}) {
        const Call call{{17, 3, 1}, randomKernel({3, 3, 3}, 9, random), 64, {}, {0, bottomUp}};
        random.fill(call.src);
        // Source rows are 38 bytes apart, so the filter gets 39, or -37 when bottom-up. Rounding
        // down restores 38 and -38, whereas truncation towards zero would turn -37 into -36.
        EXPECT_EQ(call.run(1), reference(call));
    }
}

// 6500 / 1000 is a tie and rounds to 6, but 6500 times the float nearest to 0.001 lies above it.
TEST(Filter, PathDecidesTheLastBit) {
    const struct {
        int32_t width;
        VolumeSize kernelSize;
        std::vector<int32_t> taps;  ///< Add up to 6500. The rest meet zeros.
        int32_t kernelSum;
        int16_t expected;
    } cases[] = {
        {16, {3, 3, 4}, {6500}, 6500, 7},
        {15, {3, 3, 4}, {6500}, 6500, 6},
        {15, {3, 3, 3}, {6500}, 6500, 7},
        {16, {3, 3, 2}, {6500}, 6500, 6},
        {16, {3, 3, 4}, {6500}, 98301, 7},
        {16, {3, 3, 4}, {6500}, 98302, 6},
        {16, {3, 3, 4}, {32766, -26266}, 6500, 7},
        {16, {3, 3, 4}, {32767, -26267}, 6500, 6},
        {16, {3, 3, 4}, {-32767, 19267, 20000}, 6500, 7},
        {16, {3, 3, 4}, {-32768, 19268, 20000}, 6500, 6},
    };
    for (const auto& [width, kernelSize, taps, kernelSum, expected] : cases) {
        Kernel kernel(kernelSize, 0);
        // The taps fill the kernel from its last coefficient backwards. The last kernel plane is
        // the one that meets source plane 0, the only plane of ones.
        std::ranges::copy(taps, kernel.values.rbegin());
        // Splits the rest of the sum into three near-equal parts that meet zeros: 91801 becomes
        // 30600, 30600 and 30601. Only the coefficient sum changes, and no part exceeds the limit
        // for a single coefficient.
        for (int32_t i = 0; i < 3; ++i) kernel.values[i] = (kernelSum - 6500 + i) / 3;
        const Call call{{width, 1, 1}, kernel, 1000};
        call.src.fill([](int32_t, int32_t, int32_t z) { return z == 0; });
        EXPECT_EQ(call.run(), std::vector(width, expected))
            << width << " " << kernelSize.depth << " " << taps[0] << " " << kernelSum;
    }
}

TEST(Filter, LargeSumsDoNotWrap) {
    const struct {
        VolumeSize kernelSize;
        int32_t coefficient, divisor;
        int16_t sample, expected;
    } cases[] = {
        {{3, 3, 3}, 3640, 98280, 30000, 30000},
        {{3, 3, 3}, -30000, 1, -32768, 32767},
        {{3, 3, 3}, 1 << 20, 27 << 20, -32768, -32768},
        // Sums at the very ends of 32 bits, and just beyond.
        {{4, 4, 4}, 1024, 1 << 30, 32767, 2},
        {{4, 4, 4}, 1024, -1, -32768, 32767},
        {{4, 4, 1}, 4096, -1, -32768, 32767},
        {{4, 4, 4}, 1024, INT32_MIN, -32768, 1},
        {{4, 4, 4}, -1024, 1 << 17, -32768, 16384},
        // Beyond 64 bits.
        {{1024, 16, 9}, INT32_MIN, INT32_MAX, -32768, 32767},
    };
    for (const auto& [kernelSize, coefficient, divisor, sample, expected] : cases) {
        const Call call{{16, 1, 1}, Kernel(kernelSize, coefficient), divisor};
        // Expected values are literals because the reference sums in 64 bits and would itself
        // overflow in the last case. In the first, 27 * 3640 * 30000 is 2948400000, already more
        // than a signed 32-bit sum holds.
        EXPECT_EQ(call.runOnConstant(sample), expected) << coefficient << " / " << divisor;
    }
}

TEST(Filter, RefusalsWriteNothing) {
    const int16_t sample = 1, *const src = &sample;
    int16_t voxel = 7, *const dst = &voxel;
    const int32_t tap = 1;
    uint8_t buffer[160];
    constexpr VolumeSize kOne{1, 1, 1};
    const auto filter = [](auto from, auto to, VolumeSize size, auto kernel, VolumeSize kernelSize,
                           int32_t divisor, auto work) {
        return kvtrFilter_16s_C1PV(from, 2, to, 2, size, kernel, kernelSize, {}, divisor, work);
    };
    // The sizes are empty and the divisor is zero as well, so these four also show that a null
    // pointer is reported ahead of the other errors.
    EXPECT_EQ(filter(nullptr, &dst, {}, &tap, {}, 0, buffer), StatusNullPointer);
    EXPECT_EQ(filter(&src, nullptr, {}, &tap, {}, 0, buffer), StatusNullPointer);
    EXPECT_EQ(filter(&src, &dst, {}, nullptr, {}, 0, buffer), StatusNullPointer);
    EXPECT_EQ(filter(&src, &dst, {}, &tap, {}, 0, nullptr), StatusNullPointer);
    // From here each call has one bad argument: an empty side, a negative kernel side, an
    // excessive width, a zero divisor.
    EXPECT_EQ(filter(&src, &dst, {1, 0, 1}, &tap, kOne, 1, buffer), StatusBadSize);
    EXPECT_EQ(filter(&src, &dst, kOne, &tap, {1, 1, -1}, 1, buffer), StatusBadSize);
    EXPECT_EQ(filter(&src, &dst, {1 << 29, 1, 1}, &tap, kOne, 1, buffer), StatusBadSize);
    EXPECT_EQ(filter(&src, &dst, kOne, &tap, kOne, 0, buffer), StatusBadSize);
    EXPECT_EQ(voxel, 7);
}

TEST(FilterBufSize, IsOneSharePerThreadOrARefusal) {
    // A refusal must leave the output alone, so refused rows keep kUntouched as their expected
    // size. The rows with three channels fix the order of checks: an empty size comes before the
    // channel count, which comes before an excessive width. A kernel of 1 << 22 per side has 2^66
    // coefficients, a product that would wrap to 0 in 64 bits.
    constexpr int32_t kUntouched = -1, kHuge = INT32_MAX;
    const struct {
        VolumeSize size, kernelSize;
        int32_t channels;
        Status status;
        int32_t bytes = kUntouched;
    } cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 1, StatusOk, 2 * 160},
        {{100, 9, 9}, {3, 3, 3}, 1, StatusOk, 2 * 1088},
        {{640, 1, 1}, {7, 7, 7}, 1, StatusOk, 2 * 8896},
        {{(1 << 28) - 32, 1, 1}, {1, 1, 1}, 1, StatusOk, kHuge - 63},
        {{0, 1, 1}, {1, 1, 1}, 3, StatusBadSize},
        {{1, 1, 1}, {1, 0, 1}, 3, StatusBadSize},
        {{kHuge, 1, 1}, {1, 1, 1}, 3, StatusBadChannels},
        {{(1 << 28) - 31, 1, 1}, {1, 1, 1}, 1, StatusBadSize},
        {{1, 1, 1}, {1 << 22, 1 << 22, 1 << 22}, 1, StatusBadSize},
        {{kHuge, 1, 1}, {kHuge, kHuge, kHuge}, 1, StatusBadSize},
    };
    // Two threads account for the factor of 2 in the expected sizes.
    core.threadBudget = 2;
    for (const auto& [size, kernelSize, channels, status, bytes] : cases) {
        int32_t reported = kUntouched;
        EXPECT_EQ(kvtrFilterGetBufSize(size, kernelSize, channels, &reported), status);
        EXPECT_EQ(reported, bytes) << size.width << " " << kernelSize.width;
    }
    EXPECT_EQ(kvtrFilterGetBufSize({}, {}, 3, nullptr), StatusNullPointer);
}

}  // namespace
}  // namespace kvtr::test
