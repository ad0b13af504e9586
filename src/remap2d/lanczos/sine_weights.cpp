/*
 * Computes each weight as sinc(d) * sinc(d / 3) from a tap's distance d, then divides the six by
 * their sum. The build selects how angles, thirds and the sum are rounded, so algebraically equal
 * steps are not interchangeable here.
 */
#include "remap2d/lanczos/sine_weights.h"

#include <numbers>

#include "remap2d/summation.h"

namespace kvtr {
namespace {

using enum CpuVariant;
using std::numbers::pi;

// At 0 the quotient would be NaN, which the sum would spread to all six weights; 1 is its limit.
double sineOver(double angle) {
    return angle == 0 ? 1 : std::sin(angle) / angle;
}

/// Pi times each distance. In double precision the SSSE3 build finds them by a running sum.
template <CpuVariant Build, class Real>
std::array<double, 6> anglesOf(const std::array<Real, 6>& distances) {
    if constexpr (Build == Ssse3 && std::is_same_v<Real, double>) {
        std::array<double, 6> angles{(distances[0] - 1) * pi + pi};
        angles[1] = angles[0] + pi;
        for (int k = 2; k < 6; ++k) angles[k] = angles[k - 2] + 2 * pi;
        return angles;
    } else {
        return arrayOf<6>([&](int k) { return double(distances[k]) * pi; });
    }
}

/// In single precision the SSSE3 build multiplies by an estimate of a third, refined by one Newton
/// step.
template <CpuVariant Build, class Real>
double thirdOf(Real distance) {
    if constexpr (Build == Ssse3 && std::is_same_v<Real, float>) {
        // For example, an estimate of 0.333 becomes 0.666 - 0.999 * 0.333 = 0.333333.
        const float estimate = reciprocalEstimate(3.0f);
        return double(distance * (2 * estimate - (3 * estimate) * estimate));
    } else {
        return double(distance / 3);
    }
}

template <CpuVariant Build>
using WeightSumOrder = std::conditional_t<Build == Ssse3, Groups<Terms<0, 2, 4>, Terms<1, 3, 5>>,
                                          Terms<0, 1, 2, 3, 4, 5>>;

}  // namespace

template <CpuVariant Build, class Real>
std::array<double, 6> lanczosSineWeights(Real t) {
    std::array<Real, 6> distances{-2 - t};
    for (int k = 1; k < 6; ++k) distances[k] = distances[k - 1] + 1;
    const std::array<double, 6> angles = anglesOf<Build>(distances);

    return normalised<WeightSumOrder<Build>>(arrayOf<6>([&](int k) {
        // At t = 0 the distances run from -2 to 3, and the last tap gets exactly 0 instead of a
        // rounding residue.
        if (abs(distances[k]) >= 3) return 0.0;
        return sineOver(angles[k]) * sineOver(thirdOf<Build>(distances[k]) * pi);
    }));
}

// The template is defined only in this source file, so a combination used elsewhere must be
// instantiated here to link.
template std::array<double, 6> lanczosSineWeights<Ssse3>(float);
template std::array<double, 6> lanczosSineWeights<Ssse3>(double);
template std::array<double, 6> lanczosSineWeights<LowPower>(float);
template std::array<double, 6> lanczosSineWeights<LowPower>(double);

}  // namespace kvtr
