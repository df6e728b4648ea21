// The reflow and tidy functions on large texts. Each runs on 50 MB and on
// 100 MB of UTF-16 (25M and 50M code units) of short-line mixed text, so the
// two rows of a function give its growth (linear: about 2x), and on a single
// 50 MB line without any line break.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

#include "reflow/text_functions.h"

namespace {

// Chinese text mixed with ASCII words, numbers, dots, hyphens, commas,
// quotes and spaces of both widths; broken into CR LF lines of 20 to 40
// units, some paragraphs indented, numbered or followed by an empty line.
std::u16string reflowText(std::size_t units, bool lineBreaks)
{
    static const std::u16string words[] = {
        u"中文", u"排版", u"表格", u"段落", u"的", u"文字", u"整理", u"标点", u"，", u"。", u"、", u"：",
        u" text ", u" layout ", u"3.14", u"2024", u"No.", u"e-mail", u"......", u"……", u"----", u"，，",
        u"\"引号\"", u"(括号)", u"　", u" ", u"a b", u"Θ", u"。。。。。。。"};
    std::mt19937 rng(7);
    std::u16string s;
    s.reserve(units + 64);
    std::size_t col = 0, lineEnd = 30;
    while (s.size() < units) {
        const auto& w = words[rng() % std::size(words)];
        s += w;
        col += w.size();
        if (lineBreaks && col > lineEnd) {
            s += u"\r\n";
            col = 0;
            lineEnd = 20 + rng() % 20;
            switch (rng() % 10) {
            case 0: s += u"　　"; break;
            case 1: s += u"12. "; break;
            case 2: s += u"第三章"; break;
            case 3: s += u"\r\n"; break;
            default: break;
            }
        }
    }
    s.resize(units);
    return s;
}

const std::u16string& text(std::size_t units, bool lineBreaks)
{
    static std::map<std::pair<std::size_t, bool>, std::u16string> cache;
    auto [it, added] = cache.try_emplace({units, lineBreaks});
    if (added)
        it->second = reflowText(units, lineBreaks);
    return it->second;
}

void run(benchmark::State& state, moravel::TextFunction f, bool lineBreaks)
{
    const auto& t = text(std::size_t(state.range(0)), lineBreaks);
    for (auto _ : state) {
        std::u16string out = f(t);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(t.size() * 2));
}

const bool registered = [] {
    for (const auto& f : moravel::reflowFunctions()) {
        const std::string name(f.name);
        benchmark::RegisterBenchmark(("lines/" + name).c_str(), run, f.run, true)
            ->Arg(25'000'000)
            ->Arg(50'000'000)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("single_line/" + name).c_str(), run, f.run, false)
            ->Arg(25'000'000)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
