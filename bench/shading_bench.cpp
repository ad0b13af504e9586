// Items are rays. An argument of 1024 takes the 4-wide path, one of 1023 the general path.

#include <benchmark/benchmark.h>

#include "kvtr.h"
#include "support/values.h"

namespace kvtr::test {
namespace {

constexpr int32_t kRays = 1024, kTriangles = kRays / 4;

struct Packet {
    // Each plane takes 4096 bytes, so aligning the first to 16 bytes aligns all three.
    alignas(16) float values[3][kRays];
    // These lead into this object's own values, so a packet must not be copied and then outlive or
    // stand apart from its original.
    float* const planes[3] = {values[0], values[1], values[2]};

    explicit Packet(uint64_t seed) {
        Random random(seed);
        for (auto& plane : values) {
            // Values of at most 0.5 keep the sum of any two within 1.
            for (float& value : plane) value = float(random.real(0, 0.5));
        }
    }
};

/// Runs of six rays hit the same triangle, and every eighth run misses.
struct Scene {
    Packet a{1}, b{2}, result{3};
    alignas(16) int32_t hits[kRays], indices[4 * kTriangles];
    const float point[3] = {1, 2, 3};

    Scene() {
        // Rays 36 to 41 hit triangle 6, rays 42 to 47 miss, and rays 48 to 53 hit triangle 8.
        // Groups of four thus meet one triangle, two triangles, a mix of hits and misses, or
        // misses alone. The highest triangle is 1023 / 6 = 170, below kTriangles.
        for (int32_t i = 0; i < kRays; ++i) hits[i] = i / 6 % 8 == 7 ? -1 : i / 6;
        // Triangle t gets the entries t to t + 3, so the largest is 255 + 3 = 258.
        for (int32_t i = 0; i < 4 * kTriangles; ++i) indices[i] = i / 4 + i % 4;
    }
};

void shade(benchmark::State& state, Status (*operation)(Scene&, int32_t)) {
    Scene scene;
    const auto length = int32_t(state.range(0));
    for (auto _ : state) operation(scene, length);
    state.SetItemsProcessed(state.iterations() * length);
}

Status castEye(Scene& s, int32_t n) {
    // The rays form an image of one row, n wide.
    return kvtrCastEye_32f(s.point, s.point, s.point, 1, 1, {n, 1}, s.result.planes, {n, 1});
}
Status castReflection(Scene& s, int32_t n) {
    return kvtrCastReflectionRay_32f(s.a.planes, s.hits, s.b.planes, s.result.planes, n);
}
Status hitPoint(Scene& s, int32_t n) {
    return kvtrHitPoint3DEpsS0_32f_M(s.point, s.a.planes, s.b.planes[0], s.hits, s.result.planes, n,
                                     0.999f);
}
Status smoothNormal(Scene& s, int32_t n) {
    // Passes the first plane alone; the planes adjoin, so 3072 floats follow from there.
    return kvtrSurfSmoothNormal_32f(s.a.planes[0], s.indices, s.hits, s.b.planes, s.result.planes,
                                    n, 4);
}
Status dotProduct(Scene& s, int32_t n) {
    return kvtrDot_32f_P3C1M(s.a.planes, s.b.planes, s.hits, s.result.planes[0], n);
}
Status addMulMul(Scene& s, int32_t n) {
    return kvtrAddMulMul_32f_AC1P3IM(s.point, s.b.planes[0], s.a.planes, s.hits, s.result.planes,
                                     n);
}

void bothPaths(benchmark::internal::Benchmark* cases) {
    // Both lengths use the same aligned arrays, so the paths differ by length alone: 1023 is not a
    // multiple of 4.
    cases->Arg(kRays)->Arg(kRays - 1);
}
BENCHMARK_CAPTURE(shade, , castEye)->Name("shading/cast_eye")->Apply(bothPaths);
BENCHMARK_CAPTURE(shade, , castReflection)->Name("shading/cast_reflection")->Apply(bothPaths);
BENCHMARK_CAPTURE(shade, , hitPoint)->Name("shading/hit_point")->Apply(bothPaths);
BENCHMARK_CAPTURE(shade, , smoothNormal)->Name("shading/smooth_normal")->Apply(bothPaths);
BENCHMARK_CAPTURE(shade, , dotProduct)->Name("shading/dot")->Apply(bothPaths);
BENCHMARK_CAPTURE(shade, , addMulMul)->Name("shading/add_mul_mul")->Apply(bothPaths);

}  // namespace
}  // namespace kvtr::test
