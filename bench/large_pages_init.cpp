// Benchmarks run with the memory settings of the programs they measure.
#include "system/large_pages.h"

namespace {

// glibc hands the arguments to start-up functions as it does to main.
__attribute__((constructor)) void startWithLargePages(int, char** argv, char**)
{
    moravel::restartWithLargePages(argv);
}

}  // namespace
