// Vertical text, manuscript and letter paper of a 5 MB and a 10 MB text at
// 20 x 20 (run side by side: the paper modes should cost about what h2s
// does, and 10 MB twice what 5 MB does), sorting 100,000 lines, and the
// simplified/traditional conversion.
#include <benchmark/benchmark.h>

#include <random>

#include "bench_data.h"
#include "convert/jianfan.h"
#include "convert/paper_modes.h"
#include "convert/sort_text.h"
#include "convert/vertical_text.h"

namespace {

// 10 MB as UTF-8 (5.4 million code units of mixed Chinese and ASCII), short lines.
const std::u16string& text10MB()
{
    static const std::u16string t = mixedText(5'400'000, 7);
    return t;
}

// The first half of the 10 MB text (cut at a line break).
const std::u16string& text5MB()
{
    static const std::u16string t = [] {
        const std::u16string& all = text10MB();
        return all.substr(0, all.find(u"\r\n", all.size() / 2) + 2);
    }();
    return t;
}

// The text of `state.range(0)` MB: 5 or 10.
const std::u16string& textOfMB(const benchmark::State& state)
{
    return state.range(0) == 5 ? text5MB() : text10MB();
}

// 100,000 distinct-ish lines of mixed text, in random order.
const std::u16string& lines100k()
{
    static const std::u16string t = [] {
        std::mt19937 rng(3);
        static const std::u16string parts[] = {u"中文", u"排版", u"Table", u"apple", u"段落", u"2024", u"的",
                                               u"Zebra", u"文字", u"，", u"x"};
        std::u16string s;
        for (int i = 0; i < 100'000; ++i) {
            const int n = 2 + int(rng() % 6);
            for (int k = 0; k < n; ++k)
                s += parts[rng() % (sizeof parts / sizeof parts[0])];
            s += u"\r\n";
        }
        return s;
    }();
    return t;
}

void BM_h2s_20x20(benchmark::State& state)
{
    const auto& t = textOfMB(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::h2s(t, 20, 20));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size() * 2));
}

void BM_gaozi_20x20(benchmark::State& state)
{
    const auto& t = textOfMB(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::gaozi(t, 20, 20));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size() * 2));
}

void BM_xinjian_20x20(benchmark::State& state)
{
    const auto& t = textOfMB(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::xinjian(t, 20, 20));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size() * 2));
}

void BM_s2h_of_10MB_pages(benchmark::State& state)
{
    static const std::u16string pages = moravel::h2s(text10MB(), 20, 20).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::s2h(pages, 20, 20));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(pages.size() * 2));
}

void BM_sorttxt_100k_lines(benchmark::State& state)
{
    const auto& t = lines100k();
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::sorttxt(t));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * 100'000);
}

void BM_jf2fj_10MB(benchmark::State& state)
{
    const auto& t = text10MB();
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::jf2fj(t, moravel::kToTraditional));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size() * 2));
}

}  // namespace

BENCHMARK(BM_h2s_20x20)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gaozi_20x20)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_xinjian_20x20)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_s2h_of_10MB_pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sorttxt_100k_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_jf2fj_10MB)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
