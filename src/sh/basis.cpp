/*
 * Checks the arguments, then hands the whole array of directions to the closed forms or to the
 * recurrence, as the state's type selects.
 */
#include "sh/basis.h"

#include "sh/closed_forms.h"
#include "sh/recurrence.h"

namespace kvtr {

Status ownSH_32f(const float* pX, const float* pY, const float* pZ, int32_t count, float* pDst,
                 uint32_t order, const SHState* pState) {
    if (const Status refusal = checkSHArguments(count, order, pState, pX, pY, pZ, pDst)) {
        return refusal;
    }
    if (pState->type == SHTypeDirect) return ownSHDirect_32f(pX, pY, pZ, count, pDst, order);
    if (pState->type != SHTypeRecurrent) return StatusBadOrder;
    // This cast is valid only after the type check, since a direct state ends before pRecB.
    const auto& tables = static_cast<const RecurrentState&>(*pState);
    return ownSHRecurrent_32f(tables.pRecA, tables.pRecB, pX, pY, pZ, count, pDst, int32_t(order));
}

}  // namespace kvtr
