// Points and directions. With Float4 components, four of them at once.
#pragma once

namespace kvtr {

template <class T>
struct Vec3 {
    T components[3];

    Vec3() = default;
    constexpr Vec3(T x, T y, T z) : components{x, y, z} {}

    /// Widens, rounds or broadcasts each component.
    template <class U>
    constexpr explicit Vec3(const Vec3<U>& a) : Vec3(T(a[0]), T(a[1]), T(a[2])) {}

    /// From three consecutive floats.
    static constexpr Vec3 load(const float* p) { return {T(p[0]), T(p[1]), T(p[2])}; }

    constexpr T& operator[](int axis) { return components[axis]; }
    constexpr const T& operator[](int axis) const { return components[axis]; }

    friend constexpr Vec3 operator+(const Vec3& a, const Vec3& b) {
        return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
    }
    friend constexpr Vec3 operator-(const Vec3& a, const Vec3& b) {
        return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    }
    friend constexpr Vec3 operator-(const Vec3& a) { return {-a[0], -a[1], -a[2]}; }
    friend constexpr Vec3 operator*(const Vec3& a, T s) { return {a[0] * s, a[1] * s, a[2] * s}; }
    friend constexpr Vec3 operator/(const Vec3& a, T s) { return {a[0] / s, a[1] / s, a[2] / s}; }
};

/// Summed as (x + y) + z.
template <class T>
constexpr T dot(const Vec3<T>& a, const Vec3<T>& b) {
    return (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2];
}

template <class T>
constexpr Vec3<T> cross(const Vec3<T>& a, const Vec3<T>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

/// The two axes besides a given one, the lower first.
struct OtherAxes {
    int u, v;
};

constexpr OtherAxes otherAxes(int axis) {
    return {axis == 0 ? 1 : 0, axis == 2 ? 1 : 2};
}

}  // namespace kvtr
