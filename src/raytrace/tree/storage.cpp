/*
 * Obtains the blocks behind arenas and pools; a pool chains on a new arena when its newest cannot
 * serve a request.
 */
#include "raytrace/tree/storage.h"

#include <algorithm>
#include <utility>

namespace kvtr {

Status KDTreeArena::allocate(int64_t bytes) {
    base_ = allocateBlock<std::byte>(bytes);
    if (!base_) return StatusNoMemory;
    cursor_ = base_.get();
    end_ = cursor_ + bytes;
    return StatusOk;
}

// A failure leaves the chain as it was, but keeps the charge. The extra byte lets the repeated
// take fit.
Status KDTreePool::grow(int64_t requestBytes, Budget& budget) {
    // Only the list of a leaf with millions of triangles outgrows a chunk.
    const int64_t bytes = std::max(kChunkBytes, requestBytes + 1);
    if (const Status failure = budget.charge(kHeaderCharge + bytes)) return failure;
    auto chunk = allocateObject<KDTreePoolChunk>();
    if (!chunk) return StatusNoMemory;
    if (const Status failure = chunk->arena.allocate(bytes)) return failure;
    chunk->prev = std::move(last_);
    last_ = std::move(chunk);
    return StatusOk;
}

}  // namespace kvtr
