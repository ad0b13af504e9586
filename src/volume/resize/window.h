// A run of consecutive source rows or planes held in buffers, each interpolated once when it comes
// into view. The run only moves forward, as the source positions of a resize grow.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "primitives/vector.h"

namespace kvtr {

template <class E, int N>
class Window {
public:
    /// Indexes from 0 to `last` exist; the others are never computed.
    Window(const std::array<E*, N>& buffers, int32_t last) : buffers_(buffers), last_(last) {}

    /// Brings the indexes from `first` to first + N - 1 into view, calling compute(buffer, index)
    /// for those that were not in view. An advance by d computes min(d, N) of them. The view may
    /// reach beyond the last index, also where that is INT32_MAX.
    template <class Compute>
    void moveTo(int32_t first, const Compute& compute) {
        const int64_t advance = started_ ? int64_t{first} - first_ : N;
        if (advance == 0) return;
        int32_t fresh = 0;
        if (advance > 0 && advance < N) {
            std::rotate(buffers_.begin(), buffers_.begin() + advance, buffers_.end());
            fresh = N - int32_t(advance);
        }
        started_ = true;
        first_ = first;
        for (int32_t i = fresh; i < N; ++i) {
            const int64_t index = int64_t{first} + i;
            if (index >= 0 && index <= last_) compute(buffers_[i], int32_t(index));
        }
    }

    /// The values of index first + i of the view, taken as its nearest existing index: edge
    /// replication.
    const E* tap(int32_t i) const {
        return buffers_[clamp(int64_t{first_} + i, int64_t{0}, int64_t{last_}) - first_];
    }

    /// All N indexes in view, which must exist.
    std::array<const E*, N> all() const {
        std::array<const E*, N> view;
        std::ranges::copy(buffers_, view.begin());
        return view;
    }

private:
    std::array<E*, N> buffers_;
    int32_t last_;
    int32_t first_ = 0;
    bool started_ = false;
};

}  // namespace kvtr
