// Items are triangles. The two sizes of the build show how its cost per triangle grows.

#include <benchmark/benchmark.h>

#include "kvtr.h"
#include "support/meshes.h"
#include "support/scripted_core.h"

namespace kvtr::test {
namespace {

constexpr double kMiB = 1 << 20;

void triangleRecords(benchmark::State& state) {
    const TestMesh mesh = curvedMesh(int32_t(state.range(0)));
    std::vector<TriangleAccel> records(mesh.triangleCount());
    for (auto _ : state) {
        kvtrTriangleAccelInit(records.data(), mesh.vertices.data(), mesh.indices.data(),
                              mesh.triangleCount());
    }
    state.SetItemsProcessed(state.iterations() * mesh.triangleCount());
}
BENCHMARK(triangleRecords)->Name("tree/records")->Arg(70'000);

/// Reports the most memory held at once, which must not exceed the budget and the tree together.
void buildTree(benchmark::State& state) {
    const TestMesh mesh = curvedMesh(int32_t(state.range(0)));
    const KDTreeBuildContext context{KDTreeBuildSAH, 30, 1, uint32_t(state.range(1)), nullptr};
    core = {};
    int32_t size = 0;
    for (auto _ : state) {
        KDTreeNode* tree;
        if (kvtrKDTreeBuildAlloc(&tree, mesh.vertices.data(), mesh.indices.data(),
                                 mesh.vertexCount(), mesh.triangleCount(), &size, &context)) {
            return state.SkipWithError("the build failed");
        }
        kvtrKDTreeFree(tree);
    }
    if (core.peakBytes - size > int64_t{context.memoryLimitMB} << 20) {
        return state.SkipWithError("the build exceeded its budget");
    }
    state.SetItemsProcessed(state.iterations() * mesh.triangleCount());
    state.counters["peakMiB"] = double(core.peakBytes) / kMiB;
    state.counters["treeMiB"] = size / kMiB;
}
BENCHMARK(buildTree)
    ->Name("tree/build")
    ->ArgNames({"triangles", "budgetMiB"})
    ->Args({70'000, 128})
    ->Args({1'000'000, 384})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvtr::test
