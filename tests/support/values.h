// Test values: special ones, and seeded ones that are the same on every platform.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace kvtr::test {

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// For comparisons that must tell the two zeros apart or see a NaN as equal to itself.
inline uint32_t bitsOf(float value) {
    return std::bit_cast<uint32_t>(value);
}

class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}

    /// From `low` to `high`, both included.
    int32_t integer(int32_t low, int32_t high) {
        return int32_t(low + int64_t(engine_() % uint64_t(int64_t{high} - low + 1)));
    }

    /// From `low` up to `high`.
    double real(double low, double high) {
        return low + (high - low) * (double(engine_() >> 11) * 0x1p-53);
    }

    /// Any value of an integer type; between -100 and 100 for a floating-point type.
    template <class T>
    T element() {
        if constexpr (std::integral<T>) {
            return T(engine_());
        } else {
            return T(real(-100, 100));
        }
    }

    template <class T>
    std::vector<T> elements(size_t count) {
        std::vector<T> result(count);
        for (T& value : result) value = element<T>();
        return result;
    }

    /// Fills an Image or a Volume with elements.
    template <template <class> class Grid, class T>
    void fill(const Grid<T>& grid) {
        grid.fill([this](auto...) { return element<T>(); });
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace kvtr::test
