// What the passes of every mode share: the walk over the rows of an interior through a window of
// interpolated source rows, the z pass over a frame and an interior, and the frame of the linear
// modes.
#pragma once

#include <array>

#include "volume/resize/frame.h"
#include "volume/resize/window.h"

namespace kvtr {

/// What the passes of one run read besides the source: the frame and the interior of x and y, the
/// tables of z and the work buffer.
struct PassTables {
    PassTables(const AxisTaps& x, const AxisTaps& y, const AxisTaps& z, const Scratch& work)
        : frame{x, y}, zTaps(z), scratch(work) {}

    Frame frame;
    const AxisTaps& zTaps;
    const Scratch& scratch;
};

/// The interior of a separable pass. rowX(buffer, row) interpolates the interior's columns of one
/// source row along x; rowY(j, rows) then combines the Taps rows around interior row j, which
/// lie inside the source. Each source row is interpolated once.
template <int Taps, class E, class RowX, class RowY>
void forEachInnerRow(const Frame& frame, const std::array<void*, 4>& buffers, const RowX& rowX,
                     const RowY& rowY) {
    std::array<E*, Taps> rows;
    for (int32_t i = 0; i < Taps; ++i) rows[i] = static_cast<E*>(buffers[i]);
    Window<E, Taps> window(rows, frame.y.srcSize - 1);
    const int32_t* index = frame.y.index + frame.y.bands.low;
    for (int32_t j = 0; j < frame.innerHeight(); ++j) {
        window.moveTo(index[j] - (Taps - 2) / 2, rowX);
        rowY(j, window.all());
    }
}

/// Combines `Taps` intermediate planes into a destination plane. frameRow(dst, rows, n) and
/// innerRow(dst, rows, n) write n voxels of a run of the frame or of a row of the interior from
/// the rows of the planes there. Each destination row is written from left to right, its frame
/// and its interior together, so that the stores run through the destination in order.
template <int Taps, class T, class V, class FrameRow, class InnerRow>
void zPass(const Frame& frame, Plane<T> dst, const std::array<const V*, Taps>& planes,
           ptrdiff_t stride, const FrameRow& frameRow, const InnerRow& innerRow) {
    const auto rowsAt = [&](int32_t y, int32_t x) {
        std::array<const V*, Taps> rows;
        for (int32_t i = 0; i < Taps; ++i) rows[i] = planes[i] + stride * y + x;
        return rows;
    };
    const int32_t x0 = frame.x.bands.low;
    frame.forEachRun(
        [&](int32_t y, int32_t begin, int32_t end) {
            frameRow(dst.row(y) + begin, rowsAt(y, begin), end - begin);
        },
        [&](int32_t y) { innerRow(dst.row(y) + x0, rowsAt(y, x0), frame.innerWidth()); });
}

/// The frame of a linear pass. In every frame pixel the taps of one axis fall on the same edge
/// row or column, so it blends two voxels along the other axis: put(x, y, a, b, alongX).
template <class T, class Put>
void forEachLinearFramePair(Plane<const T> src, const Frame& frame, const Put& put) {
    const int32_t width = frame.x.srcSize, height = frame.y.srcSize;
    const AxisTaps &x = frame.x, &y = frame.y;
    frame.forEachRun([&](int32_t row, int32_t begin, int32_t end) {
        if (row < y.bands.low || row >= y.count - y.bands.high) {
            const T* line = src.row(row < y.bands.low ? 0 : height - 1);
            for (int32_t c = begin; c < end; ++c) {
                const int32_t i = x.index[c];
                const int32_t a = i < 0 ? 0 : i > width - 2 ? width - 1 : i;
                const int32_t b = i < 0 ? 0 : i > width - 2 ? width - 1 : i + 1;
                put(c, row, line[a], line[b], true);
            }
        } else {
            const T* upper = src.row(y.index[row]);
            const T* lower = src.row(y.index[row] + 1);
            for (int32_t c = begin; c < end; ++c) {
                const int32_t edge = c < x.bands.low ? 0 : width - 1;
                put(c, row, upper[edge], lower[edge], false);
            }
        }
    });
}

}  // namespace kvtr
