// Column commands of the Table menu run as the user runs them: a click on
// the entry in the editor (clipboard step, reading the selection, the core
// command through the text-command runner, writing the result into the edit
// area and reselecting it), side by side with the same steps written out
// directly against the edit area (the dispatch the menu used before the
// runner: `direct`) and with the core command alone on the same selection. The table is
// the auto table of 2,000 rows x 20 columns (one content line per row),
// selected from the top border line to the bottom one. Runs offscreen.
#include <QApplication>

#include <algorithm>
#include <optional>

#include <benchmark/benchmark.h>

#include "app_bench_main.h"
#include "editor/edit_area.h"
#include "window/main_window.h"
#include "table/auto_table.h"
#include "table/table_menu.h"
#include "commands/table_dispatch.h"
#include "testing/scripted_services.h"
#include "menus/entries/table.h"

namespace {

using moravel::app::MainWindow;
using moravel::app::EntryId;
namespace entry = moravel::app::entry;

constexpr long long kRows = 2000;

const std::u16string& table()
{
    static const std::u16string t = *moravel::excel(kRows, 20, 1, 2);
    return t;
}

// The selection from column fromCol of the top line to column toCol of the
// bottom line (every character of the auto table is two columns wide).
moravel::TextSelection selection(long long fromCol, long long toCol)
{
    const std::u16string& t = table();
    const long long lastLineStart = static_cast<long long>(t.rfind(u"\r\n", t.size() - 3)) + 2;
    const long long start = fromCol / 2;
    return {start, lastLineStart + toCol / 2 - start};
}

void menu(benchmark::State& state, EntryId entry, long long fromCol, long long toCol)
{
    moravel::app::testing::ScriptedServices scripted;
    MainWindow w(scripted.services());
    moravel::app::EditArea& area = *w.editArea();
    const moravel::TextSelection sel = selection(fromCol, toCol);
    auto prepare = [&] {
        area.setText(table());
        area.setSelStart(static_cast<int>(sel.start));
        area.setSelLength(static_cast<int>(sel.length));
        scripted.clipboard->content.clear();
    };
    prepare();
    w.clickEntry(entry);
    if (area.TextLength() == static_cast<int>(table().size())) {
        state.SkipWithError("the command changed nothing");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        w.clickEntry(entry);
    }
}

// The menu's steps without the runner: the clipboard step, planTableEdit on
// the selection (and the character after it) and the write into the area.
void directDispatch(MainWindow& w, int index)
{
    moravel::app::tableClipboardStep(w);
    moravel::app::EditArea& area = *w.editArea();
    const long long s = area.SelStart();
    const long long extra = index == 5 ? 1 : 0;
    const std::u16string part = area.TextRange(static_cast<int>(s), area.SelLength() + static_cast<int>(extra));
    const long long length = std::min<long long>(area.SelLength(), static_cast<long long>(part.size()));
    std::optional<moravel::TableEdit> edit = moravel::planTableEdit(index, part, 0, length);
    if (!edit)
        return;
    edit->start += s;
    area.setSelStart(static_cast<int>(edit->start));
    area.setSelLength(static_cast<int>(edit->length));
    if (area.SelStart() != edit->start || area.SelLength() != edit->length)
        return;
    if (edit->changes)
        area.setSelText(edit->replacement);
    area.setSelStart(static_cast<int>(edit->start));
    area.setSelLength(static_cast<int>(edit->replacement.size()));
}

void direct(benchmark::State& state, int index, long long fromCol, long long toCol)
{
    moravel::app::testing::ScriptedServices scripted;
    MainWindow w(scripted.services());
    moravel::app::EditArea& area = *w.editArea();
    const moravel::TextSelection sel = selection(fromCol, toCol);
    for (auto _ : state) {
        state.PauseTiming();
        area.setText(table());
        area.setSelStart(static_cast<int>(sel.start));
        area.setSelLength(static_cast<int>(sel.length));
        scripted.clipboard->content.clear();
        state.ResumeTiming();
        directDispatch(w, index);
    }
}

void core(benchmark::State& state, int index, long long fromCol, long long toCol)
{
    const moravel::TextSelection sel = selection(fromCol, toCol);
    const std::u16string_view selected = std::u16string_view(table()).substr(std::size_t(sel.start), std::size_t(sel.length) + 1);
    for (auto _ : state) {
        auto edit = moravel::planTableEdit(index, selected, 0, sel.length);
        benchmark::DoNotOptimize(edit);
    }
}

// Junctions of the 20-column table: 0, 6, 12, ..., 120.
void BM_menu_biao1_insert(benchmark::State& s) { menu(s, entry::TableInsertColumn, 4, 6); }
void BM_direct_biao1_insert(benchmark::State& s) { direct(s, 2, 4, 6); }
void BM_core_biao1_insert(benchmark::State& s) { core(s, 2, 4, 6); }
void BM_menu_biao2_delete(benchmark::State& s) { menu(s, entry::TableDeleteColumn, 6, 14); }
void BM_direct_biao2_delete(benchmark::State& s) { direct(s, 3, 6, 14); }
void BM_core_biao2_delete(benchmark::State& s) { core(s, 3, 6, 14); }
void BM_menu_biao3_widen(benchmark::State& s) { menu(s, entry::TableWidenColumn, 4, 4); }
void BM_direct_biao3_widen(benchmark::State& s) { direct(s, 4, 4, 4); }
void BM_core_biao3_widen(benchmark::State& s) { core(s, 4, 4, 4); }
void BM_menu_biao4_narrow(benchmark::State& s) { menu(s, entry::TableNarrowColumn, 2, 4); }
void BM_direct_biao4_narrow(benchmark::State& s) { direct(s, 5, 2, 4); }
void BM_core_biao4_narrow(benchmark::State& s) { core(s, 5, 2, 4); }

}  // namespace

BENCHMARK(BM_menu_biao1_insert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_direct_biao1_insert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_core_biao1_insert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_menu_biao2_delete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_direct_biao2_delete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_core_biao2_delete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_menu_biao3_widen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_direct_biao3_widen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_core_biao3_widen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_menu_biao4_narrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_direct_biao4_narrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_core_biao4_narrow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
