// The edit area's line and row index on texts of 50 MB (GBK) of short lines
// and of long paragraphs, side by side with one width pass over the same
// text (gbLen), the least any exact count of columns costs:
//   BM_IndexText      indexing a whole text (after a load)
//   BM_WrapRows       counting the display rows at a new wrap width (a
//                     window resize), alternating two widths
//   BM_WidthPass      gbLen of the whole text
//   BM_RowQueries     the row of a position and the span of a row, at
//                     random places (status bar and painting)
//   BM_TypeOneChar    one character typed into the store and the index,
//                     at 20 KB and 20 MB
// Word wrap (prose of the system's fortune file in paragraph lines):
//   BM_BreakRows/<table>   the rows of every paragraph at 80 columns, by the
//                     line-breaking rules (0) or by cells as a table line
//                     (1, the same text with a box-drawing character per
//                     paragraph): the cost of ICU's rules per unit
//   BM_TypeInParagraph/<units>  a character typed into (and taken out of)
//                     a paragraph, with the caret's row and the 40 rows of
//                     a window looked up after it as the edit area does: in
//                     20 KB of paragraphs, and in a paragraph of 2 MB
//                     (1 M units) alone and in 20 MB of text; what a key
//                     costs beyond the 20 KB case is breaking again the
//                     rows after it that the character pushes on
//   BM_ResizeVisibleRows  50 MB of paragraphs re-wrapped at a new width as
//                     the edit area does it (a first slice counted at once)
//                     and the 40 rows at the middle of the text found
//   BM_ResizeFullCount    the same, then every row counted in the edit
//                     area's slices (longest_slice_ms: the longest pause)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "bench_data.h"
#include "grid/cell_wrap.h"
#include "grid/line_index.h"
#include "grid/text_store.h"
#include "text/gbk.h"

