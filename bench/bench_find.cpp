// Find and replace on large texts: Replace all of a two-character word,
// a regular-expression Replace with a class pattern, repeat-until-gone on
// runs of 1,000 spaces (next to whole passes over the text), and Find next
// with the match near the end.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "edit/find_replace.h"
#include "edit/regex_search.h"
#include "text/compare.h"

using namespace moravel;

namespace {

// About 50 MB as UTF-16.
constexpr std::size_t kUnits = 25'000'000;

const std::u16string& bigText()
{
    static const std::u16string text = mixedText(kUnits, 7);
    return text;
}

void BM_ReplaceAllWord(benchmark::State& state)
{
    const std::u16string& text = bigText();
    std::size_t length = 0;
    for (auto _ : state) {
        replaceAllPlain(text, u"文字", u"词语", {}, [&](std::u16string&& t) { length = t.size(); });
        benchmark::DoNotOptimize(length);
    }
    state.counters["matches"] = double(countText(text, u"文字", CompareMode::Text));
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_ReplaceAllWord)->Unit(benchmark::kMillisecond);

void BM_RegexReplaceClass(benchmark::State& state)
{
    const std::u16string& text = bigText();
    RegexOptions options;
    options.global = true;
    options.budget = std::chrono::milliseconds(60000);
    for (auto _ : state) {
        RegexReplaceResult r = regexReplace(text, u"[0-9]+", u"#", options);
        if (r.status != RegexStatus::Ok)
            state.SkipWithError("regex failed");
        benchmark::DoNotOptimize(r.text.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_RegexReplaceClass)->Unit(benchmark::kMillisecond);

// A text with a run of 1,000 spaces every few lines, `units` long.
std::u16string spaceRuns(std::size_t units)
{
    std::u16string s = mixedText(units, 3);
    for (std::size_t at = 500; at + 1000 < s.size(); at += 5000)
        s.replace(at, 1000, std::u16string(1000, u' '));
    return s;
}

// Two spaces to one until none is left: the core's rule, argument = MB.
void BM_RepeatUntilGoneSpaces(benchmark::State& state)
{
    const std::u16string text = spaceRuns(std::size_t(state.range(0)) * 500'000);
    for (auto _ : state) {
        std::u16string t = text;
        replaceUntilGone(t, u"  ", u" ", CompareMode::Text);
        benchmark::DoNotOptimize(t.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_RepeatUntilGoneSpaces)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// The same with whole passes over the text, for comparison.
void BM_RepeatWholePassesSpaces(benchmark::State& state)
{
    const std::u16string text = spaceRuns(std::size_t(state.range(0)) * 500'000);
    for (auto _ : state) {
        std::u16string t = text;
        const TextFinder finder(u"  ", CompareMode::Text);
        while (finder.find(t) != std::u16string::npos)
            t = replaceEvery(t, finder, u" ");
        benchmark::DoNotOptimize(t.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_RepeatWholePassesSpaces)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// Find next from the start with the only match 1,000 units before the end.
void BM_FindNextNearEnd(benchmark::State& state)
{
    std::u16string text = bigText();
    text.replace(text.size() - 1000, 4, u"目标词语");
    const CompareMode mode = state.range(0) ? CompareMode::Text : CompareMode::Exact;
    for (auto _ : state)
        benchmark::DoNotOptimize(findStep(text, u"目标词语", FindDirection::Whole, 0, 0, mode));
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_FindNextNearEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Backwards from the end with the only match 1,000 units after the start.
void BM_FindPreviousNearStart(benchmark::State& state)
{
    std::u16string text = bigText();
    text.replace(1000, 4, u"目标词语");
    for (auto _ : state)
        benchmark::DoNotOptimize(findStep(text, u"目标词语", FindDirection::Backward, 0, 0, CompareMode::Text));
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_FindPreviousNearStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
