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
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench_data.h"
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

BENCHMARK(BM_IndexText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapRows)->Args({0, 80})->Args({1, 80})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidthPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeOneChar)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
