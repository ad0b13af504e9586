// Items are destination voxels. The arguments are the interpolation code and the factor in percent,
// the same on every axis, of a resize of a 181 x 217 x 181 volume.

#include <benchmark/benchmark.h>

#include <vector>

#include "kvtr.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

constexpr VolumeSize kSource{181, 217, 181};

/// Random voxels in plane arrays.
template <class T>
struct Planes {
    // All planes lie in one block, and `pointers` holds the start of each. They lead into this
    // object's own voxels, so a copy would still refer to the original.
    explicit Planes(VolumeSize volume)
        : size(volume),
          voxels(Random(1).elements<T>(size_t(volume.width) * volume.height * volume.depth)) {
        const ptrdiff_t planeSize = ptrdiff_t{size.width} * size.height;
        for (int32_t z = 0; z < size.depth; ++z) pointers.push_back(&voxels[planeSize * z]);
    }

    int32_t step() const { return size.width * int32_t{sizeof(T)}; }
    Cuboid whole() const { return {0, 0, 0, size.width, size.height, size.depth}; }

    VolumeSize size;
    std::vector<T> voxels;
    std::vector<T*> pointers;
};

// The entry point is a template argument, so one body serves the three voxel types; its signature
// must match T.
template <class T, auto Resize>
void resize(benchmark::State& state) {
    const auto mode = Interpolation(state.range(0));
    const double factor = double(state.range(1)) / 100;
    const Planes<T> src(kSource);
    // The casts round down: at 150 percent 181 x 217 x 181 becomes 271 x 325 x 271, and at 60
    // percent 108 x 130 x 108. The object is const, but its pointers lead to writable voxels, so
    // the resize can fill it.
    const Planes<T> dst({int32_t(kSource.width * factor), int32_t(kSource.height * factor),
                         int32_t(kSource.depth * factor)});
    int32_t size = 0;
    kvtrResizeGetBufSize(src.whole(), dst.whole(), 1, mode, &size);
    std::vector<uint8_t> buffer(size);
    // Taken from the rounded sizes, so that the source box maps onto the whole destination: 271 /
    // 181 is about 1.497, not 1.5.
    const double fx = double(dst.size.width) / kSource.width;
    const double fy = double(dst.size.height) / kSource.height;
    const double fz = double(dst.size.depth) / kSource.depth;
    for (auto _ : state) {
        Resize(src.pointers.data(), kSource, src.step(), src.whole(), dst.pointers.data(),
               dst.step(), dst.whole(), fx, fy, fz, 0, 0, 0, mode, buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(dst.voxels.size()));
}

void modesAndFactors(benchmark::internal::Benchmark* cases) {
    // The product of three modes and two factors gives six cases for each voxel type.
    cases->ArgNames({"mode", "percent"})
        ->ArgsProduct({{InterpNearest, InterpLinear, InterpCatmullRom}, {150, 60}})
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(resize<uint8_t, kvtrResize_8u_C1PV>)->Name("resize/8u")->Apply(modesAndFactors);
BENCHMARK(resize<uint16_t, kvtrResize_16u_C1PV>)->Name("resize/16u")->Apply(modesAndFactors);
BENCHMARK(resize<float, kvtrResize_32f_C1PV>)->Name("resize/32f")->Apply(modesAndFactors);

}  // namespace
}  // namespace kvtr::test
