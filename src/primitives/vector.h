// Lanes of floats, doubles, integers and truth values, with the operators of their scalars.
//
// Every operation is one rounding per lane, exactly as on a scalar, and the named functions have
// scalar overloads with the same treatment of NaN. A formula can therefore be one template that
// gives the same bits for one value and for four. Loads and stores need no alignment.
#pragma once

#include <tmmintrin.h>

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>

namespace kvtr {

/// Four truth values, each a lane of all ones or all zeros.
struct Mask4 {
    __m128 v;

    Mask4() = default;
    explicit Mask4(__m128 lanes) : v(lanes) {}
    explicit Mask4(__m128i lanes) : v(_mm_castsi128_ps(lanes)) {}
    explicit Mask4(bool all) : Mask4(_mm_set1_epi32(all ? -1 : 0)) {}

    /// Lane i in bit i.
    int bits() const { return _mm_movemask_ps(v); }

    friend Mask4 operator&(Mask4 a, Mask4 b) { return Mask4(_mm_and_ps(a.v, b.v)); }
    friend Mask4 operator|(Mask4 a, Mask4 b) { return Mask4(_mm_or_ps(a.v, b.v)); }
    friend Mask4 operator^(Mask4 a, Mask4 b) { return Mask4(_mm_xor_ps(a.v, b.v)); }
    friend Mask4 operator!(Mask4 a) { return a ^ Mask4(true); }
    Mask4& operator&=(Mask4 b) { return *this = *this & b; }
    Mask4& operator|=(Mask4 b) { return *this = *this | b; }
};

/// Four signed 32-bit integers. Sums wrap around.
struct Int4 {
    __m128i v;

    Int4() = default;
    explicit Int4(__m128i lanes) : v(lanes) {}
    Int4(int32_t all) : v(_mm_set1_epi32(all)) {}
    Int4(int32_t a, int32_t b, int32_t c, int32_t d) : v(_mm_setr_epi32(a, b, c, d)) {}
    explicit Int4(Mask4 mask) : v(_mm_castps_si128(mask.v)) {}  ///< -1 where true, else 0.

    static Int4 load(const void* p) {
        return Int4(_mm_loadu_si128(static_cast<const __m128i_u*>(p)));
    }
    void store(void* p) const { _mm_storeu_si128(static_cast<__m128i_u*>(p), v); }

    std::array<int32_t, 4> lanes() const {
        std::array<int32_t, 4> result;
        store(result.data());
        return result;
    }

    friend Int4 operator+(Int4 a, Int4 b) { return Int4(_mm_add_epi32(a.v, b.v)); }
    friend Int4 operator-(Int4 a, Int4 b) { return Int4(_mm_sub_epi32(a.v, b.v)); }
    friend Int4 operator&(Int4 a, Int4 b) { return Int4(_mm_and_si128(a.v, b.v)); }
    friend Int4 operator|(Int4 a, Int4 b) { return Int4(_mm_or_si128(a.v, b.v)); }
    friend Int4 operator^(Int4 a, Int4 b) { return Int4(_mm_xor_si128(a.v, b.v)); }
    friend Int4 operator<<(Int4 a, int bits) { return Int4(_mm_slli_epi32(a.v, bits)); }
    friend Int4 operator>>(Int4 a, int bits) { return Int4(_mm_srai_epi32(a.v, bits)); }
    Int4& operator+=(Int4 b) { return *this = *this + b; }
    Int4& operator-=(Int4 b) { return *this = *this - b; }

    friend Mask4 operator==(Int4 a, Int4 b) { return Mask4(_mm_cmpeq_epi32(a.v, b.v)); }
    friend Mask4 operator!=(Int4 a, Int4 b) { return !(a == b); }
    friend Mask4 operator<(Int4 a, Int4 b) { return Mask4(_mm_cmplt_epi32(a.v, b.v)); }
    friend Mask4 operator>(Int4 a, Int4 b) { return b < a; }
    friend Mask4 operator<=(Int4 a, Int4 b) { return !(b < a); }
    friend Mask4 operator>=(Int4 a, Int4 b) { return !(a < b); }
};

/// Four single-precision numbers.
struct Float4 {
    __m128 v;

    Float4() = default;
    explicit Float4(__m128 lanes) : v(lanes) {}
    Float4(float all) : v(_mm_set1_ps(all)) {}
    Float4(float a, float b, float c, float d) : v(_mm_setr_ps(a, b, c, d)) {}
    explicit Float4(Int4 integers) : v(_mm_cvtepi32_ps(integers.v)) {}

    static Float4 load(const float* p) { return Float4(_mm_loadu_ps(p)); }
    void store(float* p) const { _mm_storeu_ps(p, v); }
    /// Stores past the caches, to a 16-byte boundary. streamedStoresDone() orders such stores
    /// before the ones that follow it.
    void stream(float* p) const { _mm_stream_ps(p, v); }

