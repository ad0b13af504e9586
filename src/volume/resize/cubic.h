// The cubic passes of every element type, in single precision on float intermediates.
//
// The frame clamps each tap to the source's edge. Its top rows and its columns weigh the voxels
// that several taps share once, with the sum of their weights; its bottom rows, and the x taps of
// all its rows, weigh such a voxel once per tap. Sums run in the order written.
#pragma once

#include <type_traits>

#include "volume/resize/passes.h"
#include "volume/resize/row_kernels.h"

namespace kvtr {

template <class T>
class CubicPasses : PassTables {
public:
    using Value = float;
    static constexpr int kTaps = 4;

    CubicPasses(const AxisTaps& x, const AxisTaps& y, const AxisTaps& z, const Scratch& work)
        : PassTables(x, y, z, work) {
        if constexpr (std::is_same_v<T, uint8_t>) {
            quads_ = static_cast<CubicQuad*>(work.columnQuads);
            quadCount_ = buildCubicQuads(frame.innerWidth(), x.index + x.bands.low,
                                         x.weights + 4 * ptrdiff_t{x.bands.low}, quads_);
        }
    }

    /// The interior first: it reads the source plane in order, and so caches it for the frame.
    void xy(Plane<const T> src, Plane<float> out) const {
        innerPass(src, out);
        framePass(src, out);
    }

    void z(Plane<T> dst, const std::array<const float*, 4>& planes, int32_t k) const {
        const float* w = zTaps.weights + 4 * k;
        zPass<4>(
            frame, dst, planes, scratch.planeStride,
            [w](T* out, const auto& rows, int32_t n) {
                const float w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
                const Float4 v0(w0), v1(w1), v2(w2), v3(w3);
                const float *p0 = rows[0], *p1 = rows[1], *p2 = rows[2], *p3 = rows[3];
                storeBorderRow(
                    out, n,
                    [=](int32_t i) {
                        return ((v0 * Float4::load(p0 + i) + v1 * Float4::load(p1 + i)) +
                                v2 * Float4::load(p2 + i)) +
                               v3 * Float4::load(p3 + i);
                    },
                    [=](int32_t i) {
                        return ((w0 * p0[i] + w1 * p1[i]) + w2 * p2[i]) + w3 * p3[i];
                    });
            },
            [w](T* out, const auto& rows, int32_t n) { ownResizeRowCubicY(out, n, w, rows); });
    }

private:
    /// Source row `i` along x at column c, its four taps clamped one by one.
    float alongX(Plane<const T> src, int32_t i, int32_t c) const {
        const T* s = src.row(clamp(i, 0, frame.y.srcSize - 1));
        const float* w = frame.x.weights + 4 * c;
        const auto at = [&](int32_t tap) { return float(s[frame.x.clampedTap(c, tap)]); };
        return ((w[2] * at(2) + w[1] * at(1)) + w[3] * at(3)) + w[0] * at(0);
    }

    /// Source row `i` at a band column c, the weights of taps on one voxel merged.
    float bandColumn(Plane<const T> src, int32_t i, int32_t c) const {
        const Bands& b = frame.x.bands;
        const int32_t last = frame.x.srcSize - 1;
        const T* s = src.row(i);
        const float* w = frame.x.weights + 4 * c;
        const auto at = [&](int32_t column) { return float(s[clamp(column, 0, last)]); };
        if (c < b.lowClamp) return ((w[0] + w[1]) + w[2]) * at(0) + w[3] * at(1);
        if (c < b.low) return ((w[0] + w[1]) * at(0) + w[2] * at(1)) + w[3] * at(2);
        if (c >= frame.x.count - b.highClamp)
            return w[0] * at(last - 1) + ((w[1] + w[2]) + w[3]) * at(last);
        return (w[0] * at(last - 2) + w[1] * at(last - 1)) + (w[2] + w[3]) * at(last);
    }

    void framePass(Plane<const T> src, Plane<float> out) const {
        const AxisTaps &x = frame.x, &y = frame.y;
        const auto row = [&](int32_t i, int32_t c) { return alongX(src, i, c); };
        const auto weightsOf = [&](int32_t r) { return y.weights + 4 * ptrdiff_t{r}; };
        for (int32_t r = 0; r < y.bands.low; ++r) {
            const float* u = weightsOf(r);
            float* line = out.row(r);
            for (int32_t c = 0; c < x.count; ++c) {
                line[c] = r < y.bands.lowClamp
                              ? ((u[0] + u[1]) + u[2]) * row(0, c) + u[3] * row(1, c)
                              : ((u[0] + u[1]) * row(0, c) + u[2] * row(1, c)) + u[3] * row(2, c);
            }
        }
        for (int32_t r = y.count - y.bands.high; r < y.count; ++r) {
            const float* u = weightsOf(r);
            const auto tap = [&](int32_t j, int32_t c) { return row(y.clampedTap(r, j), c); };
            float* line = out.row(r);
            for (int32_t c = 0; c < x.count; ++c) {
                line[c] =
                    ((u[0] * tap(0, c) + u[1] * tap(1, c)) + u[2] * tap(2, c)) + u[3] * tap(3, c);
            }
        }
        // Down each band column, each source row's value is computed once.
        const auto bandColumnDown = [&](int32_t c) {
            std::array<float, 4> values;
            Window<float, 4> window({&values[0], &values[1], &values[2], &values[3]},
                                    y.srcSize - 1);
            for (int32_t r = y.bands.low; r < y.count - y.bands.high; ++r) {
                const float* u = weightsOf(r);
                const int32_t i = y.index[r];
                window.moveTo(i - 1,
                              [&](float* value, int32_t at) { *value = bandColumn(src, at, c); });
                const auto column = [&](int32_t k) { return *window.tap(k + 1); };
                out.row(r)[c] =
                    ((u[2] * column(1) + u[1] * column(0)) + u[3] * column(2)) + u[0] * column(-1);
            }
        };
        for (int32_t c = 0; c < x.bands.low; ++c) bandColumnDown(c);
        for (int32_t c = x.count - x.bands.high; c < x.count; ++c) bandColumnDown(c);
    }

    void innerPass(Plane<const T> src, Plane<float> out) const {
        const AxisTaps &x = frame.x, &y = frame.y;
        const int32_t x0 = x.bands.low, y0 = y.bands.low, width = frame.innerWidth();
        forEachInnerRow<4, float>(
            frame, scratch.rows,
            [&](float* buffer, int32_t row) {
                if constexpr (std::is_same_v<T, uint8_t>) {
                    ownResizeRowCubicX_8u(src.row(row), width, x.index + x0,
                                          x.weights + 4 * ptrdiff_t{x0}, quads_, quadCount_,
                                          buffer);
                } else {
                    ownResizeRowCubicX(src.row(row), width, x.index + x0,
                                       x.weights + 4 * ptrdiff_t{x0}, buffer);
                }
            },
            [&](int32_t j, const std::array<const float*, 4>& rows) {
                ownResizeRowCubicY(out.row(y0 + j) + x0, width, y.weights + 4 * ptrdiff_t{y0 + j},
                                   rows);
            });
    }

    CubicQuad* quads_ = nullptr;
    int32_t quadCount_ = 0;
};

}  // namespace kvtr
