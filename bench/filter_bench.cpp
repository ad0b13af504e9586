// Items are destination voxels.

#include <benchmark/benchmark.h>

#include "kvtr.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

/// Averages with every coefficient equal to `weight`.
void boxFilter(benchmark::State& state, VolumeSize kernelSize, int32_t weight) {
    constexpr VolumeSize kSize{192, 192, 16};
    // The block exceeds the 192 x 192 x 16 result by the reach of the kernels. A kernel of 9
    // columns needs 192 + 8 = 200 columns, and one of 7 planes needs 16 + 6 = 22 planes of the 24.
    // A wider kernel needs a larger kSide.
    constexpr int32_t kSide = 200, kPlanes = 24, kStep = kSide * sizeof(int16_t);
    auto src = Random(1).elements<int16_t>(kSide * kSide * kPlanes), dst = src;
    int16_t *srcPlanes[kPlanes], *dstPlanes[kPlanes];
    for (int32_t z = 0; z < kPlanes; ++z) {
        srcPlanes[z] = &src[z * kSide * kSide];
        dstPlanes[z] = &dst[z * kSide * kSide];
    }

    const auto [width, height, depth] = kernelSize;
    const int32_t taps = width * height * depth;
    const std::vector<int32_t> kernel(taps, weight);
    int32_t bufferSize = 0;
    // The size depends on the kernel, so it is queried anew for each case with the same sizes that
    // the filter gets.
    kvtrFilterGetBufSize(kSize, kernelSize, 1, &bufferSize);
    std::vector<uint8_t> buffer(bufferSize);

    for (auto _ : state) {
        // The divisor is the sum of the coefficients, which makes the result an average: 27 taps
        // of weight 3000 divide by 81,000.
        kvtrFilter_16s_C1PV(srcPlanes, kStep, dstPlanes, kStep, kSize, kernel.data(), kernelSize,
                            {width - 1, height - 1, depth - 1}, taps * weight, buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kSize.width * kSize.height * kSize.depth);
}
BENCHMARK_CAPTURE(boxFilter, , VolumeSize{3, 3, 3}, 1)->Name("filter/3x3x3");
BENCHMARK_CAPTURE(boxFilter, , VolumeSize{5, 5, 5}, 1)->Name("filter/5x5x5");
BENCHMARK_CAPTURE(boxFilter, , VolumeSize{7, 7, 7}, 1)->Name("filter/7x7x7");
BENCHMARK_CAPTURE(boxFilter, , VolumeSize{9, 1, 1}, 1)->Name("filter/9x1x1");
// With samples of magnitude up to 32768, 27 * 3000 * 32768 is about 2.65e9, beyond the range of
// int32_t.
BENCHMARK_CAPTURE(boxFilter, , VolumeSize{3, 3, 3}, 3000)->Name("filter/3x3x3/wide_sums");
// A weight of 40,000 no longer fits int16_t, whose maximum is 32767.
BENCHMARK_CAPTURE(boxFilter, , VolumeSize{3, 3, 3}, 40'000)->Name("filter/3x3x3/float_rows");
BENCHMARK_CAPTURE(boxFilter, , VolumeSize{4, 3, 3}, 40'000)->Name("filter/4x3x3/scalar");

}  // namespace
}  // namespace kvtr::test
