#include "sh/state.h"

#include <cmath>
#include <new>

#include "primitives/arrays.h"
#include "sh/layout.h"
#include "sh/polynomials.h"

namespace kvtr {
namespace {

/// Up to here the integers in the factors fit in 32 bits.
constexpr uint32_t kMaxRecurrentOrder = 1024;

constexpr size_t kTableAlignment = 16;

/// sqrt(3 / (4 pi)), one unit in the last place above the nearest float.
constexpr float kBand1Factor = 0.48860255f;

int32_t tableLength(uint32_t maxOrder) {
    return firstFactor(int32_t(maxOrder) + 1);
}

/// Rounding up to 32 bytes leaves room for the gap between the tables.
int32_t recurrentStateSize(uint32_t maxOrder) {
    const int64_t tables = int64_t{2 * sizeof(float)} * tableLength(maxOrder);
    return int32_t(roundUp(sizeof(RecurrentState), kTableAlignment) + roundUp(tables, 32));
}

float quotient(int32_t numerator, int32_t denominator) {
    return float(numerator) / float(denominator);
}

/// The factors of a band from 2 on, but for b[l], which is 0. Which steps run in single and which
/// in double precision decides the last bits of every recurrent result.
void fillBand(int32_t l, float* a, float* b) {
    a[0] = float(std::sqrt(4.0 * l * l - 1) / l);
    a[l] = float(-std::sqrt((2.0 * l + 1) / (2.0 * l)));
    b[0] = float(std::sqrt(double(quotient(2 * l + 1, 2 * l - 3))) * (1.0 / l - 1));
    for (int32_t m = 1; m < l; ++m) {
        const int32_t current = l * l - m * m, previous = (l - 1) * (l - 1) - m * m;
        a[m] = std::sqrt(quotient(4 * l * l - 1, current));
        const float square = quotient((2 * l + 1) * previous, (2 * l - 3) * current);
        b[m] = float(0 - std::sqrt(double(square)));  // Unlike a negation, this leaves a zero +0.
    }
}

void fillRecurrentState(void* clearedBlock, uint32_t maxOrder) {
    float* a = alignUp<float>(offsetBytes(clearedBlock, sizeof(RecurrentState)), kTableAlignment);
    float* b = alignUp<float>(a + tableLength(maxOrder), kTableAlignment);
    new (clearedBlock) RecurrentState{{maxOrder, SHTypeRecurrent, a}, b};

    // With a maxOrder of 0, band 1 falls into the gap before table B.
    a[0] = float(legendreForm(0, 0).scale);
    a[1] = kBand1Factor;
    a[2] = -kBand1Factor;
    for (int32_t l = 2; l <= int32_t(maxOrder); ++l) {
        fillBand(l, a + firstFactor(l), b + firstFactor(l));
    }
}

}  // namespace

Status ownSHGetSize_32f(uint32_t maxOrder, SHType type, int32_t* pSize) {
    if (anyNull(pSize)) return StatusNullPointer;
    if (type != SHTypeDirect && type != SHTypeRecurrent) return StatusBadOrder;
    const bool direct = type == SHTypeDirect;
    if (maxOrder > (direct ? kMaxSHOrder : kMaxRecurrentOrder)) return StatusBadSize;
    *pSize = direct ? int32_t{sizeof(SHState)} : recurrentStateSize(maxOrder);
    return StatusOk;
}

Status ownSHInit_32f(SHState* pState, uint32_t maxOrder, SHType type) {
    if (anyNull(pState)) return StatusNullPointer;
    int32_t size = 0;
    if (const Status refusal = ownSHGetSize_32f(maxOrder, type, &size)) return refusal;

    ownArrayZero(reinterpret_cast<uint16_t*>(pState), size / 2);
    if (type == SHTypeDirect) {
        *pState = {maxOrder, type, nullptr};
    } else {
        fillRecurrentState(pState, maxOrder);
    }
    return StatusOk;
}

}  // namespace kvtr
