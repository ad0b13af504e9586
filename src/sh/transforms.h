// Projection of samples onto the basis, and evaluation of coefficient vectors at directions.
#pragma once

#include "kvtr.h"

namespace kvtr {

Status ownSHTFwd_32f_C1I(const float* pX, const float* pY, const float* pZ, const float* pSrc,
                         int32_t count, float* pCoeffs, uint32_t order, const SHState* pState);
// All three channels are read through the one pSrc pointer, while each channel's coefficients go
// to a vector of its own. The [3] is only a hint: the parameter is a plain pointer, and the
// compiler does not check that three entries exist.
Status ownSHTFwd_32f_C3P3I(const float* pX, const float* pY, const float* pZ, const float* pSrc,
                           int32_t count, float* const ppCoeffs[3], uint32_t order,
                           const SHState* pState);
// Takes the source as one array per channel; otherwise the arguments are those of the C3P3 form.
Status ownSHTFwd_32f_P3I(const float* pX, const float* pY, const float* pZ,
                         const float* const ppSrc[3], int32_t count, float* const ppCoeffs[3],
                         uint32_t order, const SHState* pState);

Status ownSHTInv_32f_C1(const float* pCoeffs, uint32_t order, const float* pX, const float* pY,
                        const float* pZ, float* pDst, int32_t count, const SHState* pState);
Status ownSHTInv_32f_P3(const float* const ppCoeffs[3], uint32_t order, const float* pX,
                        const float* pY, const float* pZ, float* const ppDst[3], int32_t count,
                        const SHState* pState);
// The three channels share the one pDst, so it must have room for 3 * count floats.
Status ownSHTInv_32f_P3C3(const float* const ppCoeffs[3], uint32_t order, const float* pX,
                          const float* pY, const float* pZ, float* pDst, int32_t count,
                          const SHState* pState);

}  // namespace kvtr
