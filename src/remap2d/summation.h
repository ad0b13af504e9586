// The weighted sum over a window, and the orders in which its terms are added.
//
// The order decides the last bits of a result, so it is part of each kernel's definition.
#pragma once

#include <utility>

#include "remap2d/layout.h"

namespace kvtr {

/// Adds the terms with these indices, from left to right.
template <int... Indices>
struct Terms {
    static auto sum(const auto& terms) { return (... + terms[Indices]); }
};

/// Adds the sums of these groups of terms, from left to right.
template <class... Group>
struct Groups {
    static auto sum(const auto& terms) { return (... + Group::sum(terms)); }
};

/// The orders along each row of a window and then down its column of row sums.
template <class AlongRows, class DownColumn = AlongRows>
struct WindowOrder {
    using Along = AlongRows;
    using Down = DownColumn;
};

using NeighbourPairs = Groups<Terms<0, 1>, Terms<2, 3>>;
using AlternatePairs = Groups<Terms<0, 2>, Terms<1, 3>>;

/// The order of the floating-point kernels with 4 x 4 taps.
template <class T, class Layout>
using FourTapOrder = std::conditional_t<
    std::is_same_v<T, double>,
    WindowOrder<std::conditional_t<Layout::kStride == 1, AlternatePairs, Terms<0, 1, 2, 3>>>,
    WindowOrder<NeighbourPairs,
                std::conditional_t<Layout::kStride == 1, AlternatePairs, NeighbourPairs>>>;

/// {value(0), ..., value(N - 1)}, without a loop, so that the array can stay in registers.
template <size_t N>
auto arrayOf(const auto& value) {
    return [&]<int... K>(std::integer_sequence<int, K...>) {
        return std::array{value(K)...};
    }
    (std::make_integer_sequence<int, N>{});
}

/// The weights divided by their sum.
template <class Order, class Real, size_t N>
std::array<Real, N> normalised(const std::array<Real, N>& weights) {
    const Real sum = Order::sum(weights);
    return arrayOf<N>([&](int k) { return weights[k] / sum; });
}

/// Weighs each row of a window with `wx`, and the row sums with `wy`.
template <class Order, class Real, size_t N>
Real weighWindow(const auto& window, const std::array<Real, N>& wx, const std::array<Real, N>& wy) {
    return Order::Down::sum(arrayOf<N>([&](int r) {
        const std::array<Real, N> taps = window.template row<N>(r);
        return Order::Along::sum(arrayOf<N>([&](int k) { return taps[k] * wx[k]; })) * wy[r];
    }));
}

}  // namespace kvtr
