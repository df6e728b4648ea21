// Memory figures of the benchmark process, for counters next to the times.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <fstream>

// Bytes the program holds on the heap (allocated and not freed). Reads 0
// under AddressSanitizer, which keeps its own heap.
inline long long heapBytes() { return static_cast<long long>(mallinfo2().uordblks + mallinfo2().hblkhd); }

// Bytes of the process resident in memory.
inline long long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
