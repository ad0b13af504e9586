#include "volume/resize/cubic_weights.h"

#include <cmath>

namespace kvtr {
namespace {

// Each polynomial is evaluated in the order written, one rounding per operation: the weights are
// defined to the bit. The fractions are the doubles nearest to them.

/// The cubic through four points.
struct Lagrange {
    static double inner(double d) { return (((0.5 * d) * d - d) - 0.5) * d + 1; }
    static double outer(double d) { return (((-1.0 / 6 * d) * d + d) - 11.0 / 6) * d + 1; }
};

/// B = 1, C = 0.
struct BSpline {
    static double inner(double d) { return ((0.5 * d) * d - d) * d + 2.0 / 3; }
    static double outer(double d) {
        const double tail = (4.0 / 3 - d) - d;
        return ((-1.0 / 6 * d) * d + d) * d + tail;
    }
};

/// B = 0, C = 1/2.
struct CatmullRom {
    static double inner(double d) { return ((1.5 * d - 2.5) * d) * d + 1; }
    static double outer(double d) { return ((-0.5 * d + 2.5) * d - 4) * d + 2; }
};

/// B = 1/2, C = 3/10.
struct Mitchell {
    static double inner(double d) { return ((0.95 * d - 1.7) * d) * d + 5.0 / 6; }
    static double outer(double d) { return ((-23.0 / 60 * d + 2) * d - 3.4) * d + 28.0 / 15; }
};

template <class Kernel>
float kernelAt(float position) {
    const double d = std::abs(double(position));
    if (d >= 2) return 0;
    if (d < 1) return float(Kernel::inner(d));
    if (d >= 1) return float(Kernel::outer(d));
    return 1;  // NaN
}

template <class Kernel>
void buildWeights(const float* fractions, int32_t count, float* weights) {
    for (int32_t i = 0; i < count; ++i) {
        // For t in [0, 1] only the first step can round, and the tap positions are exact.
        const float x = -1 - fractions[i];
        for (int32_t tap = 0; tap < 4; ++tap) {
            weights[4 * i + tap] = kernelAt<Kernel>(x + float(tap));
        }
    }
}

}  // namespace

CubicWeightBuilder cubicWeightBuilder(Interpolation mode) {
    switch (mode) {
        case InterpBSpline: return buildWeights<BSpline>;
        case InterpCatmullRom: return buildWeights<CatmullRom>;
        case InterpMitchell: return buildWeights<Mitchell>;
        default: return buildWeights<Lagrange>;
    }
}

}  // namespace kvtr
