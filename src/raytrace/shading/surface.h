// Hit points and surface normals. kvtr.h documents the entries.
#pragma once

#include "kvtr.h"

namespace kvtr {

// Turns hit distances into points, and hit triangle indices into normals. A negative mask value or
// hit index marks a ray without a result, which receives zeros.
Status ownHitPoint3DEpsS0_32f_M(const float* pOrigin, const float* const* pDirections,
                                const float* pDistances, const int32_t* pMask,
                                float* const* pPoints, int32_t length, float factor);
Status ownHitPoint3DEpsM0_32f_M(const float* const* pOrigins, const float* const* pDirections,
                                const float* pDistances, const int32_t* pMask,
                                float* const* pPoints, int32_t length, float factor);
Status ownSurfFlatNormal_32f(const float* pTriangleNormals, const int32_t* pHits,
                             float* const* pNormals, int32_t length);
// stride is the distance between the first indices of consecutive triangles in pIndices. pWeights
// holds two planes, for corners 0 and 1.
Status ownSurfSmoothNormal_32f(const float* pVertexNormals, const int32_t* pIndices,
                               const int32_t* pHits, const float* const* pWeights,
                               float* const* pNormals, int32_t length, int32_t stride);
// Writes three consecutive floats for each triangle, zeros if its normal is too short to
// normalise.
Status ownTriangleNormal_32f(const float* pVertices, const int32_t* pIndices,
                             float* pTriangleNormals, int32_t triangleCount);

}  // namespace kvtr
