// The working memory of the SAH build: a few large blocks, each charged to the caller's budget
// before it is allocated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

#include "kvtr.h"
#include "primitives/memory.h"

namespace kvtr {

/// Sole owner of one constructed object from ownMalloc.
struct ObjectDeleter {
    template <class T>
    void operator()(T* object) const {
        std::destroy_at(object);
        ownFree(object);
    }
};
template <class T>
using Owned = std::unique_ptr<T, ObjectDeleter>;

/// Empty if the allocation fails.
template <class T>
Owned<T> allocateObject() {
    T* const place = ownMalloc<T>(1);
    return Owned<T>(place ? std::construct_at(place) : nullptr);
}

struct Budget {
    int64_t remaining = 0;

    Status charge(int64_t bytes) {
        if (bytes > remaining) return StatusPoolExhausted;
        remaining -= bytes;
        return StatusOk;
    }
};

/// One block, handed out from its start and taken back by rewinding. An arena serves one type, so
/// everything in it is aligned.
class KDTreeArena {
public:
    using Mark = std::byte*;

    Status allocate(int64_t bytes);

    /// StatusPoolExhausted unless the request ends before the block does.
    template <class T>
    Status take(size_t count, T*& result) {
        if (count * sizeof(T) >= size_t(end_ - cursor_)) return StatusPoolExhausted;
        result = reinterpret_cast<T*>(cursor_);
        cursor_ += count * sizeof(T);
        return StatusOk;
    }

    /// Gives up free bytes at the block's end, so that they are spent without being touched.
    void forfeit(size_t bytes) { end_ -= std::min(bytes, size_t(end_ - cursor_)); }

    Mark mark() const { return cursor_; }
    void rewind(Mark mark) { cursor_ = mark; }

private:
    Block<std::byte> base_;
    std::byte* end_ = nullptr;
    std::byte* cursor_ = nullptr;
};

/// Grows by one arena whenever the newest is full, and takes nothing back.
class KDTreePool {
public:
    static constexpr int64_t kChunkBytes = 16 << 20;
    static constexpr int64_t kHeaderCharge = 40;

    template <class T>
    Status take(size_t count, T*& result, Budget& budget) {
        if (last_ && last_->arena.take(count, result) == StatusOk) return StatusOk;
        if (const Status failure = grow(int64_t(count * sizeof(T)), budget)) return failure;
        return last_->arena.take(count, result);
    }

    /// Only after a successful take.
    void forfeit(size_t bytes) { last_->arena.forfeit(bytes); }

private:
    struct KDTreePoolChunk {
        Owned<KDTreePoolChunk> prev;
        KDTreeArena arena;
    };
    static_assert(sizeof(KDTreePoolChunk) <= kHeaderCharge);

    Status grow(int64_t requestBytes, Budget& budget);

    Owned<KDTreePoolChunk> last_;
};

}  // namespace kvtr