namespace {

using namespace moravel;

// About 25 M code units: 50 MB in GBK.
constexpr std::size_t kUnits = 25'000'000;

const std::u16string& shortLines()
{
    static const std::u16string t = mixedText(kUnits);
    return t;
}

// The same text with one line break kept in ten: paragraphs of ~400 units.
const std::u16string& longLines()
{
    static const std::u16string t = keepingEveryNthBreak(shortLines(), 10);
    return t;
}

const std::u16string& textOf(const benchmark::State& state) { return state.range(0) == 0 ? shortLines() : longLines(); }

void setLabel(benchmark::State& state, const LineIndex& index)
{
    state.SetLabel(std::string(state.range(0) == 0 ? "short" : "long") + " lines=" +
                   std::to_string(index.lineCount()) + " rows=" + std::to_string(index.rowCount()));
}

void BM_IndexText(benchmark::State& state)
{
    TextStore store;
    store.assign(textOf(state));
    LineIndex index;
    index.setWrap(store, 80);
    for (auto _ : state) {
        index.reset(store);
        benchmark::DoNotOptimize(index.rowCount());
    }
    setLabel(state, index);
}

void BM_WrapRows(benchmark::State& state)
{
    TextStore store;
    store.assign(textOf(state));
    LineIndex index;
    index.reset(store);
    int width = int(state.range(1));
    for (auto _ : state) {
        index.setWrap(store, width);
        benchmark::DoNotOptimize(index.rowCount());
        width ^= 1;  // 80, 81, 80, ...: every resize changes the width
    }
    setLabel(state, index);
}

void BM_WidthPass(benchmark::State& state)
{
    const std::u16string& t = textOf(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(gbLen(t));
    state.SetLabel(state.range(0) == 0 ? "short" : "long");
}

void BM_RowQueries(benchmark::State& state)
{
    TextStore store;
    store.assign(textOf(state));
    LineIndex index;
    index.setWrap(store, 80);
    index.reset(store);
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::int64_t> pos(0, index.length());
    for (auto _ : state) {
        const std::int64_t r = index.rowOf(store, pos(rng));
        benchmark::DoNotOptimize(index.row(store, r));
    }
    setLabel(state, index);
}

void BM_TypeOneChar(benchmark::State& state)
{
    const std::u16string text = mixedText(std::size_t(state.range(0)));
    TextStore store;
    store.assign(text);
    LineIndex index;
    index.setWrap(store, 80);
    index.reset(store);
    const std::int64_t at = store.size() / 2;
    bool typed = false;
    for (auto _ : state) {
        // Type a character, then take it back, in the middle of the text.
        if (!typed) {
            store.replace(at, 0, u"中");
            index.replaced(store, at, 0, 1);
        } else {
            store.replace(at, 1, u"");
            index.replaced(store, at, 1, 0);
        }
        typed = !typed;
        benchmark::DoNotOptimize(index.rowCount());
    }
    state.SetLabel(std::to_string(text.size()) + " units");
}

// Prose in paragraph lines of about 600 units.
std::u16string paragraphs(std::size_t units) { return keepingEveryNthBreak(proseText(units), 12); }

const std::u16string& paragraphs50MB()
{
    static const std::u16string t = paragraphs(kUnits);
    return t;
}

void BM_BreakRows(benchmark::State& state)
{
    std::u16string text = paragraphs(2'000'000);
    if (state.range(0) != 0)
        for (std::size_t i = 1; i + 1 < text.size(); ++i)
            if (text[i] == u'\r' && text[i + 1] == u'\n')
                text[i - 1] = u'│';
    std::vector<std::u16string_view> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t brk = std::min(text.find(u"\r\n", from), text.size());
        lines.push_back(std::u16string_view(text).substr(from, brk - from));
        from = brk + 2;
    }
    std::vector<std::int32_t> breaks;
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const std::u16string_view line : lines) {
            rowBreaks(line, 80, breaks);
            rows += breaks.size() + 1;
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.SetLabel((state.range(0) ? "by cells, rows=" : "by the rules, rows=") + std::to_string(rows));
}

void BM_TypeInParagraph(benchmark::State& state)
{
    const auto units = std::size_t(state.range(0));
    std::u16string text = paragraphs(std::min<std::size_t>(units, 20'000));
    std::int64_t at = std::int64_t(text.size() / 2);
    if (units > 20'000) {
        // 20 MB: a paragraph of 1 M units (2 MB) in the middle.
        std::u16string para = proseText(1'000'000);
        std::erase(para, u'\r');
        std::erase(para, u'\n');
        const std::u16string half = paragraphs((units - para.size()) / 2);
        text = half + u"\r\n" + para + u"\r\n" + half;
        at = std::int64_t(half.size() + 2 + para.size() / 2);
    }
    TextStore store;
    store.assign(text);
    LineIndex index;
    index.setCountAtOnce(std::int64_t(1) << 19);
    index.setWrap(store, 80);
    index.reset(store);
    index.settle(store, INT64_MAX);
    bool typed = false;
    for (auto _ : state) {
        if (!typed) {
            store.replace(at, 0, u"中");
            index.replaced(store, at, std::u16string_view(), 1);
        } else {
            const std::u16string gone = store.range(at, 1);
            store.replace(at, 1, u"");
            index.replaced(store, at, gone, 0);
        }
        typed = !typed;
        const std::int64_t row = index.rowOf(store, at);
        for (std::int64_t r = std::max<std::int64_t>(row - 20, 0); r < row + 20; ++r)
            benchmark::DoNotOptimize(index.row(store, r));
    }
    state.SetLabel(std::to_string(text.size()) + " units, rows=" + std::to_string(index.rowCount()));
}

void BM_ResizeVisibleRows(benchmark::State& state)
{
    TextStore store;
    store.assign(paragraphs50MB());
    LineIndex index;
    index.setCountAtOnce(std::int64_t(1) << 19);
    index.reset(store);
    int width = 80;
    for (auto _ : state) {
        index.setWrap(store, width);
        const std::int64_t top = index.rowOf(store, store.size() / 2);
        for (std::int64_t r = top; r < top + 40; ++r)
            benchmark::DoNotOptimize(index.row(store, r));
        width ^= 1;
    }
    state.SetLabel("lines still estimated=" + std::to_string(index.pending()) + " of " +
                   std::to_string(index.lineCount()));
}

void BM_ResizeFullCount(benchmark::State& state)
{
    TextStore store;
    store.assign(paragraphs50MB());
    LineIndex index;
    index.setCountAtOnce(std::int64_t(1) << 19);
    index.reset(store);
    int width = 80;
    double longest = 0;
    int slices = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        index.setWrap(store, width);
        for (bool done = false; !done; ++slices) {
            const auto t1 = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(t1 - t0).count());
            t0 = t1;
            done = index.settle(store, std::int64_t(1) << 18);
        }
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        width ^= 1;
    }
    state.counters["longest_slice_ms"] = longest;
    state.counters["slices"] = double(slices) / double(state.iterations());
    state.SetLabel("rows=" + std::to_string(index.rowCount()));
}

BENCHMARK(BM_IndexText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapRows)->Args({0, 80})->Args({1, 80})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidthPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeOneChar)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BreakRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInParagraph)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResizeVisibleRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeFullCount)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
