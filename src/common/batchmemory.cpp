#include "batchmemory.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>

void useBatchMemory()
{
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer keeps a heap of its own
    // Enough for a full project and its page in one piece of heap.
    constexpr std::size_t Piece = 32u << 20;
    constexpr std::uintptr_t HugePage = 2u << 20;
    constexpr std::size_t Block = 1u << 20;
    // Large blocks from the heap instead of mappings of their own, and
    // freed memory kept for the next block instead of returned.
    mallopt(M_MMAP_THRESHOLD, int(Piece)); // the most glibc takes
    mallopt(M_TRIM_THRESHOLD, int(4 * Piece));
    mallopt(M_TOP_PAD, int(Piece));
    // A block larger than what is free grows the heap by itself and the
    // whole piece after it; the part of the piece that lies on huge page
    // bounds is offered to them. Untouched, the piece costs nothing; a
    // system without transparent huge pages (or one that grants them
    // always or never) just ignores the advice.
    void *block = std::malloc(Block);
    if (!block)
        return;
    const auto from = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t start = (from + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (from + Block + Piece) & ~(HugePage - 1);
    std::free(block);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#endif
}
