// Manuscript and letter paper from the menu in the editor (offscreen) on a
// 10 MB text at 20 x 20: the whole command as the user waits for it (the
// pages built, appended to the text, the window's pending events run),
// next to vertical text of the same whole text and one write of the text
// itself, for scale. Counter: result_MB, the text after the command.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include "app_bench_editor.h"
#include "app_bench_main.h"
#include "bench_data.h"
#include "menus/entries/conversion.h"

namespace {

using namespace moravel;
using namespace moravel::app;

// The 10 MB text of the core's conversion benchmarks (5.4 million code units).
const std::u16string& text10MB()
{
    static const std::u16string t = mixedText(5'400'000, 7);
    return t;
}

// The editor holding the 10 MB text, the grid of 20 x 20.
struct Editor : BenchEditor {
    Editor()
        : BenchEditor(text10MB(), [](MainWindow& w) {
              for (const char* box : {"Cmbh", "Cmbl"})
                  if (QComboBox* c = w.toolCombo(box))
                      c->setCurrentText(QStringLiteral("20"));
          })
    {
    }
};

void runEntry(benchmark::State& state, EntryId entry)
{
    double resultMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Editor e;
        state.ResumeTiming();
        e.w->clickEntry(entry);
        QCoreApplication::processEvents();
        state.PauseTiming();
        resultMB = double(e.w->editArea()->TextLength()) * 2 / 1e6;
        if (std::size_t(e.w->editArea()->TextLength()) <= text10MB().size())
            state.SkipWithError("nothing was appended");
        state.ResumeTiming();
    }
    state.counters["result_MB"] = resultMB;
}

void BM_PaperMode_10MB(benchmark::State& state) { runEntry(state, entry::PaperMode); }
void BM_LetterMode_10MB(benchmark::State& state) { runEntry(state, entry::LetterMode); }
void BM_Vertical_10MB(benchmark::State& state) { runEntry(state, entry::Vertical); }

void BM_SetText_10MB(benchmark::State& state)
{
    Editor e;
    for (auto _ : state) {
        e.w->editArea()->setText(text10MB());
        QCoreApplication::processEvents();
    }
}

}  // namespace

BENCHMARK(BM_SetText_10MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Vertical_10MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PaperMode_10MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_LetterMode_10MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
