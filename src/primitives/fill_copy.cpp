#include "primitives/fill_copy.h"

#include <cstring>

#include "primitives/cache_size.h"
#include "primitives/vector.h"

namespace kvtr {
namespace {

constexpr size_t kCacheLine = 64;

// Up to these sizes it is not worth asking the processor for its cache size.
constexpr size_t kSmallFill = 0x80000;
constexpr size_t kSmallCopy = 0x20000;

bool fillBypassesCache(size_t bytes) {
    if (bytes <= kSmallFill) return false;
    const auto cache = largestCacheSize();
    return cache && bytes >= *cache;
}

/// The source needs as much cache as the destination, hence the half.
bool copyBypassesCache(size_t bytes) {
    if (bytes <= kSmallCopy) return false;
    const auto cache = largestCacheSize();
    return cache && bytes > *cache / 2;
}

/// The offsets between which a run of bytes covers whole cache lines.
struct WholeLines {
    size_t begin, end;

    WholeLines(const void* run, size_t bytes)
        : begin(min(bytesToBoundary(run, kCacheLine), bytes)),
          end(bytes - (bytes - begin) % kCacheLine) {}
};

/// The bytes that `height` rows of `widthBytes` bytes cover, from the lowest address to the end of
/// the highest row. Steps may be negative.
struct RowSpan {
    uintptr_t begin, end;

    RowSpan(const void* first, ptrdiff_t step, size_t widthBytes, int32_t height) {
        const auto row0 = reinterpret_cast<uintptr_t>(first);
        const ptrdiff_t reach = step * ptrdiff_t{height - 1};
        begin = reach < 0 ? row0 - uintptr_t(-reach) : row0;
        end = (reach < 0 ? row0 : row0 + uintptr_t(reach)) + widthBytes;
    }

    bool meets(const RowSpan& other) const { return begin < other.end && other.begin < end; }
};

void streamRun(const char* src, char* dst, size_t bytes) {
    const WholeLines lines(dst, bytes);
    std::memcpy(dst, src, lines.begin);
    for (size_t i = lines.begin; i < lines.end; i += sizeof(Int4)) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i), Int4::load(src + i).v);
    }
    std::memcpy(dst + lines.end, src + lines.end, bytes - lines.end);
}

}  // namespace

void streamZero(void* dst, size_t bytes) {
    char* const run = static_cast<char*>(dst);
    const WholeLines lines(run, bytes);
    std::memset(run, 0, lines.begin);
    for (size_t i = lines.begin; i < lines.end; i += sizeof(Int4)) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(run + i), _mm_setzero_si128());
    }
    std::memset(run + lines.end, 0, bytes - lines.end);
    streamedStoresDone();
}

void streamRows(const void* src, ptrdiff_t srcStep, void* dst, ptrdiff_t dstStep, size_t widthBytes,
                int32_t height) {
    for (int32_t y = 0; y < height; ++y) {
        streamRun(rowAt(static_cast<const char*>(src), srcStep, y),
                  rowAt(static_cast<char*>(dst), dstStep, y), widthBytes);
    }
    streamedStoresDone();
}

void* ownArrayZero_8u(void* dst, size_t bytes) {
    if (!fillBypassesCache(bytes)) return std::memset(dst, 0, bytes);
    streamZero(dst, bytes);
    return dst;
}

void* ownArrayCopy_8u(const void* src, void* dst, size_t bytes) {
    if (!copyBypassesCache(bytes)) return std::memcpy(dst, src, bytes);
    streamRows(src, 0, dst, 0, bytes, 1);
    return dst;
}

void ownCopy2D_8u(const void* src, ptrdiff_t srcStep, void* dst, ptrdiff_t dstStep,
                  size_t widthBytes, int32_t height) {
    const size_t total = widthBytes * size_t(height);
    const bool contiguous = srcStep == ptrdiff_t(widthBytes) && dstStep == srcStep;
    if (RowSpan(src, srcStep, widthBytes, height)
            .meets(RowSpan(dst, dstStep, widthBytes, height))) {
        // Steps smaller than a row, or blocks that share memory: each row moves as it stands once
        // the rows before it have moved.
        for (int32_t y = 0; y < height; ++y) {
            std::memmove(rowAt(dst, dstStep, y), rowAt(src, srcStep, y), widthBytes);
        }
    } else if (contiguous) {
        ownArrayCopy_8u(src, dst, total);
    } else if (widthBytes >= kCacheLine && copyBypassesCache(total)) {
        streamRows(src, srcStep, dst, dstStep, widthBytes, height);
    } else {
        for (int32_t y = 0; y < height; ++y) {
            std::memcpy(rowAt(dst, dstStep, y), rowAt(src, srcStep, y), widthBytes);
        }
    }
}

}  // namespace kvtr
