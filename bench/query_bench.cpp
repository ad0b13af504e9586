// Items are rays, 512 x 512 of them against a curved mesh of 70,000 triangles. An argument of 0
// takes the 4-wide path, one of 1 the general path.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kvtr.h"
#include "support/meshes.h"
#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

constexpr int32_t kSide = 512;
constexpr size_t kRays = size_t{kSide} * kSide;

// The mesh, its bounding box, triangle records and tree, as the queries take them. The context
// holds the address of this object's own box, so a scene must stay where it was constructed. The
// mesh is declared before the records because their initializer asks it for the triangle count.
struct BenchScene {
    TestMesh mesh = curvedMesh(70'000);
    BoundBox box{};
    std::vector<TriangleAccel> records = std::vector<TriangleAccel>(mesh.triangleCount());
    KDTreeNode* tree = nullptr;
    IntersectContext context{};

    BenchScene() {
        kvtrSetBoundBox_32f(mesh.vertices.data(), mesh.vertexCount(), &box);
        kvtrTriangleAccelInit(records.data(), mesh.vertices.data(), mesh.indices.data(),
                              mesh.triangleCount());
        // The fourth value is the memory budget of the build in MiB.
        const KDTreeBuildContext build{KDTreeBuildSAH, 30, 1, 256, nullptr};
        int32_t size;
        kvtrKDTreeBuildAlloc(&tree, mesh.vertices.data(), mesh.indices.data(), mesh.vertexCount(),
                             mesh.triangleCount(), &size, &build);
        context = {&box, records.data(), tree};
    }
    // The build allocated the tree, and the scene owns it; the context merely points to it.
    ~BenchScene() { kvtrKDTreeFree(tree); }
};

// Builds the scene at the first call and hands the same one to each later caller. The benchmarks
// call it before their loops, so the build is not timed.
const BenchScene& scene() {
    static const BenchScene shared;
    return shared;
}

/// Three planes of one value per ray, one spare value in front so that an offset of 1 unaligns
/// them.
struct Planes {
    std::vector<float> values[3];
    float* at[3];