    std::array<float, 4> lanes() const {
        std::array<float, 4> result;
        store(result.data());
        return result;
    }

    friend Float4 operator+(Float4 a, Float4 b) { return Float4(_mm_add_ps(a.v, b.v)); }
    friend Float4 operator-(Float4 a, Float4 b) { return Float4(_mm_sub_ps(a.v, b.v)); }
    friend Float4 operator*(Float4 a, Float4 b) { return Float4(_mm_mul_ps(a.v, b.v)); }
    friend Float4 operator/(Float4 a, Float4 b) { return Float4(_mm_div_ps(a.v, b.v)); }
    friend Float4 operator-(Float4 a) { return Float4(_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))); }
    Float4& operator+=(Float4 b) { return *this = *this + b; }
    Float4& operator-=(Float4 b) { return *this = *this - b; }
    Float4& operator*=(Float4 b) { return *this = *this * b; }

    friend Mask4 operator==(Float4 a, Float4 b) { return Mask4(_mm_cmpeq_ps(a.v, b.v)); }
    friend Mask4 operator!=(Float4 a, Float4 b) { return Mask4(_mm_cmpneq_ps(a.v, b.v)); }
    friend Mask4 operator<(Float4 a, Float4 b) { return Mask4(_mm_cmplt_ps(a.v, b.v)); }
    friend Mask4 operator<=(Float4 a, Float4 b) { return Mask4(_mm_cmple_ps(a.v, b.v)); }
    friend Mask4 operator>(Float4 a, Float4 b) { return b < a; }
    friend Mask4 operator>=(Float4 a, Float4 b) { return b <= a; }
};

/// Two double-precision numbers.
struct Double2 {
    __m128d v;

    Double2() = default;
    explicit Double2(__m128d lanes) : v(lanes) {}
    Double2(double all) : v(_mm_set1_pd(all)) {}
    Double2(double a, double b) : v(_mm_setr_pd(a, b)) {}

    static Double2 load(const double* p) { return Double2(_mm_loadu_pd(p)); }
    void store(double* p) const { _mm_storeu_pd(p, v); }

    std::array<double, 2> lanes() const {
        return {_mm_cvtsd_f64(v), _mm_cvtsd_f64(_mm_unpackhi_pd(v, v))};
    }

    friend Double2 operator+(Double2 a, Double2 b) { return Double2(_mm_add_pd(a.v, b.v)); }
    friend Double2 operator-(Double2 a, Double2 b) { return Double2(_mm_sub_pd(a.v, b.v)); }
    friend Double2 operator*(Double2 a, Double2 b) { return Double2(_mm_mul_pd(a.v, b.v)); }
    friend Double2 operator/(Double2 a, Double2 b) { return Double2(_mm_div_pd(a.v, b.v)); }
    Double2& operator+=(Double2 b) { return *this = *this + b; }
};

/// Four double-precision numbers: the lanes of a Float4 or an Int4 at full precision.
struct Double4 {
    Double2 low, high;

    Double4() = default;
    Double4(Double2 first, Double2 second) : low(first), high(second) {}
    Double4(double all) : low(all), high(all) {}
    explicit Double4(Float4 a)
        : low(_mm_cvtps_pd(a.v)), high(_mm_cvtps_pd(_mm_movehl_ps(a.v, a.v))) {}
    explicit Double4(Int4 a)
        : low(_mm_cvtepi32_pd(a.v)), high(_mm_cvtepi32_pd(_mm_unpackhi_epi64(a.v, a.v))) {}
    explicit operator Float4() const {
        return Float4(_mm_movelh_ps(_mm_cvtpd_ps(low.v), _mm_cvtpd_ps(high.v)));
    }

    static Double4 load(const double* p) { return {Double2::load(p), Double2::load(p + 2)}; }
    void store(double* p) const {
        low.store(p);
        high.store(p + 2);
    }

    friend Double4 operator+(Double4 a, Double4 b) { return {a.low + b.low, a.high + b.high}; }
    friend Double4 operator-(Double4 a, Double4 b) { return {a.low - b.low, a.high - b.high}; }
    friend Double4 operator*(Double4 a, Double4 b) { return {a.low * b.low, a.high * b.high}; }
    friend Double4 operator/(Double4 a, Double4 b) { return {a.low / b.low, a.high / b.high}; }
    Double4& operator+=(Double4 b) { return *this = *this + b; }

