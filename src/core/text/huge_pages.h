// A hint for large buffers that are written once from start to end (a
// decoded file): backing them with huge pages takes one page fault per 2 MB
// instead of one per 4 KB, which is most of the cost of filling fresh memory.
#pragma once

#include <cstddef>

namespace moravel {

// Asks the system to back the whole 2 MB pages within [p, p + bytes) with
// huge pages where it allows that; does nothing elsewhere. Only a hint: the
// memory and its contents are unchanged.
void adviseHugePages(const void* p, std::size_t bytes);

}  // namespace moravel
