// Items are destination pixels, of which the turned source covers seven in eight.

#include <benchmark/benchmark.h>

#include <cmath>

#include "support/values.h"
#include "warp2d/entry.h"

namespace kvtr::test {
namespace {

template <class T, Interpolation Mode>
void turnImage(benchmark::State& state) {
    constexpr int32_t kSide = 1000, kStep = kSide * sizeof(T);
    constexpr ImageRect kWhole{0, 0, kSide, kSide};
    const double c = std::cos(0.35), s = std::sin(0.35), middle = kSide / 2.0;
    // A turn by 0.35 radians, about 20 degrees, whose shifts keep the centre in place. With middle
    // = 500 they are about 201.8 and -141.1, and x = 0.939 * 500 - 0.343 * 500 + 201.8 gives 500
    // again.
    const AffineCoeffs2D turn{c, -s, middle * (1 - c + s), s, c, middle * (1 - s - c)};
    const auto src = Random(1).elements<T>(size_t{kSide} * kSide);
    std::vector<T> dst(src.size());
    for (auto _ : state) {
        // Source and destination share size, step and rectangle, so the turned corners fall
        // outside the destination.
        ownWarpAffine2D_C1(src.data(), {kSide, kSide}, kStep, kWhole, dst.data(), kStep, kWhole,
                           turn, Mode);
    }
    // Counts all 1,000,000 destination pixels, including those that the turned source does not
    // reach.
    state.SetItemsProcessed(state.iterations() * std::ssize(dst));
}
BENCHMARK(turnImage<uint8_t, InterpNearest>)->Name("warp2d/8u/nearest");
BENCHMARK(turnImage<uint8_t, InterpLinear>)->Name("warp2d/8u/linear");
BENCHMARK(turnImage<uint8_t, InterpCubic>)->Name("warp2d/8u/cubic");
BENCHMARK(turnImage<uint8_t, InterpCatmullRom>)->Name("warp2d/8u/catmull-rom");
BENCHMARK(turnImage<uint16_t, InterpLinear>)->Name("warp2d/16u/linear");
BENCHMARK(turnImage<float, InterpLinear>)->Name("warp2d/32f/linear");
BENCHMARK(turnImage<float, InterpCatmullRom>)->Name("warp2d/32f/catmull-rom");

}  // namespace
}  // namespace kvtr::test
