// Items are destination pixels. The argument is the interpolation code.

#include <benchmark/benchmark.h>

#include <cmath>

#include "remap2d/entry.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

/// A ripple whose windows all lie inside the source.
template <class T>
void remap(benchmark::State& state) {
    // The ripple moves a point by at most 4 pixels, so the coordinates stay between 8 - 4 = 4 and
    // 8 + 255 + 4 = 267 in a source whose last index is 271. That leaves 4 pixels for the window
    // on each side; a stronger ripple or a wider window needs a larger margin.
    constexpr int32_t kSide = 256, kMargin = 8, kSrcSide = kSide + 2 * kMargin;
    const auto src = Random(1).elements<T>(kSrcSide * kSrcSide);
    std::vector<T> dst(kSide * kSide);
    std::vector<float> xMap, yMap;
    // Both maps are filled row by row without gaps, which is the layout that kMapStep describes.
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            xMap.push_back(float(kMargin + x + 4 * std::sin(y / 9.0)));
            yMap.push_back(float(kMargin + y + 4 * std::sin(x / 7.0)));
        }
    }
    constexpr int32_t kMapStep = kSide * sizeof(float);
    for (auto _ : state) {
        // The variant is a template argument, so the SSSE3 code runs whatever else the processor
        // offers, and the processor must support it.
        ownRemap2D<T, CpuVariant::Ssse3>({src.data(),
                                          {kSrcSide, kSrcSide},
                                          kSrcSide * sizeof(T),
                                          {0, 0, kSrcSide, kSrcSide},
                                          xMap.data(),
                                          kMapStep,
                                          yMap.data(),
                                          kMapStep,
                                          dst.data(),
                                          kSide * sizeof(T),
                                          {kSide, kSide},
                                          Interpolation(state.range(0))});
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// Registers one case per interpolation code; remap() casts the argument back to Interpolation.
void everyMethod(benchmark::internal::Benchmark* cases) {
    for (int code : {InterpNearest, InterpLinear, InterpCubic, InterpCatmullRom, InterpLanczos}) {
        cases->Arg(code);
    }
}
BENCHMARK(remap<uint8_t>)->Name("remap2d/8u")->Apply(everyMethod);
BENCHMARK(remap<uint16_t>)->Name("remap2d/16u")->Apply(everyMethod);
BENCHMARK(remap<float>)->Name("remap2d/32f")->Apply(everyMethod);

}  // namespace
}  // namespace kvtr::test
