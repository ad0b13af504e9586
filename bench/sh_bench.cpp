// Items are directions. The argument is the order or the band.

#include <benchmark/benchmark.h>

#include <cmath>

#include "kvtr.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

constexpr int32_t kCount = 1000;

struct Workload {
    uint32_t order;
    std::vector<float> x, y, z;
    std::vector<float> samples = Random(1).elements<float>(kCount);
    // Room for 256 = (15 + 1)^2 basis values per direction, enough for orders up to 15, the
    // highest registered below. A higher order needs a larger array.
    std::vector<float> values = Random(2).elements<float>(size_t{kCount} * 256);
    // Memory for the library's state, in 64-bit units so that it is aligned to 8 bytes.
    std::vector<uint64_t> block;

    Workload(uint32_t maxOrder, SHType type) : order(maxOrder) {
        Random random(3);
        for (int32_t i = 0; i < kCount; ++i) {
            // A height and the matching radius give a unit vector: a height of 0.6 goes with a
            // radius of 0.8. Heights spread evenly over -1 to 1 spread the directions evenly over
            // the sphere.
            const double height = random.real(-1, 1), radius = std::sqrt(1 - height * height);
            x.push_back(float(radius * std::cos(i)));
            y.push_back(float(radius * std::sin(i)));
            z.push_back(float(height));
        }
        int32_t size = 0;
        // The size depends on order and type, so the state must be initialized with the same pair.
        kvtrSHGetSize_32f(order, type, &size);
        block.resize(size / sizeof(uint64_t));
        kvtrSHInit_32f(state(), order, type);
    }

    SHState* state() { return reinterpret_cast<SHState*>(block.data()); }
};

void basis(Workload& w) {
    kvtrSH_32f(w.x.data(), w.y.data(), w.z.data(), kCount, w.values.data(), w.order, w.state());
}

// Takes no state; here `order` is the number of the single band.
void band(Workload& w) {
    kvtrSHBand_32f(w.x.data(), w.y.data(), w.z.data(), kCount, w.values.data(), w.order);
}

void forward(Workload& w) {
    kvtrSHTFwd_32f_C1I(w.x.data(), w.y.data(), w.z.data(), w.samples.data(), kCount,
                       w.values.data(), w.order, w.state());
}

// Here `values` supplies the coefficients, random numbers at first, and `samples` receives the
// result.
void inverse(Workload& w) {
    kvtrSHTInv_32f_C1(w.values.data(), w.order, w.x.data(), w.y.data(), w.z.data(),
                      w.samples.data(), kCount, w.state());
}

// The workload is set up before the loop, so only the call itself is timed.
template <void (*Call)(Workload&), SHType Type>
void run(benchmark::State& state) {
    Workload workload(uint32_t(state.range(0)), Type);
    for (auto _ : state) Call(workload);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(run<basis, SHTypeDirect>)->Name("sh/direct")->Arg(4)->Arg(15);
BENCHMARK(run<basis, SHTypeRecurrent>)->Name("sh/recurrent")->Arg(4)->Arg(15);
BENCHMARK(run<band, SHTypeDirect>)->Name("sh/band")->Arg(4)->Arg(15);
BENCHMARK(run<forward, SHTypeRecurrent>)->Name("sh/forward")->Arg(4)->Arg(15);
BENCHMARK(run<inverse, SHTypeRecurrent>)->Name("sh/inverse")->Arg(4)->Arg(15);

}  // namespace
}  // namespace kvtr::test
