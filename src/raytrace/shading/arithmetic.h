// Masked arithmetic on ray packets. kvtr.h documents the entries.
#pragma once

#include "kvtr.h"

namespace kvtr {

// Offers in-place and out-of-place arithmetic on packets, whose three components lie in separate
// planes. A null argument yields StatusNullPointer before anything is written, and a length below
// 1 writes nothing.
Status ownAddMulMul_32f_AC1P3IM(const float* pFactors, const float* pWeights,
                                const float* const* pSrc, const int32_t* pMask, float* const* pSums,
                                int32_t length);
Status ownDistAttenuationSO_32f_M(const float* pOrigin, const float* const* pPoints,
                                  const int32_t* pMask, float* pDistances, int32_t length);
// StatusDivisionByZero is returned after the whole array has been processed, so the values are
// complete in that case too.
Status ownDiv_32f_C1IM(const float* pDivisors, const int32_t* pMask, float* pValues,
                       int32_t length);
Status ownDotChangeNorm_32f_IM(const float* const* pDirections, const int32_t* pMask,
                               float* const* pNormals, float* pDots, int32_t length);
Status ownDot_32f_P3C1M(const float* const* pA, const float* const* pB, const int32_t* pMask,
                        float* pDots, int32_t length);
Status ownMul_32f_C1IM(const float* pFactors, const int32_t* pMask, float* pValues, int32_t length);
Status ownMul_32f_C1P3IM(const float* pFactors, const int32_t* pMask, float* const* pValues,
                         int32_t length);

}  // namespace kvtr
