// Arithmetic on arrays of `n` elements. No result depends on how an array is aligned.
//
// The routines that return a Status give StatusNullPointer for a null pointer, then StatusBadSize
// for n below 1, and write nothing in either case. The kernels behind them check nothing.
#pragma once

#include "kvtr.h"
#include "primitives/fill_copy.h"

namespace kvtr {

template <class... Pointers>
Status checkArrays(int32_t n, Pointers... arrays) {
    if (anyNull(arrays...)) return StatusNullPointer;
    return n < 1 ? StatusBadSize : StatusOk;
}

template <class T>
Status ownArrayZero(T* dst, int32_t n) {
    if (const Status refusal = checkArrays(n, dst)) return refusal;
    ownArrayZero_8u(dst, n * sizeof(T));
    return StatusOk;
}

Status ownArrayCopy_32f(const float* src, float* dst, int32_t n);

/// dst = src * c. A factor of 1 copies the bits, and a factor of 0 gives +0 whatever `src` holds.
Status ownArrayMulC_32f(const float* src, float c, float* dst, int32_t n);

/// The same in place.
Status ownArrayMulC_32f_I(float c, float* srcDst, int32_t n);

/// srcDst += src.
Status ownArrayAdd_32f_I(const float* src, float* srcDst, int32_t n);

/// The sum of a[i] * b[i]: over two running sums up to 15 elements, over sixteen from there on.
Status ownArrayDot_32f(const float* a, const float* b, int32_t n, float* result);

void ownArrayMulCKernel_32f(const float* src, float c, float* dst, int32_t n);
void ownArrayMulCKernel_32f_I(float c, float* srcDst, int32_t n);
void ownArrayAddKernel_32f_I(const float* src, float* srcDst, int32_t n);
void ownArrayDotKernel_32f(const float* a, const float* b, int32_t n, float* result);

}  // namespace kvtr
