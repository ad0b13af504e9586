/*
 * Reserves one address range for a whole block and opens only the pages that hold rows, so the
 * wide gaps between planes cost no memory and fault when touched. The destructor gives the range
 * back in one piece.
 */
#include "volume/resize/sparse_block.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace kvtr::test {
namespace {

constexpr size_t kPage = 1 << 16;  // also the granularity of a reservation on Windows

}  // namespace

SparseBlock::SparseBlock(VolumeSize size, int32_t step, int32_t planeStep)
    : size_(size), step_(step), planeStep_(planeStep) {
    // The extra page leaves room for rounding up the end of the last plane.
    bytes_ = size_t(planeStep) * (size.depth - 1) + size_t(step) * size.height + kPage;
#ifdef _WIN32
    base_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, bytes_, MEM_RESERVE, PAGE_NOACCESS));
#else
    void* pages = mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = pages == MAP_FAILED ? nullptr : static_cast<uint8_t*>(pages);
#endif
    if (base_ == nullptr) return;
    for (int32_t z = 0; z < size.depth; ++z) {
        const size_t first = size_t(planeStep) * z, last = first + size_t(step) * size.height;
        // Access is granted by whole pages: a plane at 2^30 + 4096 is opened from 2^30.
        const size_t begin = first / kPage * kPage, end = (last + kPage - 1) / kPage * kPage;
#ifdef _WIN32
        VirtualAlloc(base_ + begin, end - begin, MEM_COMMIT, PAGE_READWRITE);
#else
        mprotect(base_ + begin, end - begin, PROT_READ | PROT_WRITE);
#endif
    }
}

SparseBlock::~SparseBlock() {
    if (base_ == nullptr) return;
#ifdef _WIN32
    VirtualFree(base_, 0, MEM_RELEASE);
#else
    munmap(base_, bytes_);
#endif
}

}  // namespace kvtr::test
