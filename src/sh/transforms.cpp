/*
 * Projects samples onto the basis (forward) or sums coefficients against it (inverse), for one
 * channel or three. The public functions wrap their pointers in Channels, which hides whether data
 * is planar or interleaved, and call forward or inverse. Both receive their basis values from
 * forEachBasis, one direction after another. Forward adds to the caller's coefficients without
 * clearing them first, so successive calls accumulate.
 */
#include "sh/transforms.h"

#include <algorithm>
#include <array>

#include "primitives/arrays.h"
#include "sh/basis.h"
#include "sh/lanes.h"

namespace kvtr {
namespace {

/// Directions whose basis is evaluated in one go.
constexpr int32_t kBatch = 4;

/// N arrays of samples or coefficients. Those that the caller did not supply are null.
template <class T, int N>
struct Channels {
    std::array<T*, N> first{};
    ptrdiff_t stride = 1;

    bool incomplete() const { return std::ranges::count(first, nullptr) > 0; }
    // The stride counts elements. In interleaved data of three channels, channel 2 at i = 4 is
    // element 2 + 4 * 3 = 14 of the block.
    T& at(int channel, ptrdiff_t i) const { return first[channel][i * stride]; }
};

template <int N, class T>
Channels<T, N> planar(T* const* planes) {
    Channels<T, N> channels;
    // A null array of planes is not read. It leaves the entries null, which incomplete() then
    // reports.
    if (planes) std::copy_n(planes, N, channels.first.begin());
    return channels;
}

template <int N, class T>
Channels<T, N> interleaved(T* values) {
    Channels<T, N> channels{.stride = N};
    // Offsetting a null pointer is undefined, so a null block leaves every entry null.
    for (int c = 0; values && c < N; ++c) channels.first[c] = values + c;
    return channels;
}

/// Checks the arguments, then calls `use(i, basis, size)` with the values of each direction in
/// turn. An evaluation that fails does so on the first batch, before anything has been used.
template <class Use>
Status forEachBasis(Directions d, uint32_t order, const SHState* state, Use use) {
    if (const Status refusal = checkSHArguments(d.count, order, state, d.x, d.y, d.z)) {
        return refusal;
    }
    alignas(16) float bases[kBatch * basisSize(kMaxSHOrder)];
    for (ptrdiff_t i = 0; i < d.count; i += kBatch) {
        // The last batch may be short: 10 directions run as 4, 4 and 2.
        const int32_t batch = min(kBatch, int32_t(d.count - i));
        // Failure depends on the order and the state, not on the directions, so a first batch that
        // succeeds means that later ones do too.
        const Status failure = ownSH_32f(d.x + i, d.y + i, d.z + i, batch, bases, order, state);
        if (failure) return failure;
        // Computed only after success, when the order is at most 15 and four rows fit in the
        // buffer.
        const int32_t size = basisSize(order);
        // Rows are packed by the actual size. At order 2 they start at 0, 9, 18 and 27, so only
        // the first is 16-byte aligned.
        for (ptrdiff_t j = 0; j < batch; ++j) use(i + j, bases + j * size, size);
    }
    return StatusOk;
}

template <int N>
Status forward(Directions directions, Channels<const float, N> samples,
               Channels<float, N> coefficients, uint32_t order, const SHState* state) {
    if (samples.incomplete() || coefficients.incomplete()) return StatusNullPointer;
    alignas(16) float scaled[basisSize(kMaxSHOrder)];
    return forEachBasis(directions, order, state, [&](ptrdiff_t i, float* basis, int32_t size) {
        if constexpr (N == 1) {
            // A single channel may scale the basis in place, because each row is used once.
            // Several channels need it intact, hence the separate buffer.
            ownArrayMulC_32f_I(samples.at(0, i), basis, size);
            ownArrayAdd_32f_I(basis, coefficients.first[0], size);
        } else {
            for (int c = 0; c < N; ++c) {
                ownArrayMulC_32f(basis, samples.at(c, i), scaled, size);
                // Coefficients are addressed without the stride, so they must be planar.
                ownArrayAdd_32f_I(scaled, coefficients.first[c], size);
            }
        }
    });
}

template <int N>
Status inverse(Directions directions, Channels<const float, N> coefficients, Channels<float, N> dst,
               uint32_t order, const SHState* state) {
    if (coefficients.incomplete() || dst.incomplete()) return StatusNullPointer;
    return forEachBasis(directions, order, state, [&](ptrdiff_t i, float* basis, int32_t size) {
        for (int c = 0; c < N; ++c) {
            // One dot product for each channel, over coefficients that must be contiguous. Only
            // the destination may be interleaved.
            ownArrayDot_32f(basis, coefficients.first[c], size, &dst.at(c, i));
        }
    });
}

}  // namespace

Status ownSHTFwd_32f_C1I(const float* pX, const float* pY, const float* pZ, const float* pSrc,
                         int32_t count, float* pCoeffs, uint32_t order, const SHState* pState) {
    // The address of the parameter serves as an array of one plane, from which planar copies the
    // pointer.
    return forward({pX, pY, pZ, count}, interleaved<1>(pSrc), planar<1>(&pCoeffs), order, pState);
}

Status ownSHTFwd_32f_C3P3I(const float* pX, const float* pY, const float* pZ, const float* pSrc,
                           int32_t count, float* const ppCoeffs[3], uint32_t order,
                           const SHState* pState) {
    return forward({pX, pY, pZ, count}, interleaved<3>(pSrc), planar<3>(ppCoeffs), order, pState);
}

Status ownSHTFwd_32f_P3I(const float* pX, const float* pY, const float* pZ,
                         const float* const ppSrc[3], int32_t count, float* const ppCoeffs[3],
                         uint32_t order, const SHState* pState) {
    return forward({pX, pY, pZ, count}, planar<3>(ppSrc), planar<3>(ppCoeffs), order, pState);
}

Status ownSHTInv_32f_C1(const float* pCoeffs, uint32_t order, const float* pX, const float* pY,
                        const float* pZ, float* pDst, int32_t count, const SHState* pState) {
    return inverse({pX, pY, pZ, count}, planar<1>(&pCoeffs), interleaved<1>(pDst), order, pState);
}

Status ownSHTInv_32f_P3(const float* const ppCoeffs[3], uint32_t order, const float* pX,
                        const float* pY, const float* pZ, float* const ppDst[3], int32_t count,
                        const SHState* pState) {
    return inverse({pX, pY, pZ, count}, planar<3>(ppCoeffs), planar<3>(ppDst), order, pState);
}

Status ownSHTInv_32f_P3C3(const float* const ppCoeffs[3], uint32_t order, const float* pX,
                          const float* pY, const float* pZ, float* pDst, int32_t count,
                          const SHState* pState) {
    // Direction i fills pDst[3 * i] to pDst[3 * i + 2], one element from each coefficient plane.
    return inverse({pX, pY, pZ, count}, planar<3>(ppCoeffs), interleaved<3>(pDst), order, pState);
}

}  // namespace kvtr
