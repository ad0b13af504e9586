// The basis in single precision, each band from the two before it.
#pragma once

#include "kvtr.h"

namespace kvtr {

/// Bands 0 to `order` from the tables of a recurrent state. StatusBadOrder outside 0 to 15.
Status ownSHRecurrent_32f(const float* pRecA, const float* pRecB, const float* pX, const float* pY,
                          const float* pZ, int32_t count, float* pDst, int32_t order);

}  // namespace kvtr
