/*
 * Drives the SAH build from an unchecked mesh to a finished tree block. Budget and mesh are tested
 * first, then a builder is set up with event arrays and arenas sized from the mesh. Clipping
 * yields the root's polygons, subdivision grows the nodes from them, and emission copies the
 * result out. The first failure ends the build, and the owning pointer frees the builder.
 */
#include "raytrace/tree/sah_build.h"

#include <algorithm>
#include <cmath>

#include "raytrace/tree/clipping.h"

namespace kvtr {
namespace {

constexpr int64_t kBuilderCharge = 400;
static_assert(sizeof(KDTreeBuilder) <= kBuilderCharge);

/// A first estimate, to turn away a hopeless budget. It also keeps triangle numbers within the 27
/// bits that a polygon has for them.
int64_t estimatedNeed(const CountedMesh& mesh) {
    // The 84 bytes are 48 of events and 36 of polygons. A 32-bit budget therefore admits at most
    // about 51 million triangles, well below 2^27, or about 134 million.
    return 12 * int64_t{mesh.vertexCount} + 84 * int64_t{mesh.triangleCount} + kBuilderCharge +
           2 * (KDTreePool::kHeaderCharge + KDTreePool::kChunkBytes);
}

/// Whether every corner of every triangle exists and is finite.
bool isSound(const CountedMesh& mesh) {
    const auto isFinite = [](float coordinate) { return std::isfinite(coordinate); };
    for (int32_t t = 0; t < mesh.triangleCount; ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            const int32_t number = mesh.vertexNumber(t, corner);
            // Must come before the coordinates are read, since a bad number would lead outside the
            // vertex array.
            if (number < 0 || number >= mesh.vertexCount) return false;
            if (!std::ranges::all_of(std::span(mesh.vertex(t, corner), 3), isFinite)) return false;
        }
    }
    return true;
}

/// The next multiple of a chunk's size above `bytes`.
int64_t arenaSize(int64_t bytes) {
    // The extra byte is needed because an arena refuses a request that ends exactly at its end.
    // Thus 0 bytes give one chunk, and exactly one chunk gives two.
    return roundUp(bytes + 1, KDTreePool::kChunkBytes);
}

Status allocateEventArrays(EventArrays& arrays, int32_t triangleCount) {
    for (Block<float>* array : {&arrays.starts, &arrays.ends, &arrays.planar, &arrays.scratch}) {
        *array = allocateBlock<float>(triangleCount);
        // For an empty mesh, a null array is no failure.
        if (!*array && triangleCount > 0) return StatusNoMemory;
    }
    return StatusOk;
}

Status createBuilder(const CountedMesh& mesh, Budget budget, Owned<KDTreeBuilder>& builder) {
    const int64_t eventBytes = int64_t{mesh.triangleCount} * 3 * 4 * int64_t{sizeof(float)};
    const int64_t polygonBytes = arenaSize(36 * int64_t{mesh.triangleCount});
    const int64_t vertexBytes = arenaSize(48 * int64_t{mesh.vertexCount});
    const int64_t total = kBuilderCharge + eventBytes + polygonBytes + vertexBytes;
    // Charges everything below in one sum before the first allocation.
    if (const Status failure = budget.charge(total)) return failure;

    builder = allocateObject<KDTreeBuilder>();
    if (!builder) return StatusNoMemory;
    // Stored after the charge, so the pools can draw only on what is left.
    builder->budget = budget;
    for (EventArrays& arrays : builder->work.eventArrays) {
        if (const Status failure = allocateEventArrays(arrays, mesh.triangleCount)) return failure;
    }
    if (const Status failure = builder->work.polygonArena.allocate(polygonBytes)) return failure;
    return builder->work.vertexArena.allocate(vertexBytes);
}

Status growTree(KDTreeBuilder& builder, const CountedMesh& mesh, SplitLimits limits,
                const BoundBox* pBound, KDTreeBuildNode*& root) {
    std::span<KDTreePolygon> polygons;
    if (const Status failure = ownKDTreeClipToBox(builder, mesh, pBound, polygons)) return failure;
    if (const Status failure = builder.takeNodePair(root)) return failure;
    *root = KDTreeBuildNode::leaf();
    // Subdivision needs at least one polygon; without any, the empty leaf is the whole tree.
    if (polygons.empty()) return StatusOk;
    const Box box = pBound ? Box::of(*pBound) : Box::around(mesh.vertices, mesh.vertexCount);
    return ownKDTreeSubdivide(builder, *root, polygons, box, limits);
}

}  // namespace

Status ownKDTreeBuildSAH(const CountedMesh& mesh, SplitLimits limits, uint32_t budgetBytes,
                         const BoundBox* pBound, TreeBlock& tree) {
    // Passing this does not settle the matter: the real charges are higher and can still end in
    // StatusPoolExhausted.
    if (estimatedNeed(mesh) > budgetBytes) return StatusNoMemory;
    if (!isSound(mesh)) return StatusBadParameter;

    Owned<KDTreeBuilder> builder;
    if (const Status failure = createBuilder(mesh, Budget{budgetBytes}, builder)) return failure;
    KDTreeBuildNode* root;
    if (const Status failure = growTree(*builder, mesh, limits, pBound, root)) return failure;
    builder->work = {};  // Makes room for the block.
    return ownKDTreeEmit(*root, tree);
}

}  // namespace kvtr
