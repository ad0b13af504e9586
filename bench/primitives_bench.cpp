// Items are array elements.

#include <benchmark/benchmark.h>

#include "primitives/arrays.h"
#include "primitives/sort.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

void dotProduct(benchmark::State& state) {
    const auto n = int32_t(state.range(0));
    // Two seeds, so that the product is not of an array with itself.
    const auto a = Random(1).elements<float>(n), b = Random(2).elements<float>(n);
    for (auto _ : state) {
        float dot;
        ownArrayDot_32f(a.data(), b.data(), n, &dot);
        // Makes the result count as used, so that the compiler cannot drop the computation.
        benchmark::DoNotOptimize(dot);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(dotProduct)->Name("primitives/dot")->Arg(256);

void sortAscending(benchmark::State& state) {
    const auto n = int32_t(state.range(0));
    const auto unsorted = Random(1).elements<float>(n);
    for (auto _ : state) {
        // The sort works in place, so each iteration needs a fresh copy; otherwise all but the
        // first would sort sorted data. The copy is part of the measured time.
        auto data = unsorted;
        ownArraySortAscend_32f(data.data(), n);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(sortAscending)->Name("primitives/sort")->Arg(10'000);

}  // namespace
}  // namespace kvtr::test
