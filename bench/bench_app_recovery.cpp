// What recovery copies cost the window: typing in the 20 MB text (10
// million UTF-16 code units) with copies on and off, and the copy of a 50 MB
// text (25 million units), on the window's thread and until written.
// bench/recovery_cost.sh runs them side by side and prints the ratio.
//
//  BM_TypeChar/<copies>  one typed character, key event to status bar; with
//                        copies on (1) every key restarts the pause and every
//                        300th character takes the copy a long run of typing
//                        takes every 30 s (at ten characters a second), so
//                        its cost is spread over the characters as it is
//                        when typing goes on
//  BM_Copy50MB           one copy of the 50 MB text: window_ms is the time
//                        the window's thread spends (the snapshot), the
//                        measured time is until the file is written
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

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
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&area, &press);
        if (++n % 64 == 0) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(&area, &enter);
        }
        if (keeper && n % 300 == 0)
            keeper->writeNow();
    }
    if (keeper)
        keeper->waitForWriter();
}
BENCHMARK(BM_TypeChar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Copy50MB(benchmark::State& state)
{
    auto w = windowWith(25'000'000);
    RecoveryKeeper* keeper = keep(*w, "copy");
    double windowMs = 0;
    for (auto _ : state) {
        w->editArea()->setSelText(u"x");  // a change, so there is something to copy
        QElapsedTimer t;
        t.start();
        keeper->writeNow();
        windowMs += double(t.nsecsElapsed()) / 1e6;
        keeper->waitForWriter();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["window_ms"] = benchmark::Counter(windowMs / double(state.iterations()));
}
BENCHMARK(BM_Copy50MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
