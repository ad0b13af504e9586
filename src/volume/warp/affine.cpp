#include "volume/warp/affine.h"

#include <cmath>

#include "warp2d/quadrangle.h"

namespace kvtr {
namespace {

/// The determinant of rows i and j in columns k and l.
double minorOf(const AffineCoeffs3D& c, int i, int j, int k, int l) {
    return c.m[i][k] * c.m[j][l] - c.m[i][l] * c.m[j][k];
}

/// The determinant of columns j, k and l, expanded along column j.
double determinantOfColumns(const AffineCoeffs3D& c, int j, int k, int l) {
    return (c.m[0][j] * minorOf(c, 1, 2, k, l) - c.m[1][j] * minorOf(c, 0, 2, k, l)) +
           c.m[2][j] * minorOf(c, 0, 1, k, l);
}

/// The determinant of the linear part, expanded along row 0.
double determinant(const AffineCoeffs3D& c) {
    return (c.m[0][0] * minorOf(c, 1, 2, 1, 2) - c.m[0][1] * minorOf(c, 1, 2, 0, 2)) +
           c.m[0][2] * minorOf(c, 1, 2, 0, 1);
}

bool isTooSmall(double det) {
    return std::abs(det) < 1e-10;
}

}  // namespace

bool isPlainlySingular(const AffineCoeffs3D& map) {
    const auto vanishes = [&](int i) { return std::abs(map.m[i][i]) <= 1e-100; };
    if (vanishes(0) && vanishes(1) && vanishes(2) && isTooSmall(determinant(map))) return true;
    const auto lastRowsDependIn = [&c = map.m](int k, int l) {
        return isSingular(AffineCoeffs2D{c[1][k], c[1][l], 0, c[2][k], c[2][l], 0});
    };
    return lastRowsDependIn(1, 2) && lastRowsDependIn(0, 2) && lastRowsDependIn(0, 1);
}

std::optional<AffineCoeffs3D> inverseOf(const AffineCoeffs3D& map) {
    const double det = determinant(map);
    if (isTooSmall(det)) return std::nullopt;

    // Cramer's rule: each entry is a determinant without column `row`, with alternating signs.
    constexpr int kOthers[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    const double scale[2] = {1 / det, -1 / det};
    AffineCoeffs3D inverse;
    for (int row = 0; row < 3; ++row) {
        const auto [k, l] = kOthers[row];
        for (int column = 0; column < 3; ++column) {
            const auto [i, j] = kOthers[column];
            inverse.m[row][column] = minorOf(map, i, j, k, l) * scale[(row + column) % 2];
        }
        inverse.m[row][3] = determinantOfColumns(map, k, l, 3) * scale[(row + 1) % 2];
    }
    return inverse;
}

}  // namespace kvtr
