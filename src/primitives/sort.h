#pragma once

#include "kvtr.h"

namespace kvtr {

/// Sorts `n` floats, none of them NaN, in place, without recursion or allocation. Equal values
/// (the two zeros among them) end in any order. Refuses as the array arithmetic does.
Status ownArraySortAscend_32f(float* data, int32_t n);

}  // namespace kvtr
