#include "primitives/arrays.h"

#include "primitives/vector.h"

namespace kvtr {
namespace {

constexpr int32_t kDotBlock = 16;

float shortDot(const float* a, const float* b, int32_t n) {
    float even = 0, odd = 0;
    int32_t i = 0;
    for (; i + 2 <= n; i += 2) {
        even += a[i] * b[i];
        odd += a[i + 1] * b[i + 1];
    }
    if (i < n) odd += a[i] * b[i];
    return even + odd;
}

float longDot(const float* a, const float* b, int32_t n) {
    Float4 sums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32_t i = 0;
    while (n - i >= kDotBlock) {
        for (Float4& sum : sums) {
            sum += Float4::load(a + i) * Float4::load(b + i);
            i += 4;
        }
    }

    // The products after the last whole block go to the first two of the sixteen sums in turn.
    auto first = sums[0].lanes();
    for (; i < n; ++i) first[i % 2] += a[i] * b[i];

    const auto total = ((Float4::load(first.data()) + sums[1]) + (sums[2] + sums[3])).lanes();
    return (total[1] + total[3]) + (total[0] + total[2]);
}

}  // namespace

void ownArrayMulCKernel_32f(const float* src, float c, float* dst, int32_t n) {
    int32_t i = 0;
    for (; n - i >= 4; i += 4) (Float4::load(src + i) * c).store(dst + i);
    for (; i < n; ++i) dst[i] = src[i] * c;
}

void ownArrayMulCKernel_32f_I(float c, float* srcDst, int32_t n) {
    ownArrayMulCKernel_32f(srcDst, c, srcDst, n);
}

void ownArrayAddKernel_32f_I(const float* src, float* srcDst, int32_t n) {
    int32_t i = 0;
    for (; n - i >= 4; i += 4) (Float4::load(srcDst + i) + Float4::load(src + i)).store(srcDst + i);
    for (; i < n; ++i) srcDst[i] += src[i];
}

void ownArrayDotKernel_32f(const float* a, const float* b, int32_t n, float* result) {
    *result = n < kDotBlock ? shortDot(a, b, n) : longDot(a, b, n);
}

Status ownArrayCopy_32f(const float* src, float* dst, int32_t n) {
    if (const Status refusal = checkArrays(n, src, dst)) return refusal;
    ownArrayCopy_8u(src, dst, n * sizeof(float));
    return StatusOk;
}

Status ownArrayMulC_32f(const float* src, float c, float* dst, int32_t n) {
    if (const Status refusal = checkArrays(n, src, dst)) return refusal;
    if (c == 1) return ownArrayCopy_32f(src, dst, n);
    if (c == 0) return ownArrayZero(dst, n);
    ownArrayMulCKernel_32f(src, c, dst, n);
    return StatusOk;
}

Status ownArrayMulC_32f_I(float c, float* srcDst, int32_t n) {
    if (const Status refusal = checkArrays(n, srcDst)) return refusal;
    if (c == 0) return ownArrayZero(srcDst, n);
    if (c != 1) ownArrayMulCKernel_32f_I(c, srcDst, n);
    return StatusOk;
}

Status ownArrayAdd_32f_I(const float* src, float* srcDst, int32_t n) {
    if (const Status refusal = checkArrays(n, src, srcDst)) return refusal;
    ownArrayAddKernel_32f_I(src, srcDst, n);
    return StatusOk;
}

Status ownArrayDot_32f(const float* a, const float* b, int32_t n, float* result) {
    if (const Status refusal = checkArrays(n, a, b, result)) return refusal;
    ownArrayDotKernel_32f(a, b, n, result);
    return StatusOk;
}

}  // namespace kvtr
