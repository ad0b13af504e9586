// Evaluation of four directions at a time, one in each lane.
#pragma once

#include <array>
#include <cstddef>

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

/// rows[i][k] = lane i of values[k], for k below `count`.
inline void storeLanesAsRows(const Float4* values, int32_t count, std::array<float*, 4> rows) {
    const auto storeFour = [&](int32_t k) {
        const auto columns = transpose({values[k], values[k + 1], values[k + 2], values[k + 3]});
        for (int i = 0; i < 4; ++i) columns[i].store(rows[i] + k);
    };
    int32_t k = 0;
    for (; count - k >= 4; k += 4) storeFour(k);
    for (; k < count; ++k) {
        const auto lanes = values[k].lanes();
        for (int i = 0; i < 4; ++i) rows[i][k] = lanes[i];
    }
}

/// Writes `size` consecutive floats for each direction: those that `evaluate(Direction4, Float4*)`
/// leaves in its lane. Does nothing for a negative count.
template <class Evaluate>
void evaluateInLanes(Directions directions, int32_t size, float* dst, Evaluate evaluate) {
    Float4 values[basisSize(kMaxSHOrder)];
    for (ptrdiff_t i = 0; i < directions.count; i += 4) {
        const ptrdiff_t left = directions.count - i;
        const auto load = [&](const float* p) { return loadRepeatingLast(p + i, left); };
        evaluate(Direction4{load(directions.x), load(directions.y), load(directions.z)}, values);

        // Spare lanes hold the last direction, and write its values once more.
        const auto row = [&](ptrdiff_t lane) { return dst + (i + min(lane, left - 1)) * size; };
        storeLanesAsRows(values, size, {row(0), row(1), row(2), row(3)});
    }
}

}  // namespace kvtr
