// Typing, memory and undo costs through the real editor window: key events
// into the edit area, its change notification (undo record step,
// title) and the selection refresh that writes the caret position into the
// status bar. "20 MB" is 10 million UTF-16 code units; "20 KB" is 10
// thousand. The clipboard is the Qt one, holding a hundredth of the text (a
// copy of a few pages). Runs offscreen; bench/app_typing_ratio.sh runs the
// sizes interleaved and prints the ratios of their medians.
//
//  BM_TypeChar/<units>/<wrap> one typed character, key event to status bar,
//                             with lines wrapped at the window edge (1) or not
//  BM_TypeInParagraph/<units> a character typed and taken back in a paragraph
//                             line (20 KB of paragraphs; 20 MB with a 2 MB one)
//  BM_TenThousandEdits        process memory added by 10,000 single-character
//                             edits at scattered places in the 20 MB text
//  BM_UndoRedo/<units>        one Undo and one Redo of a typed character
//  BM_UndoRedoWholeText/<units>  one Undo and one Redo of the one-key reflow
//                             over the whole text (undo_ms and redo_ms each)
//  BM_WriteWholeText/<units>  for comparison: writing the text before and the
//                             text after that reflow back whole, once each
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <random>
#include <unistd.h>

#include "app_bench_main.h"
#include "bench_data.h"
#include "bench_memory.h"
#include "editor/edit_area.h"
#include "window/main_window.h"
#include "platform/services.h"
#include "commands/undo_wiring.h"
#include "menus/entries/tidy.h"

namespace {

using moravel::app::EditArea;
using moravel::app::MainWindow;

std::unique_ptr<MainWindow> windowWith(std::size_t units, bool wrap = true)
{
    moravel::app::Services s = moravel::app::qtServices();
    const std::u16string text = mixedText(units);
    s.clipboard->setText(std::u16string_view(text).substr(0, units / 100));
    auto w = std::make_unique<MainWindow>(s);
    w->startUp(QString());
    w->editArea()->setText(text);
    if (!wrap)
        w->editArea()->setRightMargin(65535);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void typeChar(EditArea& area, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&area, &press);
}

void BM_TypeChar(benchmark::State& state)
{
    auto w = windowWith(std::size_t(state.range(0)), state.range(1) != 0);
    EditArea& area = *w->editArea();
    area.setSelStart(area.TextLength() / 2);
    int n = 0;
    for (auto _ : state) {
        typeChar(area, QLatin1Char('x'));
        if (++n % 64 == 0) {
            // Keep the typed line short: a line break every 64 characters.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(&area, &enter);
        }
    }
    state.counters["panel2"] = double(w->panelText(moravel::app::Panel::Message).size());
}
BENCHMARK(BM_TypeChar)->ArgsProduct({{10'000, 10'000'000}, {1, 0}})->Unit(benchmark::kMicrosecond);

// A character typed into a paragraph line and taken back with Backspace,
// word wrap on: in 10 K units of prose paragraphs (20 KB), and in 10 M
// units (20 MB) holding one paragraph of 1 M units (2 MB) typed into.
void BM_TypeInParagraph(benchmark::State& state)
{
    const auto units = std::size_t(state.range(0));
    std::u16string text = keepingEveryNthBreak(proseText(std::min<std::size_t>(units, 10'000)), 12);
    std::size_t at = text.size() / 2;
    if (units > 10'000) {
        std::u16string para = proseText(1'000'000);
        std::erase(para, u'\r');
        std::erase(para, u'\n');
        const std::u16string half = keepingEveryNthBreak(proseText((units - para.size()) / 2), 12);
        text = half + u"\r\n" + para + u"\r\n" + half;
        at = half.size() + 2 + para.size() / 2;
    }
    auto w = windowWith(0);
    EditArea& area = *w->editArea();
    area.setText(text);
    QCoreApplication::processEvents();
    area.setSelStart(int(at));
    bool typed = false;
    for (auto _ : state) {
        if (!typed) {
            typeChar(area, QChar(u'字'));
        } else {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(&area, &back);
        }
        typed = !typed;
    }
    state.SetLabel(std::to_string(text.size()) + " units");
}
BENCHMARK(BM_TypeInParagraph)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

void BM_TenThousandEdits(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto w = windowWith(10'000'000);
        EditArea& area = *w->editArea();
        std::mt19937 rng(7);
        malloc_trim(0);
        const long long heap0 = heapBytes();
        const long long rss0 = residentBytes();
        state.ResumeTiming();
        for (int i = 0; i < 10'000; ++i) {
            area.setSelStart(int(rng() % unsigned(area.TextLength())));
            typeChar(area, QLatin1Char('a' + i % 26));
        }
        state.PauseTiming();
        malloc_trim(0);
        state.counters["heap_added_MB"] = double(heapBytes() - heap0) / 1e6;
        state.counters["rss_added_MB"] = double(residentBytes() - rss0) / 1e6;
        state.counters["undo_elements"] = double(moravel::app::UndoWiring::of(*w)->history().undoStack().size());
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenThousandEdits)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_UndoRedo(benchmark::State& state)
{
    auto w = windowWith(std::size_t(state.range(0)));
    EditArea& area = *w->editArea();
    area.setSelStart(area.TextLength() / 2);
    typeChar(area, QLatin1Char('x'));
    typeChar(area, QLatin1Char('y'));
    auto* wiring = moravel::app::UndoWiring::of(*w);
    for (auto _ : state) {
        wiring->Undo();
        wiring->Redo();
    }
}
BENCHMARK(BM_UndoRedo)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

// The window after the one-key reflow over the whole text.
std::unique_ptr<MainWindow> reflowedWindow(std::size_t units)
{
    auto w = windowWith(units);
    moravel::app::startFreshHistory(*w);  // as after opening the text
    w->editArea()->setSelStart(0);
    w->clickEntry(moravel::app::entry::OneKeyReflow);
    QCoreApplication::processEvents();
    return w;
}

void BM_UndoRedoWholeText(benchmark::State& state)
{
    auto w = reflowedWindow(std::size_t(state.range(0)));
    auto* wiring = moravel::app::UndoWiring::of(*w);
    if (!wiring->history().canUndo()) {
        state.SkipWithError("the reflow changed nothing");
        return;
    }
    const int after = w->editArea()->TextLength();
    using Clock = std::chrono::steady_clock;
    double undoMs = 0, redoMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        wiring->Undo();
        const auto t1 = Clock::now();
        wiring->Redo();
        const auto t2 = Clock::now();
        undoMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        redoMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["undo_ms"] = undoMs / double(state.iterations());
    state.counters["redo_ms"] = redoMs / double(state.iterations());
    const auto& top = wiring->history().undoStack().back().change;
    state.counters["span_chars"] = top.empty() ? 0.0 : double(top.front().text.size());
    if (w->editArea()->TextLength() != after)
        state.SkipWithError("Undo and Redo did not restore the text");
}
BENCHMARK(BM_UndoRedoWholeText)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

void BM_WriteWholeText(benchmark::State& state)
{
    auto w = reflowedWindow(std::size_t(state.range(0)));
    EditArea& area = *w->editArea();
    const std::u16string after = area.Text();
    const std::u16string before = mixedText(std::size_t(state.range(0)));
    for (auto _ : state) {
        area.setText(before);
        area.setText(after);
    }
}
BENCHMARK(BM_WriteWholeText)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
