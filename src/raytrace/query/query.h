// The intersection queries. kvtr.h documents the entries.
#pragma once

#include "kvtr.h"

namespace kvtr {

// `pOrigin` is one point that all rays share, while `pDirection` has one plane per component: ray
// (x, y) finds its direction at y * width + x in each.
Status ownIntersectEyeSO_32f(const float* pOrigin, const float* const* pDirection, float* pDist,
                             float* const* pHit, int32_t* pTrngl, const IntersectContext* pContext,
                             ImageSize blockSize);
// Origins come in three planes here, so a ray's origin and direction sit at the same index.
Status ownIntersectMO_32f(const float* const* pOrigin, const float* const* pDirection, float* pDist,
                          float* const* pHit, int32_t* pTrngl, const IntersectContext* pContext,
                          ImageSize blockSize);
Status ownIntersectMultipleSO_32f(const float* pOrigin, const float* const* pDirection,
                                  float* pDist, float* const* pHit, int32_t* pTrngl,
                                  VolumeSize volumeSize, const IntersectContext* pContext);
// Gives no distances or corner weights, and has no use for the context's box.
Status ownIntersectAnySO_32f(const float* pOrigin, const float* const* pDirection, int32_t* pTrngl,
                             int32_t* pMask, ImageSize blockSize, const IntersectContext* pContext);

}  // namespace kvtr