    friend Mask4 operator==(Double4 a, Double4 b) {
        const __m128 first = _mm_castpd_ps(_mm_cmpeq_pd(a.low.v, b.low.v));
        const __m128 second = _mm_castpd_ps(_mm_cmpeq_pd(a.high.v, b.high.v));
        return Mask4(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
    }
};

template <class T>
concept Scalar = std::integral<T> || std::floating_point<T>;

// Truth values

inline bool any(bool a) {
    return a;
}
inline bool any(Mask4 a) {
    return a.bits() != 0;
}

inline bool all(bool a) {
    return a;
}
inline bool all(Mask4 a) {
    return a.bits() == 0xF;
}

/// `a` where the condition holds and `b` elsewhere, bit for bit.
template <Scalar T>
constexpr T select(bool condition, T a, T b) {
    return condition ? a : b;
}
inline Float4 select(Mask4 condition, Float4 a, Float4 b) {
    return Float4(_mm_or_ps(_mm_and_ps(condition.v, a.v), _mm_andnot_ps(condition.v, b.v)));
}
inline Int4 select(Mask4 condition, Int4 a, Int4 b) {
    const __m128i mask = _mm_castps_si128(condition.v);
    return Int4(_mm_or_si128(_mm_and_si128(mask, a.v), _mm_andnot_si128(mask, b.v)));
}

// Arithmetic

/// a < b ? a : b. Unlike std::min it gives `b` when either is NaN or both are zeros.
template <Scalar T>
constexpr T min(T a, T b) {
    return a < b ? a : b;
}
inline Float4 min(Float4 a, Float4 b) {
    return Float4(_mm_min_ps(a.v, b.v));
}
inline Double4 min(Double4 a, Double4 b) {
    return {Double2(_mm_min_pd(a.low.v, b.low.v)), Double2(_mm_min_pd(a.high.v, b.high.v))};
}
inline Int4 min(Int4 a, Int4 b) {
    return select(a < b, a, b);
}

/// a > b ? a : b. Unlike std::max it gives `b` when either is NaN or both are zeros.
template <Scalar T>
constexpr T max(T a, T b) {
    return a > b ? a : b;
}
inline Float4 max(Float4 a, Float4 b) {
    return Float4(_mm_max_ps(a.v, b.v));
}
inline Double4 max(Double4 a, Double4 b) {
    return {Double2(_mm_max_pd(a.low.v, b.low.v)), Double2(_mm_max_pd(a.high.v, b.high.v))};
}
inline Int4 max(Int4 a, Int4 b) {
    return select(a > b, a, b);
}

/// The nearest value in [low, high]; `low` for NaN.
template <class T>
constexpr T clamp(T a, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return min(max(a, low), high);
}

using std::abs;
inline Float4 abs(Float4 a) {
    return Float4(_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v));
}

using std::sqrt;
inline Float4 sqrt(Float4 a) {
    return Float4(_mm_sqrt_ps(a.v));
}

/// About 12 bits of 1 / a. The bits differ between processors.
inline float reciprocalEstimate(float a) {
    return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(a)));
}

/// About 12 bits of 1 / a in each lane. The bits differ between processors.
inline Float4 reciprocalEstimate(Float4 a) {
    return Float4(_mm_rcp_ps(a.v));
}

/// 1 / a from the estimate and one Newton step, to about 23 bits. The bits differ between
/// processors.
inline Float4 refinedReciprocal(Float4 a) {
    const Float4 r = reciprocalEstimate(a);
    return (r + r) - (r * r) * a;
}

/// 1 / sqrt(a) to about 12 bits. The bits differ between processors.
inline Float4 reciprocalSqrtEstimate(Float4 a) {
    return Float4(_mm_rsqrt_ps(a.v));
}

// Moving lanes

/// Lanes I0 to I3 of `a`, in that order.
template <int I0, int I1, int I2, int I3>
Float4 shuffle(Float4 a) {
    return Float4(
        _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(a.v), _MM_SHUFFLE(I3, I2, I1, I0))));
}

/// Lanes I0 and I1 of `a`, then lanes I2 and I3 of `b`.
template <int I0, int I1, int I2, int I3>
Float4 shuffle(Float4 a, Float4 b) {
    return Float4(_mm_shuffle_ps(a.v, b.v, _MM_SHUFFLE(I3, I2, I1, I0)));
}

/// (a0 + a1, a2 + a3, b0 + b1, b2 + b3).
inline Float4 pairSums(Float4 a, Float4 b) {
    return Float4(_mm_hadd_ps(a.v, b.v));
}

/// Lane j of result i is lane i of row j.
inline std::array<Float4, 4> transpose(std::array<Float4, 4> rows) {
    _MM_TRANSPOSE4_PS(rows[0].v, rows[1].v, rows[2].v, rows[3].v);
    return rows;
}
inline std::array<Double2, 2> transpose(Double2 first, Double2 second) {
    return {Double2(_mm_unpacklo_pd(first.v, second.v)),
            Double2(_mm_unpackhi_pd(first.v, second.v))};
}

/// Makes every store that went past the caches visible before the stores that follow.
inline void streamedStoresDone() {
    _mm_sfence();
}

}  // namespace kvtr
