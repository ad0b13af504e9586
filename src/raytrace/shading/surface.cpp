/*
 * Finds where rays meet surfaces and which normals apply there. Hit points come from origin,
 * direction and distance; a shared helper does the work, and its callers differ only in how they
 * supply origins. Surface normals are looked up by the triangle each ray hit, either one per
 * triangle or blended from three vertex normals. ownTriangleNormal_32f writes packed triples in
 * the layout that ownSurfFlatNormal_32f reads, so it can prepare that table.
 */
#include "raytrace/shading/surface.h"

#include <cfloat>

#include "core/kvtcore.h"
#include "raytrace/mesh.h"
#include "raytrace/shading/rays.h"

namespace kvtr {
namespace {

/// `originsOf(rays)` gives the rays' origins.
void hitPoints(bool wide, auto originsOf, const float* const* directions, const float* distances,
               const int32_t* mask, float* const* points, int32_t length, float factor) {
    forEachRayOnPath(wide, length, [=](auto rays) {
        const auto direction = rays.load(directions);
        const auto distance = rays.load(distances);
        const auto way =
            rays.kFour ? (direction * distance) * factor : (direction * factor) * distance;
        // With origin 1, direction 2, distance 3 and factor 0.5, a component becomes 2 * 3 * 0.5 +
        // 1 = 4. An inactive ray gets zero, not its origin.
        rays.store(points, zeroUnless(rays.active(mask), way + originsOf(rays)));
    });
}

/// The triple at tripleOf(triangle) for each ray that hit one. For a miss it is zero, and nothing
/// is read.
Vec3<float> gather(int32_t hit, auto tripleOf) {
    // The index is widened first, so that the callers' multiplications by 3 or by the stride
    // happen in ptrdiff_t.
    return hit < 0 ? Vec3<float>{} : Vec3<float>::load(tripleOf(ptrdiff_t{hit}));
}

Vec3<Float4> gather(Int4 hits, auto tripleOf) {
    const auto hit = hits.lanes();
    const auto a = gather(hit[0], tripleOf);
    // Rays that agree on the triangle need a single read, and four equal misses need none.
    if (all(hits == hit[0])) return Vec3<Float4>(a);
    const auto b = gather(hit[1], tripleOf), c = gather(hit[2], tripleOf),
               d = gather(hit[3], tripleOf);
    // Transposes four triples into three component vectors, with ray i in lane i.
    return {{a[0], b[0], c[0], d[0]}, {a[1], b[1], c[1], d[1]}, {a[2], b[2], c[2], d[2]}};
}

/// Zero for a vector too short to have a direction.
template <std::floating_point Real>
Vec3<Real> normalised(const Vec3<Real>& v) {
    const Real squared = dot(v, v);
    // The limit applies to the squared length, so for float, vectors shorter than about 0.000345
    // become zero.
    return squared < std::numeric_limits<Real>::epsilon() ? Vec3<Real>{} : v / sqrt(squared);
}

/// By the processor's estimate and one Newton step.
Vec3<Float4> normalised(const Vec3<Float4>& v) {
    const Float4 squared = dot(v, v);
    // Without the select, a zero vector would have an infinite estimate and end as NaN.
    const Float4 r = select(squared <= FLT_EPSILON, 0.0f, reciprocalSqrtEstimate(squared));
    // The step is 0.5 * r * (3 - squared * r * r) with both signs turned. For squared = 4 and an
    // estimate of 0.49 it gives about 0.4997, close to the exact 0.5.
    return v * ((r * -0.5f) * ((squared * r) * r - 3.0f));
}

}  // namespace

Status ownHitPoint3DEpsS0_32f_M(const float* pOrigin, const float* const* pDirections,
                                const float* pDistances, const int32_t* pMask,
                                float* const* pPoints, int32_t length, float factor) {
    if (anyNull(pOrigin, pDirections, pDistances, pMask, pPoints)) return StatusNullPointer;
    // pOrigin is left out of the alignment test because it is one triple for all rays, not a
    // plane.
    const bool wide = takesWidePath(length, pDirections, pDistances, pMask, pPoints);
    const auto shared = [=]<class Real>(Rays<Real>) { return Vec3<Real>::load(pOrigin); };
    hitPoints(wide, shared, pDirections, pDistances, pMask, pPoints, length, factor);
    return StatusOk;
}

Status ownHitPoint3DEpsM0_32f_M(const float* const* pOrigins, const float* const* pDirections,
                                const float* pDistances, const int32_t* pMask,
                                float* const* pPoints, int32_t length, float factor) {
    if (anyNull(pOrigins, pDirections, pDistances, pMask, pPoints)) return StatusNullPointer;
    const bool wide = takesWidePath(length, pOrigins, pDirections, pDistances, pMask, pPoints);
    const auto own = [=](auto rays) { return rays.load(pOrigins); };
    hitPoints(wide, own, pDirections, pDistances, pMask, pPoints, length, factor);
    return StatusOk;
}

Status ownSurfFlatNormal_32f(const float* pTriangleNormals, const int32_t* pHits,
                             float* const* pNormals, int32_t length) {
    if (anyNull(pTriangleNormals, pHits, pNormals)) return StatusNullPointer;
    // Triangle 5 has its normal at floats 15 to 17.
    const auto normalOf = [=](ptrdiff_t triangle) { return pTriangleNormals + 3 * triangle; };
    // Normals are copied without arithmetic, so grouping cannot affect the result and no path has
    // to be chosen.
    forEachRay(length,
               [=](auto rays) { rays.store(pNormals, gather(rays.load(pHits), normalOf)); });
    return StatusOk;
}

Status ownSurfSmoothNormal_32f(const float* pVertexNormals, const int32_t* pIndices,
                               const int32_t* pHits, const float* const* pWeights,
                               float* const* pNormals, int32_t length, int32_t stride) {
    if (anyNull(pVertexNormals, pIndices, pHits, pWeights, pNormals)) return StatusNullPointer;
    // Must precede the alignment test, which already reads pWeights[0] and pWeights[1].
    if (length < 1) return StatusOk;
    const bool wide =
        takesWidePath(length, pVertexNormals, pIndices, pHits, pWeights[0], pWeights[1], pNormals);
    forEachRayOnPath(wide, length, [=](auto rays) {
        const auto normalAt = [&](int corner) {
            return gather(rays.load(pHits), [=](ptrdiff_t triangle) {
                // With a stride of 4, corner 1 of triangle 2 is pIndices[9]; if that holds vertex
                // 7, the normal starts at float 21.
                return pVertexNormals + 3 * ptrdiff_t{pIndices[triangle * stride + corner]};
            });
        };
        const auto a = rays.load(pWeights[0]), b = rays.load(pWeights[1]);
        // The third weight is what the other two leave of 1: 0.2 and 0.3 give corner 2 a weight of
        // 0.5.
        const auto blend = (normalAt(0) * a + normalAt(1) * b) + normalAt(2) * ((1.0f - a) - b);
        // Groups use the estimate and single rays the square root, so the paths can differ in the
        // last bits.
        rays.store(pNormals, zeroUnless(rays.active(pHits), normalised(blend)));
    });
    return StatusOk;
}

Status ownTriangleNormal_32f(const float* pVertices, const int32_t* pIndices,
                             float* pTriangleNormals, int32_t triangleCount) {
    if (anyNull(pVertices, pIndices, pTriangleNormals)) return StatusNullPointer;
    const Mesh mesh{pVertices, pIndices};
#pragma omp parallel for schedule(static) num_threads(ownGetNumThreads())
    for (ptrdiff_t triangle = 0; triangle < triangleCount; ++triangle) {
        // Computed in double and narrowed only when stored. Each iteration writes just its own
        // three floats, so threads need no locking.
        const Vec3<double> normal = normalised(mesh.frame(triangle).normal());
        for (int c = 0; c < 3; ++c) pTriangleNormals[3 * triangle + c] = float(normal[c]);
    }
    return StatusOk;
}

}  // namespace kvtr
