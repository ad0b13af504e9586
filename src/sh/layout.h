// Where the functions stand among a direction's values: band after band, m from -l to l in each.
#pragma once

#include <cstdint>

namespace kvtr {

/// The highest band that can be evaluated.
inline constexpr int32_t kMaxSHOrder = 15;

/// The number of functions in band l.
constexpr int32_t bandSize(int32_t l) {
    return 2 * l + 1;
}

/// The number of functions in bands 0 to `order`.
constexpr int32_t basisSize(int32_t order) {
    return (order + 1) * (order + 1);
}

/// The index of Y(l, 0). Y(l, m) stands m places further on.
constexpr int32_t bandCentre(int32_t l) {
    return l * l + l;
}

}  // namespace kvtr
