// Evaluation of four directions at a time, one in each lane.
#pragma once

#include <array>
#include <cstddef>

#include "primitives/address.h"
#include "primitives/vector.h"
#include "sh/layout.h"

namespace kvtr {

/// The coordinate arrays of `count` directions.
struct Directions {
    const float *x, *y, *z;
    int32_t count;
};

struct Direction4 {
    Float4 x, y, z;
};

/// The first four of `available` values. Spare lanes repeat the last one.
inline Float4 loadRepeatingLast(const float* p, ptrdiff_t available) {
    if (available >= 4) return Float4::load(p);
    const float last = p[available - 1];
    return {p[0], p[available / 2], last, last};
}

/// rows[i][k] = lane i of values[k], for k below `count`. Streamed rows lie on 16-byte boundaries
/// and `count` is a multiple of 4.
template <bool Streamed>
void storeLanesAsRows(const Float4* values, int32_t count, std::array<float*, 4> rows) {
    const auto storeFour = [&](int32_t k) {
        const auto columns = transpose({values[k], values[k + 1], values[k + 2], values[k + 3]});
        for (int i = 0; i < 4; ++i) {
            if constexpr (Streamed) {
                columns[i].stream(rows[i] + k);
            } else {
                columns[i].store(rows[i] + k);
            }
        }
    };
    int32_t k = 0;
    for (; count - k >= 4; k += 4) storeFour(k);
    for (; k < count; ++k) {
        const auto lanes = values[k].lanes();
        for (int i = 0; i < 4; ++i) rows[i][k] = lanes[i];
    }
}

/// Where an evaluation puts an output of more than kStreamedOutput bytes. The caller cannot find
/// so much output still in cache, and a store past the caches does not first read the line that it
/// fills, which halves the memory traffic. That pays where the traffic is the limit, as in the
/// recurrence; the closed forms are limited by their arithmetic, and streaming slows them.
enum class LargeOutput { InCache, PastCaches };
constexpr size_t kStreamedOutput = size_t{8} << 20;

template <bool Streamed, class Evaluate>
void evaluateAndStore(Directions directions, int32_t size, float* dst, Evaluate evaluate) {
    Float4 values[basisSize(kMaxSHOrder)];
    for (ptrdiff_t i = 0; i < directions.count; i += 4) {
        const ptrdiff_t left = directions.count - i;
        const auto load = [&](const float* p) { return loadRepeatingLast(p + i, left); };
        evaluate(Direction4{load(directions.x), load(directions.y), load(directions.z)}, values);

        // Spare lanes hold the last direction, and write its values once more.
        const auto row = [&](ptrdiff_t lane) { return dst + (i + min(lane, left - 1)) * size; };
        storeLanesAsRows<Streamed>(values, size, {row(0), row(1), row(2), row(3)});
    }
    if constexpr (Streamed) streamedStoresDone();
}

/// Writes `size` consecutive floats for each direction: those that `evaluate(Direction4, Float4*)`
/// leaves in its lane. Does nothing for a negative count. Only whole vectors on 16-byte boundaries
/// are streamed.
template <LargeOutput large = LargeOutput::InCache, class Evaluate>
void evaluateInLanes(Directions directions, int32_t size, float* dst, Evaluate evaluate) {
    const size_t bytes = size_t(max(directions.count, 0)) * size_t(size) * sizeof(float);
    if (large == LargeOutput::PastCaches && bytes > kStreamedOutput && size % 4 == 0 &&
        vectorAligned(dst)) {
        evaluateAndStore<true>(directions, size, dst, evaluate);
    } else {
        evaluateAndStore<false>(directions, size, dst, evaluate);
    }
}

}  // namespace kvtr
