// gbLen and the slice functions on a 50 MB mixed text (25M code units).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench_data.h"
#include "text/gbk.h"

namespace {

const std::u16string& text50MB()
{
    static const std::u16string t = mixedText(25'000'000);
    return t;
}

void BM_gbLen(benchmark::State& state)
{
    const auto& t = text50MB();
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::gbLen(t));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size() * 2));
}

void BM_gbLeftWhole(benchmark::State& state)
{
    const auto& t = text50MB();
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::gbLeft(t, 1LL << 40));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size() * 2));
}

void BM_gbMidOddStart(benchmark::State& state)
{
    // Starts on a trail byte somewhere: the byte-level decoding path.
    const auto& t = text50MB();
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::gbMid(t, 2, 1LL << 40));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size() * 2));
}

}  // namespace

BENCHMARK(BM_gbLen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gbLeftWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gbMidOddStart)->Unit(benchmark::kMillisecond);
// With --reuse-memory freed blocks stay in the process, as in a long-running
// editor; without it every 50 MB result lands on fresh pages, whose first
// touch dominates on virtual machines with slow page faults.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--reuse-memory") {
            mallopt(M_MMAP_THRESHOLD, 1 << 30);
            mallopt(M_TRIM_THRESHOLD, 1 << 30);
            argv[i] = argv[--argc];
            break;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
