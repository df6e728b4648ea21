// Special delete in the editor (offscreen) on a 20 MB text (10 million
// UTF-16 code units of Chinese prose with its own digits), side by side
// with one whole-text write of the same text:
//
//  BM_SetText                    one write of the whole text, for scale
//  BM_DeleteAllOfAKind           special delete 0 answered "1234567890": ten
//                                whole-text writes, each recorded for undo.
//                                Counters: history_MB (what the history's
//                                elements hold: their changed text plus the
//                                bookkeeping of each piece), heap_MB (heap
//                                growth over the command, the text having
//                                shrunk), text_MB (one copy of the text)
//  BM_DeleteLineHeads            special delete 4 answered "3"
//  BM_UndoDeleteAllOfAKind       one Undo after special delete 0
#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>

#include "app_bench_editor.h"
#include "app_bench_main.h"
#include "bench_data.h"
#include "bench_memory.h"
#include "commands/undo_wiring.h"
#include "menus/entries/edit.h"

namespace {

using namespace moravel;
using namespace moravel::app;

constexpr std::size_t kTwentyMB = 10'000'000;

const std::u16string& prose()
{
    static const std::u16string text = proseText(kTwentyMB);
    return text;
}

// The editor holding the 20 MB prose.
struct Editor : BenchEditor {
    Editor() : BenchEditor(prose()) {}
    const UndoHistory& history() { return UndoWiring::of(*w)->history(); }
};

// Bytes the history's elements hold for their changes.
double historyMB(const UndoHistory& h)
{
    constexpr std::size_t kPieceBookkeeping = 48;  // the edit and its string
    std::size_t bytes = 0;
    for (const UndoElement& e : h.undoStack())
        for (const UndoEdit& edit : e.change)
            bytes += edit.text.size() * 2 + kPieceBookkeeping;
    return double(bytes) / 1e6;
}

void BM_SetText(benchmark::State& state)
{
    Editor e;
    for (auto _ : state)
        e.area().setText(prose());
}
BENCHMARK(BM_SetText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteAllOfAKind(benchmark::State& state)
{
    double history = 0, heap = 0;
    std::size_t removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Editor e;
        e.scripted.inputBox->answers = {u"1234567890"};
        const long long before = heapBytes();
        const std::size_t length = std::size_t(e.area().TextLength());
        state.ResumeTiming();
        e.w->clickEntry(entry::DeleteAllOfChar);
        state.PauseTiming();
        removed = length - std::size_t(e.area().TextLength());
        heap = double(heapBytes() - before) / 1e6;
        history = historyMB(e.history());
        state.ResumeTiming();
    }
    state.counters["history_MB"] = history;
    state.counters["heap_MB"] = heap;
    state.counters["text_MB"] = double(prose().size() * 2) / 1e6;
    state.counters["removed"] = double(removed);
}
BENCHMARK(BM_DeleteAllOfAKind)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UndoDeleteAllOfAKind(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Editor e;
        e.scripted.inputBox->answers = {u"1234567890"};
        e.w->clickEntry(entry::DeleteAllOfChar);
        state.ResumeTiming();
        e.w->clickEntry(entry::Undo);
    }
}
BENCHMARK(BM_UndoDeleteAllOfAKind)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DeleteLineHeads(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Editor e;
        e.scripted.inputBox->answers = {u"3"};
        state.ResumeTiming();
        e.w->clickEntry(entry::DeleteLineHeads);
    }
}
BENCHMARK(BM_DeleteLineHeads)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
