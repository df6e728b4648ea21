/*
 * Rounds the buffer inward to whole 2 MB pages and advises huge pages for that span only.
 */
#include "text/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace moravel {

void adviseHugePages(const void* p, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    // Begin rounds up and end rounds down: p at 1 MB with 3 MB gives the span [2 MB, 4 MB).
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHuge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a hint: failure changes nothing
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace moravel
