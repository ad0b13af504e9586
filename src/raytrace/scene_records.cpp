/*
 * Prepares what the intersection queries read: a padded box around the vertices, and one record
 * per triangle with its plane and projected edges. Each triangle is worked out in double, scaled
 * by the dominant component of its normal, and rounded to float only when stored.
 */
#include "raytrace/scene_records.h"

#include <cfloat>

#include "primitives/address.h"
#include "raytrace/box.h"
#include "raytrace/mesh.h"

namespace kvtr {
namespace {

/// Rounding errors grow with the coordinates, so the pad is relative to the largest of them.
constexpr float kRelativePad = 1e-4f;

float largestMagnitude(const Box& box) {
    // Starting at FLT_MIN keeps the result above 0 even when every vertex is at the origin.
    float largest = FLT_MIN;
    for (int axis = 0; axis < 3; ++axis) {
        largest = max(max(abs(box.low[axis]), abs(box.high[axis])), largest);
    }
    return largest;
}

/// The lower axis wins a tie.
int dominantAxis(const Vec3<double>& normal) {
    const int axis = abs(normal[1]) > abs(normal[0]) ? 1 : 0;
    return abs(normal[2]) > abs(normal[axis]) ? 2 : axis;
}

TriangleAccel recordOf(const TriangleFrame& triangle) {
    const Vec3<double> normal = triangle.normal();
    const int k = dominantAxis(normal);
    // The largest component is 0 only if the whole normal is, so the triangle has no area. Its
    // `axes` of 0 marks that, and the division below is avoided.
    if (normal[k] == 0) return {};

    const auto [u, v] = otherAxes(k);
    const bool axisAligned = abs(normal[u]) < DBL_EPSILON && abs(normal[v]) < DBL_EPSILON;
    // As k is dominant, nU and nV stay within [-1, 1]: the normal (2, 4, -1) gives k = 1, nU = 0.5
    // and nV = -0.25.
    const double inverse = 1 / normal[k];
    // Seen along y, the axes (x, z) turn the other way than (y, z) along x and (x, y) along z.
    const double edgeScale = k == 1 ? -inverse : inverse;
    return {.axes = TriangleAxes{k, u, v}.packed() | (axisAligned ? kAxisAlignedTriangle : 0),
            .nU = axisAligned ? 0 : float(normal[u] * inverse),
            .cK = float(triangle.c[k]),
            .nV = axisAligned ? 0 : float(normal[v] * inverse),
            .cU = float(triangle.c[u]),
            .cV = float(triangle.c[v]),
            .e2U = float(triangle.e2[u] * edgeScale),
            .e2V = float(triangle.e2[v] * edgeScale),
            .e1U = float(triangle.e1[u] * edgeScale),
            .e1V = float(triangle.e1[v] * edgeScale)};
}

}  // namespace

Status ownSetBoundBox_32f(const float* pVertices, int32_t vertexCount, BoundBox* pBound) {
    if (anyNull(pVertices, pBound)) return StatusNullPointer;
    const Box box = Box::around(pVertices, vertexCount);
    // The pad is the same on every side, so a flat scene gets some thickness too: a largest
    // coordinate of 50 pads by 0.005.
    const float pad = kRelativePad * largestMagnitude(box);
    *pBound = {box.low[0] - pad,  box.low[1] - pad,  box.low[2] - pad,
               box.high[0] + pad, box.high[1] + pad, box.high[2] + pad};
    return StatusOk;
}

// The size is that of one record; `pAccel` needs room for one per triangle.
Status ownTriangleAccelGetSize(int32_t* pSize) {
    if (!pSize) return StatusNullPointer;
    *pSize = sizeof(TriangleAccel);
    return StatusOk;
}

Status ownTriangleAccelInit(TriangleAccel* pAccel, const float* pVertices, const int32_t* pIndices,
                            int32_t triangleCount) {
    if (anyNull(pAccel, pVertices, pIndices)) return StatusNullPointer;
    const Mesh mesh{pVertices, pIndices};
    // Record t belongs to triangle t, without area or not, so indices stay aligned.
    for (int32_t t = 0; t < triangleCount; ++t) pAccel[t] = recordOf(mesh.frame(t));
    return StatusOk;
}

}  // namespace kvtr
