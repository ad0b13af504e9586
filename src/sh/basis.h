// The whole basis up to an order, by the evaluation that a state selects.
#pragma once

#include "kvtr.h"
#include "primitives/address.h"
#include "sh/state.h"

namespace kvtr {

/// The checks with which every function that takes a state begins.
template <class... Pointers>
Status checkSHArguments(int32_t count, uint32_t order, const SHState* state, Pointers... arrays) {
    if (anyNull(state, arrays...)) return StatusNullPointer;
    if (count == 0) return StatusBadSize;
    return order > state->maxOrder ? StatusBadOrder : StatusOk;
}

Status ownSH_32f(const float* pX, const float* pY, const float* pZ, int32_t count, float* pDst,
                 uint32_t order, const SHState* pState);

}  // namespace kvtr
