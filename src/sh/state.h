// The caller-owned block that selects an evaluation and holds the factors of the recurrence.
#pragma once

#include "kvtr.h"

/// How every state begins, and the whole of a direct one.
struct SHState {
    uint32_t maxOrder;
    SHType type;
    const float* pRecA;  ///< Null in a direct state.
};

namespace kvtr {

/// The header of a recurrent state. Tables A and B follow it, each on a 16-byte boundary.
struct RecurrentState : SHState {
    const float* pRecB;
};

static_assert(sizeof(SHState) == 16 && sizeof(RecurrentState) == 24);

/// Where band l begins in either table. It has one entry for each m from 0 to l.
constexpr int32_t firstFactor(int32_t l) {
    return l * (l + 1) / 2;
}

Status ownSHGetSize_32f(uint32_t maxOrder, SHType type, int32_t* pSize);
Status ownSHInit_32f(SHState* pState, uint32_t maxOrder, SHType type);

}  // namespace kvtr
