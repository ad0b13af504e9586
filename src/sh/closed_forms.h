// The basis from its polynomials, in double precision with one rounding at the end.
#pragma once

#include "kvtr.h"

namespace kvtr {

/// Bands 0 to `order`. StatusBadOrder above 15.
Status ownSHDirect_32f(const float* pX, const float* pY, const float* pZ, int32_t count,
                       float* pDst, uint32_t order);

Status ownSHBand_32f(const float* pX, const float* pY, const float* pZ, int32_t count, float* pDst,
                     uint32_t band);

}  // namespace kvtr
