// What recovery copies cost the window: typing in the 20 MB text (10
// million UTF-16 code units) with copies on and off, and the copy of a 50 MB
// text (25 million units), on the window's thread and until written.
// bench/recovery_cost.sh runs them side by side and prints the ratio.
//
//  BM_TypeChar/<copies>  one typed character, key event to status bar (the
//                        measured time); between keys the event loop runs,
//                        and with copies on (1) every key restarts the pause
//                        and every 3000th starts a copy (ten times as often
//                        as a copy every 30 s at ten characters a second),
//                        whose slices run in those turns of the loop, and
//                        whose writing runs beside the keys
//  BM_Copy50MB           one copy of the 50 MB text, until the file is
//                        written (the measured time); window_ms is the time
//                        the window's thread spends on it in all, and
//                        longest_turn_ms its longest turn (the most a key
//                        pressed during the copy waits)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <memory>

#include "app_bench_main.h"
#include "bench_data.h"
#include "commands/recovery_keeper.h"
#include "editor/edit_area.h"
#include "window/main_window.h"

namespace {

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
    RecoveryKeeper* keeper = state.range(0) ? keep(*w, "typing") : nullptr;
    EditArea& area = *w->editArea();
    area.setSelStart(area.TextLength() / 2);
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&area, &press);
        if (++n % 64 == 0) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(&area, &enter);
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (keeper && n % 3000 == 0)
            keeper->writeNow();
        QCoreApplication::processEvents();
    }
    if (keeper)
        keeper->waitForWriter();
}
BENCHMARK(BM_TypeChar)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Copy50MB(benchmark::State& state)
{
    auto w = windowWith(25'000'000);
    RecoveryKeeper* keeper = keep(*w, "copy");
    double windowMs = 0, longestMs = 0;
    for (auto _ : state) {
        w->editArea()->setSelText(u"x");  // a change, so there is something to copy
        QCoreApplication::processEvents();  // its repaint is not the copy's
        QElapsedTimer all;
        all.start();
        QElapsedTimer turn;
        turn.start();
        keeper->writeNow();
        for (;;) {
            const double ms = double(turn.nsecsElapsed()) / 1e6;
            windowMs += ms;
            longestMs = std::max(longestMs, ms);
            if (!keeper->copying())
                break;
            turn.restart();
            QCoreApplication::processEvents();
        }
        keeper->waitForWriter();
        state.SetIterationTime(double(all.nsecsElapsed()) / 1e9);
    }
    state.counters["window_ms"] = benchmark::Counter(windowMs / double(state.iterations()));
    state.counters["longest_turn_ms"] = benchmark::Counter(longestMs);
}
BENCHMARK(BM_Copy50MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
