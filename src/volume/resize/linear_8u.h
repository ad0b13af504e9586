// The linear passes of 8u volumes, in fixed point. Weights are 14-bit fractions. The frame rounds
// each blend to a whole voxel value; the interior keeps 6 more bits after x and after y, and
// rounds to 8 bits only in its last pass. Each region keeps its own rule.
#pragma once

#include "volume/resize/passes.h"
#include "volume/resize/row_kernels.h"

namespace kvtr {

class LinearPasses8u : PassTables {
public:
    using Value = uint16_t;
    static constexpr int kTaps = 2;

    using PassTables::PassTables;

    void xy(Plane<const uint8_t> src, Plane<uint16_t> out) const {
        inner<14>(src, out);
        forFramePixels(src, out);
    }

    void single(Plane<const uint8_t> src, Plane<uint8_t> dst) const {
        inner<20>(src, dst);
        forFramePixels(src, dst);
    }

    void z(Plane<uint8_t> dst, const std::array<const uint16_t*, 2>& planes, int32_t k) const {
        const uint32_t w = zTaps.fixed[k];
        zPass<2>(
            frame, dst, planes, scratch.planeStride,
            [w](uint8_t* out, const auto& rows, int32_t n) {
                for (int32_t i = 0; i < n; ++i) out[i] = uint8_t(blend(rows[0][i], rows[1][i], w));
            },
            [w](uint8_t* out, const auto& rows, int32_t n) {
                ownResizeRowBlend_8u<20>(out, n, w, rows[0], rows[1]);
            });
    }

private:
    /// (a * (16384 - w) + b * w + 8192) >> 14: at most 255 for voxel values.
    static int32_t blend(int32_t a, int32_t b, uint32_t w) {
        return (a * int32_t(16384 - w) + b * int32_t(w) + 8192) >> 14;
    }

    template <class Out>
    void forFramePixels(Plane<const uint8_t> src, Plane<Out> out) const {
        const AxisTaps &x = frame.x, &y = frame.y;
        forEachLinearFramePair(
            src, frame, [&](int32_t c, int32_t r, int32_t a, int32_t b, bool alongX) {
                out.row(r)[c] = Out(blend(a, b, alongX ? x.fixed[2 * c + 1] : y.fixed[r]));
            });
    }

    /// Shift 14 keeps the interior at 64 times the value, 20 gives voxels.
    template <int Shift, class Out>
    void inner(Plane<const uint8_t> src, Plane<Out> out) const {
        const AxisTaps &x = frame.x, &y = frame.y;
        const int32_t x0 = x.bands.low, y0 = y.bands.low, width = frame.innerWidth();
        forEachInnerRow<2, uint16_t>(
            frame, scratch.rows,
            [&](uint16_t* buffer, int32_t row) {
                ownResizeRowLinearX_8u(src.row(row), width, x.index + x0,
                                       x.fixed + 2 * ptrdiff_t{x0}, buffer);
            },
            [&](int32_t j, const std::array<const uint16_t*, 2>& rows) {
                ownResizeRowBlend_8u<Shift>(out.row(y0 + j) + x0, width, y.fixed[y0 + j], rows[0],
                                            rows[1]);
            });
    }
};

}  // namespace kvtr