    // Calls `valueOf(i)` once per axis, so it must return the same vector each time. The 4 spare
    // floats leave room for offsets of 0 to 4. The pointers in `at` lead into this object's own
    // vectors, so a copy would still refer to the original.
    Planes(int offset, auto valueOf) {
        for (int axis = 0; axis < 3; ++axis) {
            values[axis].resize(kRays + 4);
            for (size_t i = 0; i < kRays; ++i) values[axis][i + offset] = valueOf(i)[axis];
            at[axis] = values[axis].data() + offset;
        }
    }
};

Vec3<float> eyeOrigin() {
    return {0.1f, 0.3f, 3};
}

// The direction from the eye to pixel i on the plane z = 0, row by row from the top left. Pixel 0
// lies at (-1.3, 1.3, 0), which gives (-1.4, 1, -3). It is not normalized, so a distance along it
// counts in lengths of this vector.
Vec3<float> eyeDirection(size_t i) {
    const auto x = float(i % kSide), y = float(i / kSide);
    return Vec3<float>{-1.3f + 2.6f * x / kSide, 1.3f - 2.6f * y / kSide, 0} - eyeOrigin();
}

/// Ends the run with an error if the queries allocated.
void reportRays(benchmark::State& state, int64_t allocations) {
    // The counter is compared with its value from before the loop, so a single allocation in any
    // iteration fails the run.
    if (core.allocations != allocations) state.SkipWithError("the query allocated");
    state.SetItemsProcessed(state.iterations() * int64_t{kRays});
}

void eyeRays(benchmark::State& state) {
    const BenchScene& s = scene();
    const int offset = int(state.range(0));
    const Planes directions(offset, eyeDirection);
    std::vector<float> dist(kRays + 4), weights[2] = {dist, dist};
    std::vector<int32_t> hits(kRays + 4);
    float* const w[2] = {weights[0].data() + offset, weights[1].data() + offset};
    const Vec3<float> o = eyeOrigin();
    // Read after scene() has built the tree, so that only the queries count.
    const int64_t allocations = core.allocations;
    for (auto _ : state) {
        // The query overwrites the distances with those of the hits, so they go back to a far
        // limit before each pass. The fill is timed too.
        std::fill(dist.begin(), dist.end(), 1e30f);
        kvtrIntersectEyeSO_32f(&o[0], directions.at, dist.data() + offset, w, hits.data() + offset,
                               &s.context, {kSide, kSide});
    }
    reportRays(state, allocations);
}
BENCHMARK(eyeRays)->Name("query/eye")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void scatteredRays(benchmark::State& state) {
    const BenchScene& s = scene();
    const int offset = int(state.range(0));
    // From points around the mesh to points of its box.
    Random random(1);
    // The first kRays points are the origins, the rest the targets.
    std::vector<Vec3<float>> points(2 * kRays);
    for (size_t i = 0; i < kRays; ++i) {
        Vec3<float> p;
        do {
            p = randomPoint(random, 1);
        } while (dot(p, p) > 1 || dot(p, p) < 0.01f);
        // Moves the point onto a sphere of radius 2.5: (0.3, 0.4, 0) has length 0.5 and becomes
        // (1.5, 2, 0). The loop above rejects lengths below 0.1, which keeps the division away
        // from zero.
        points[i] = p * (2.5f / std::sqrt(dot(p, p)));
        points[kRays + i] = randomPoint(random, 1.2);
    }
    const Planes origins(offset, [&](size_t i) { return points[i]; });
    // The target lies at distance 1 along the unnormalized direction.
    const Planes directions(offset, [&](size_t i) { return points[kRays + i] - points[i]; });
    std::vector<float> dist(kRays + 4), weights[2] = {dist, dist};
    std::vector<int32_t> hits(kRays + 4);
    float* const w[2] = {weights[0].data() + offset, weights[1].data() + offset};
    const int64_t allocations = core.allocations;
    for (auto _ : state) {
        std::fill(dist.begin(), dist.end(), 1e30f);
        kvtrIntersectMO_32f(origins.at, directions.at, dist.data() + offset, w,
                            hits.data() + offset, &s.context, {kSide, kSide});
    }
    reportRays(state, allocations);
}
BENCHMARK(scatteredRays)->Name("query/scattered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// Shadow rays from a light beside the eye to the points that the eye rays hit.
void shadowRays(benchmark::State& state) {
    const BenchScene& s = scene();
    const int offset = int(state.range(0));
    // The eye pass only prepares the shadow rays, so it runs once, untimed and without the offset.
    const Planes view(0, eyeDirection);
    std::vector<float> dist(kRays, 1e30f), weights[2] = {dist, dist};
    std::vector<int32_t> hits(kRays);
    float* const w[2] = {weights[0].data(), weights[1].data()};
    const Vec3<float> eye = eyeOrigin(), light = eye + Vec3<float>{2, 3, 0};
    kvtrIntersectEyeSO_32f(&eye[0], view.at, dist.data(), w, hits.data(), &s.context,
                           {kSide, kSide});
    const Planes shadows(offset, [&](size_t i) {
        // Stopping at 0.999 of the distance keeps the end point just in front of the surface that
        // the eye ray hit, so that this surface does not shadow itself. A ray that missed gets a
        // placeholder point, which the mask below excludes.
        const float reach = hits[i] >= 0 ? dist[i] * 0.999f : 1;
        return eye + eyeDirection(i) * reach - light;
    });
    std::vector<int32_t> active(kRays + 4), mask(kRays + 4), occluders(kRays + 4);
    // 0 marks a ray to trace, and -1 one whose eye ray hit nothing.
    for (size_t i = 0; i < kRays; ++i) active[i + offset] = hits[i] >= 0 ? 0 : -1;
    const int64_t allocations = core.allocations;
    for (auto _ : state) {
        // The query may write to the mask, so each pass starts from the same one. The sizes match,
        // so the assignment reuses the storage.
        mask = active;
        kvtrIntersectAnySO_32f(&light[0], shadows.at, occluders.data() + offset,
                               mask.data() + offset, {kSide, kSide}, &s.context);
    }
    reportRays(state, allocations);
}
BENCHMARK(shadowRays)->Name("query/shadow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvtr::test
