// What recovery copies cost the window: typing in the 20 MB text (10
// million UTF-16 code units) with copies off and on, and the copy of a 50 MB
// text (25 million units), on the window's thread and until written.
// bench/recovery_cost.sh runs them side by side and prints the ratios.
//
//  BM_TypeChar/<keys>    one typed character: the key event, the copy's
//                        start when one is due, and the turn of the event
//                        loop after it (the measured time: all the window's
//                        thread does for the key); 0: copies off, else a
//                        copy every <keys> keys (100: the longest interval,
//                        30 s at ten characters a second, is 300 keys, and
//                        two pause copies between; 30: a pause copy after
//                        every 3 s of typing). The first copy of the text,
//                        taken whole, comes before the keys (a text has it
//                        once); the writing runs beside them. thread_us:
//                        the window thread's own time (without the time
//                        other work on the machine ran meanwhile); key_us:
//                        the key event alone.
//  BM_Copy50MB/<changes> one copy of the 50 MB text, until the file is
//                        written (the measured time); window_ms is the time
//                        the window's thread spends on it in all (wall
//                        time; window_thread_ms its own time), and
//                        longest_turn_ms its longest turn (the most a key
//                        pressed during the copy waits). 0: the text was
//                        just replaced, so the copy is taken whole; 1: a
//                        character typed since the last copy.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <ctime>
#include <memory>

#include "app_bench_main.h"
#include "bench_data.h"
#include "commands/recovery_keeper.h"
#include "editor/edit_area.h"
#include "window/main_window.h"

namespace {

// The time the calling thread has run, in nanoseconds: on a machine shared
// with other work, the wall time of a turn also holds the time others ran.
double threadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

using moravel::app::EditArea;
using moravel::app::MainWindow;
using moravel::app::RecoveryKeeper;

std::unique_ptr<MainWindow> windowWith(std::size_t units)
{
    moravel::app::Services s = moravel::app::qtServices();
    auto w = std::make_unique<MainWindow>(s);
    w->startUp(QString());
    w->editArea()->setText(mixedText(units));
    w->show();
    QCoreApplication::processEvents();
    return w;
}

RecoveryKeeper* keep(MainWindow& w, const char* name)
{
    return moravel::app::enableRecovery(w, {benchFilePath(QString::fromLatin1(name)), 3000, 30000},
                                        [](moravel::app::Workbench&, const moravel::app::RecoveryOffer&) {
                                            return moravel::app::RecoveryChoice::Later;
                                        });
}

void BM_TypeChar(benchmark::State& state)
{
    auto w = windowWith(10'000'000);
    const int every = int(state.range(0));
    RecoveryKeeper* keeper = every ? keep(*w, "typing") : nullptr;
    EditArea& area = *w->editArea();
    area.setSelStart(area.TextLength() / 2);
    auto typeKey = [&](int n) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&area, &press);
        if (n % 64 == 0) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(&area, &enter);
        }
    };
    typeKey(1);
    QCoreApplication::processEvents();
    if (keeper) {
        keeper->writeNow();
        keeper->waitForWriter();
    }
    int n = 0;
    double keyNs = 0, cpuNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const double cpu = threadNs();
        typeKey(++n);
        keyNs += double(t.nsecsElapsed());
        if (keeper && n % every == 0)
            keeper->writeNow();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        cpuNs += threadNs() - cpu;
    }
    state.counters["key_us"] = benchmark::Counter(keyNs / 1e3 / double(state.iterations()));
    state.counters["thread_us"] = benchmark::Counter(cpuNs / 1e3 / double(state.iterations()));
    if (keeper)
        keeper->waitForWriter();
}
BENCHMARK(BM_TypeChar)->Arg(0)->Arg(100)->Arg(30)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Copy50MB(benchmark::State& state)
{
    auto w = windowWith(25'000'000);
    EditArea& area = *w->editArea();
    const std::u16string text = area.Text();
    RecoveryKeeper* keeper = keep(*w, "copy");
    area.setSelText(u"x");
    keeper->writeNow();
    keeper->waitForWriter();
    double windowMs = 0, longestMs = 0, cpuMs = 0;
    for (auto _ : state) {
        if (state.range(0) == 0)
            area.setText(text);
        area.setSelText(u"x");  // a change, so there is something to copy
        QCoreApplication::processEvents();  // its repaint is not the copy's
        QElapsedTimer all;
        all.start();
        QElapsedTimer turn;
        turn.start();
        double cpu = threadNs();
        keeper->writeNow();
        for (;;) {
            cpuMs += (threadNs() - cpu) / 1e6;
            const double ms = double(turn.nsecsElapsed()) / 1e6;
            windowMs += ms;
            longestMs = std::max(longestMs, ms);
            if (!keeper->copying())
                break;
            turn.restart();
            cpu = threadNs();
            QCoreApplication::processEvents();
        }
        keeper->waitForWriter();
        state.SetIterationTime(double(all.nsecsElapsed()) / 1e9);
    }
    state.counters["window_ms"] = benchmark::Counter(windowMs / double(state.iterations()));
    state.counters["window_thread_ms"] = benchmark::Counter(cpuMs / double(state.iterations()));
    state.counters["longest_turn_ms"] = benchmark::Counter(longestMs);
    state.counters["whole_copies"] = benchmark::Counter(keeper->wholeCopies() - 1);
}
BENCHMARK(BM_Copy50MB)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
