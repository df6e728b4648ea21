// The column commands (and the other whole-height table commands) on an
// auto table of R rows x 20 columns (one content line per row, columns four
// columns wide), selected from the top border line to the bottom one.
// Rows 200, 2,000 and 20,000 show how the time grows with the table.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "table/auto_table.h"
#include "table/column_commands.h"
#include "table/merge_split.h"
#include "table/row_line_commands.h"
#include "table/table_menu.h"
#include "text/lines.h"

namespace {

using Command = std::u16string (*)(std::u16string_view);

struct Table {
    std::u16string text;
    std::size_t firstLineUnits = 0;   // code units of the top line
    std::size_t lastLineStart = 0;    // position of the bottom line
};

const Table& tableOf(long long rows)
{
    static std::map<long long, Table> cache;
    auto it = cache.find(rows);
    if (it != cache.end())
        return it->second;
    Table t;
    t.text = *moravel::excel(rows, 20, 1, 2);
    t.firstLineUnits = t.text.find(u"\r\n");
    t.lastLineStart = t.text.rfind(u"\r\n", t.text.size() - 3) + 2;
    return cache[rows] = t;
}

// Column c of a line of the auto table is code unit c / 2: every character is
// two columns wide.
std::u16string_view selection(const Table& t, long long fromCol, long long toCol)
{
    std::size_t start = std::size_t(fromCol / 2);
    std::size_t end = t.lastLineStart + std::size_t(toCol / 2);
    return std::u16string_view(t.text).substr(start, end - start);
}

void run(benchmark::State& state, Command command, long long fromCol, long long toCol)
{
    const Table& t = tableOf(state.range(0));
    auto sel = selection(t, fromCol, toCol);
    if (command(sel) == sel) {
        state.SkipWithError("the command changed nothing");
        return;
    }
    for (auto _ : state) {
        auto r = command(sel);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Junctions of the 20-column table: 0, 6, 12, ..., 120.
void BM_biao1_insert(benchmark::State& s) { run(s, moravel::biao1, 4, 6); }
void BM_biao2_delete(benchmark::State& s) { run(s, moravel::biao2, 6, 14); }
void BM_biao3_widen(benchmark::State& s) { run(s, moravel::biao3, 4, 4); }
void BM_biao4_narrow(benchmark::State& s) { run(s, moravel::biao4, 2, 4); }
void BM_biao7_eraseVertical(benchmark::State& s) { run(s, moravel::biao7, 6, 8); }
void BM_biao8_mergeColumn(benchmark::State& s) { run(s, moravel::biao8, 0, 8); }
void BM_biao10_split(benchmark::State& s) { run(s, moravel::biao10, 2, 4); }

void BM_narrowFromTheMenu(benchmark::State& state)
{
    // The whole Table-menu plan: selection extension, the command, the edit.
    const Table& t = tableOf(state.range(0));
    const long long start = 2, end = static_cast<long long>(t.lastLineStart) + 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::planTableEdit(5, t.text, start, end - start));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

#define TABLE_BENCH(fn) BENCHMARK(fn)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)
TABLE_BENCH(BM_biao1_insert);
TABLE_BENCH(BM_biao2_delete);
TABLE_BENCH(BM_biao3_widen);
TABLE_BENCH(BM_biao4_narrow);
TABLE_BENCH(BM_biao7_eraseVertical);
TABLE_BENCH(BM_biao8_mergeColumn);
TABLE_BENCH(BM_biao10_split);
TABLE_BENCH(BM_narrowFromTheMenu);
BENCHMARK_MAIN();
