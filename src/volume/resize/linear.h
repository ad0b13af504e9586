// The linear passes of 16u and 32f volumes, in single precision on float intermediates.
#pragma once

#include <type_traits>

#include "volume/resize/passes.h"
#include "volume/resize/row_kernels.h"

namespace kvtr {

template <class T>
class LinearPasses : PassTables {
public:
    using Value = float;
    static constexpr int kTaps = 2;

    LinearPasses(const AxisTaps& x, const AxisTaps& y, const AxisTaps& z, const Scratch& work)
        : PassTables(x, y, z, work) {
        if constexpr (std::is_same_v<T, uint16_t>) {
            quads_ = static_cast<LinearQuad*>(work.columnQuads);
            quadCount_ = buildLinearQuads(frame.innerWidth(), x.index + x.bands.low, quads_);
        }
    }

    /// The frame blends as (1 - t) * a + t * b, the interior as in its row kernels. The interior
    /// comes first, as in every pass: it reads the source plane in order, and so caches it.
    void xy(Plane<const T> src, Plane<float> out) const {
        inner(src, out);
        forEachLinearFramePair(src, frame, [&](int32_t x, int32_t y, T a, T b, bool alongX) {
            const float t = weightOf(x, y, alongX);
            out.row(y)[x] = (1 - t) * float(a) + t * float(b);
        });
    }

    /// A plane whose two z taps fall on one source plane: the frame blends as a + (b - a) * t.
    void single(Plane<const T> src, Plane<T> dst) const {
        inner(src, dst);
        forEachLinearFramePair(src, frame, [&](int32_t x, int32_t y, T a, T b, bool alongX) {
            dst.row(y)[x] = borderValue<T>(lerp(float(a), float(b), weightOf(x, y, alongX)));
        });
    }

    void z(Plane<T> dst, const std::array<const float*, 2>& planes, int32_t k) const {
        const float w = zTaps.fraction[k];
        zPass<2>(
            frame, dst, planes, scratch.planeStride,
            [w](T* out, const auto& rows, int32_t n) {
                const float v = 1 - w;
                const Float4 w4(w), v4(v);
                const float *p0 = rows[0], *p1 = rows[1];
                storeBorderRow(
                    out, n,
                    [=](int32_t i) {
                        return w4 * Float4::load(p1 + i) + v4 * Float4::load(p0 + i);
                    },
                    [=](int32_t i) { return w * p1[i] + v * p0[i]; });
            },
            [w](T* out, const auto& rows, int32_t n) {
                ownResizeRowLinearZ(out, n, w, rows[0], rows[1]);
            });
    }

private:
    float weightOf(int32_t x, int32_t y, bool alongX) const {
        return alongX ? frame.x.fraction[x] : frame.y.fraction[y];
    }

    template <class Out>
    void inner(Plane<const T> src, Plane<Out> out) const {
        const AxisTaps &x = frame.x, &y = frame.y;
        const int32_t x0 = x.bands.low, y0 = y.bands.low, width = frame.innerWidth();
        forEachInnerRow<2, float>(
            frame, scratch.rows,
            [&](float* buffer, int32_t row) {
                if constexpr (std::is_same_v<T, uint16_t>) {
                    ownResizeRowLinearX_16u(src.row(row), width, x.index + x0, x.fraction + x0,
                                            quads_, quadCount_, buffer);
                } else {
                    ownResizeRowLinearX(src.row(row), width, x.index + x0, x.fraction + x0, buffer);
                }
            },
            [&](int32_t j, const std::array<const float*, 2>& rows) {
                ownResizeRowLinearY(out.row(y0 + j) + x0, width, y.fraction[y0 + j], rows[0],
                                    rows[1]);
            });
    }

    LinearQuad* quads_ = nullptr;
    int32_t quadCount_ = 0;
};

}  // namespace kvtr
