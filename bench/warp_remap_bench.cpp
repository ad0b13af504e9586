// Items are destination voxels. The arguments are the interpolation code and the volume's depth;
// a depth of 1 runs the 2D engines.

#include <benchmark/benchmark.h>

#include <cmath>

#include "kvtr.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

constexpr int32_t kSide = 181;

/// Random planes of kSide x kSide voxels.
template <class T>
struct Planes {
    // Rows follow one another without gaps, so planes of one voxel type share this step whatever
    // their depth.
    static constexpr int32_t kStep = kSide * sizeof(T);

    // The pointers lead into this object's own block of voxels, so a copy would still refer to the
    // original.
    explicit Planes(int32_t depth) : voxels(Random(1).elements<T>(kSide * kSide * depth)) {
        for (int32_t z = 0; z < depth; ++z) pointers.push_back(&voxels[kSide * kSide * z]);
    }

    std::vector<T> voxels;
    std::vector<T*> pointers;
};

/// A turn about the centre, with a slight tilt.
template <class T, auto Warp>
void warp(benchmark::State& state) {
    const auto mode = Interpolation(state.range(0)), depth = int32_t(state.range(1));
    const Planes<T> src(depth), dst(depth);
    const Cuboid whole{0, 0, 0, kSide, kSide, depth};
    // The shifts keep the centre (90, 90) of each plane in place: 0.96 * 90 - 0.28 * 90 + 28.8 =
    // 90 and 0.28 * 90 + 0.96 * 90 - 21.6 = 90. The last row moves z by 0.05 * (y - x), up to 9
    // planes at two opposite corners and nothing at the centre.
    const AffineCoeffs3D turn{
        {{0.96, -0.28, 0, 28.8}, {0.28, 0.96, 0, -21.6}, {-0.05, 0.05, 1, 0}}};
    for (auto _ : state) {
        Warp(src.pointers.data(), {kSide, kSide, depth}, src.kStep, whole, dst.pointers.data(),
             dst.kStep, whole, &turn, mode);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(dst.voxels.size()));
}

/// The identity with a smooth ripple.
template <class T, auto Remap>
void remap(benchmark::State& state) {
    const auto mode = Interpolation(state.range(0)), depth = int32_t(state.range(1));
    const Planes<T> src(depth), dst(depth);
    // The maps reuse the plane arrays; the loop below replaces each of their random values.
    Planes<float> xs(depth), ys(depth), zs(depth);
    for (int32_t i = 0; i < kSide * kSide * depth; ++i) {
        // Splits the index into coordinates: 32943 = 181 * 181 + 181 + 1 is the voxel (1, 1, 1).
        const int32_t x = i % kSide, y = i / kSide % kSide, z = i / (kSide * kSide);
        xs.voxels[i] = float(x + 3 * std::sin(y / 19.0));
        // This ripple depends on z as well, so the planes of a deep volume differ in their maps.
        // With an amplitude of 3 and no margin, some points near the edges fall outside the
        // source.
        ys.voxels[i] = float(y + 3 * std::sin((z + x) / 17.0));
        zs.voxels[i] = float(z + 3 * std::sin(x / 23.0));
    }
    const VolumeSize size{kSide, kSide, depth};
    for (auto _ : state) {
        // The three maps have the same layout, so a single step describes them all.
        Remap(src.pointers.data(), size, src.kStep, {0, 0, 0, kSide, kSide, depth},
              xs.pointers.data(), ys.pointers.data(), zs.pointers.data(), xs.kStep,
              dst.pointers.data(), dst.kStep, size, mode);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(dst.voxels.size()));
}

void modesAndDepths(benchmark::internal::Benchmark* cases) {
    // Three modes and two depths make six cases for each entry point.
    cases->ArgNames({"mode", "depth"})
        ->ArgsProduct({{InterpNearest, InterpLinear, InterpCatmullRom}, {1, 40}});
}

BENCHMARK(warp<uint8_t, kvtrWarpAffine_8u_C1PV>)->Name("warp/8u")->Apply(modesAndDepths);
BENCHMARK(warp<uint16_t, kvtrWarpAffine_16u_C1PV>)->Name("warp/16u")->Apply(modesAndDepths);
BENCHMARK(warp<float, kvtrWarpAffine_32f_C1PV>)->Name("warp/32f")->Apply(modesAndDepths);
BENCHMARK(remap<uint8_t, kvtrRemap_8u_C1PV>)->Name("remap/8u")->Apply(modesAndDepths);
BENCHMARK(remap<uint16_t, kvtrRemap_16u_C1PV>)->Name("remap/16u")->Apply(modesAndDepths);
BENCHMARK(remap<float, kvtrRemap_32f_C1PV>)->Name("remap/32f")->Apply(modesAndDepths);

}  // namespace
}  // namespace kvtr::test
