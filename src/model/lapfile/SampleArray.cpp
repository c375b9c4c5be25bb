// Allocation of the zeroed storage blocks shared by sample arrays.
#include "model/lapfile/SampleArray.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__)
constexpr size_t kLargePage = size_t(2) << 20; // bytes of a large page
constexpr size_t kMapThreshold = size_t(1) << 20; // smaller blocks come from the heap

// Anonymous pages are zero when first touched. Mapping on a large-page boundary and
// asking for large pages turns thousands of page faults into a handful.
std::byte* MapZeroed(size_t bytes, size_t* mapped)
{
    const size_t length = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void* raw = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    auto* start = static_cast<std::byte*>(raw);
    const uintptr_t address = reinterpret_cast<uintptr_t>(start);
    const size_t lead = (kLargePage - address % kLargePage) % kLargePage;
    if (lead > 0)
        munmap(start, lead);
    const size_t tail = kLargePage - lead;
    if (tail > 0)
        munmap(start + lead + length, tail);
#if defined(MADV_HUGEPAGE)
    madvise(start + lead, length, MADV_HUGEPAGE);
#endif
    *mapped = length;
    return start + lead;
}
#endif

} // namespace

TSampleBlock TSampleBlock::Allocate(size_t bytes)
{
    TSampleBlock block;
    if (bytes == 0)
        return block;
#if defined(__linux__)
    if (bytes >= kMapThreshold) {
        size_t mapped = 0;
        if (std::byte* data = MapZeroed(bytes, &mapped)) {
            block.m_Data = std::shared_ptr<std::byte>(data, [mapped](std::byte* p) { munmap(p, mapped); });
            return block;
        }
    }
#endif
    auto* data = static_cast<std::byte*>(std::calloc(bytes, 1));
    if (!data)
        throw std::bad_alloc();
    block.m_Data = std::shared_ptr<std::byte>(data, [](std::byte* p) { std::free(p); });
    return block;
}
