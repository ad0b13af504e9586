// Fenced planes of random rays, in every layout that can change an operation's path.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <tuple>

#include "kvtr.h"
#include "support/fenced.h"
#include "support/values.h"

namespace kvtr::test {

using Triple = std::array<float, 3>;
using Packet = std::array<float*, 3>;

inline Triple rayOf(const Packet& packet, int32_t i) {
    return {packet[0][i], packet[1][i], packet[2][i]};
}

inline float dotOf(Triple a, Triple b) {
    return (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2];
}

/// Hands out the arrays of one call. All are aligned but the one with the number `misaligned`.
class Layout {
public:
    Layout(int32_t rays, size_t misaligned) : length(rays), misaligned_(misaligned) {}

    const int32_t length;

    size_t arrayCount() const { return arrays_.size(); }
    bool isWide() const { return length % 4 == 0 && misaligned_ >= arrayCount(); }

    template <class T>
    T* array(const std::vector<T>& values) {
        const size_t bytes = values.size() * sizeof(T);
        const size_t offset = arrayCount() == misaligned_ ? 4 : 0;
        void* data = arrays_.emplace_back(bytes, Fence{.gap = -(bytes + offset) % 16}).data();
        return static_cast<T*>(std::memcpy(data, values.data(), bytes));
    }

    /// Ordinary values with a few special ones among them.
    float* plane() {
        constexpr float kSpecial[] = {0.0f, -0.0f, -0.0f, kInfinity, kNaN};
        auto values = random_.elements<float>(length);
        for (float& value : values) {
            if (random_.integer(0, 9) == 0) value = kSpecial[random_.integer(0, 4)];
        }
        return array(values);
    }

    Packet packet() { return {plane(), plane(), plane()}; }

    /// Values from -3 to 4, with a group of four inactive rays and one of four equal values.
    int32_t* mask() {
        std::vector<int32_t> values(length);
        for (int32_t i = 0; i < length; ++i) {
            values[i] = i / 4 == 1 ? -2 : i / 4 == 2 ? 3 : random_.integer(-3, 4);
        }
        return array(values);
    }

    /// The values of ray(i) for all rays.
    auto map(const auto& ray) const {
        std::vector<decltype(ray(0))> values;
        for (int32_t i = 0; i < length; ++i) values.push_back(ray(i));
        return values;
    }

    /// The values of component(c, i) for all rays.
    std::vector<Triple> mapComponents(const auto& component) const {
        return map([&](int32_t i) {
            return Triple{component(0, i), component(1, i), component(2, i)};
        });
    }

private:
    size_t misaligned_;
    std::deque<FencedBytes> arrays_;
    Random random_{length * 100 + misaligned_};
};

/// Calls test(layout) for several lengths, with all arrays aligned and with each one misaligned.
void forEachLayout(const auto& test) {
    for (const int32_t length : {3, 62, 128}) {
        for (size_t misaligned = 0, arrays = 0; misaligned <= arrays; ++misaligned) {
            SCOPED_TRACE(testing::Message() << length << " rays, array " << misaligned);
            Layout layout(length, misaligned);
            test(layout);
            arrays = layout.arrayCount();
        }
    }
}

/// Equal bits, or both NaN.
inline bool same(float a, float b) {
    return bitsOf(a) == bitsOf(b) || (std::isnan(a) && std::isnan(b));
}

inline void expectSame(const float* plane, const std::vector<float>& expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_PRED2(same, plane[i], expected[i]) << "ray " << i;
    }
}

inline void expectSame(const Packet& packet, const std::vector<Triple>& expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
        for (int c = 0; c < 3; ++c) ASSERT_PRED2(same, packet[c][i], expected[i][c]) << "ray " << i;
    }
}

/// Stands for any argument of a call without work: a pointer that must not be followed, or a
/// length, size or other number equal to `number`.
struct IdleArgument {
    bool null;
    void* forbidden;
    int32_t number;

    template <class T>
    T as() const {
        if constexpr (std::is_pointer_v<T>) {
            return null ? nullptr : static_cast<T>(forbidden);
        } else if constexpr (std::is_same_v<T, ImageSize>) {
            return {4, number};
        } else {
            return T(number);
        }
    }
};

/// Without rays a function touches no memory, but still refuses each null pointer.
template <class... Args>
void expectChecksOnly(Status (*function)(Args...)) {
    const Fenced<int64_t> fenced(1);
    constexpr bool kIsPointer[] = {std::is_pointer_v<Args>..., false};
    for (const int32_t length : {0, -4}) {
        for (size_t null = 0; null <= sizeof...(Args); ++null) {
            size_t i = 0;
            const std::tuple<Args...> args{
                IdleArgument{i++ == null, fenced.end(), length}.as<Args>()...};
            EXPECT_EQ(std::apply(function, args), kIsPointer[null] ? StatusNullPointer : StatusOk)
                << "argument " << null;
        }
    }
}

}  // namespace kvtr::test
