// The edit area (EditArea, a cell grid over one text store) side by side
// with Qt's own QPlainTextEdit, offscreen, on ~50 MB (GBK) of mixed text in
// short lines and in long paragraphs:
//   BM_Open<Area>/{short,long}   the decoded text written in and the first
//                                screen painted; counter kept_kb: resident
//                                memory the open added (first iteration)
//   BM_TypeOneChar<Area>/{20KB,20MB}  one typed character and its paint
//   BM_PageDown<Area>            Page Down at 50 MB and its paint
//   BM_Resize<Area>              a window resize with wrapping on at 50 MB
//                                (the display lines recounted) and its paint
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstring>
#include <string>

#include "app_bench_main.h"
#include "bench_data.h"
#include "editor/edit_area.h"
#include "platform/qt_text.h"

namespace {

using namespace moravel;
using namespace moravel::app;

constexpr std::size_t kBigUnits = 25'000'000;  // ~50 MB in GBK

const std::u16string& shortLines()
{
    static const std::u16string t = mixedText(kBigUnits);
    return t;
}

const std::u16string& longLines()
{
    static const std::u16string t = keepingEveryNthBreak(shortLines(), 10);
    return t;
}

const std::u16string& textFor(const benchmark::State& state) { return state.range(0) == 0 ? shortLines() : longLines(); }

long long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

template <class Area> void writeText(Area& a, std::u16string_view t) { a.setText(t); }
template <> void writeText(QPlainTextEdit& a, std::u16string_view t) { a.setPlainText(toQString(t)); }

template <class Area> void BM_Open(benchmark::State& state)
{
    const std::u16string& text = textFor(state);
    Area area;
    area.resize(744, 400);
    area.show();
    QCoreApplication::processEvents();
    bool first = true;
    for (auto _ : state) {
        const long long before = rssKb();
        writeText(area, text);
        area.viewport()->repaint();
        state.PauseTiming();
        if (first)
            state.counters["kept_kb"] = double(rssKb() - before);
        first = false;
        writeText(area, u"");
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["text_kb"] = double(text.size() * 2 / 1024);
}

void sendKey(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

template <class Area> void BM_TypeOneChar(benchmark::State& state)
{
    const std::u16string text = mixedText(std::size_t(state.range(0)) / 2);
    Area area;
    area.resize(744, 400);
    area.show();
    writeText(area, text);
    area.setFocus();
    // The caret in the middle of the text.
    if constexpr (std::is_same_v<Area, QPlainTextEdit>) {
        QTextCursor c = area.textCursor();
        c.setPosition(int(text.size() / 2));
        area.setTextCursor(c);
    } else {
        area.setSelStart(int(text.size() / 2));
    }
    QCoreApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        // Type a character, then take it back.
        if (!typed)
            sendKey(&area, 0, QStringLiteral("中"));
        else
            sendKey(&area, Qt::Key_Backspace);
        typed = !typed;
        area.viewport()->repaint();
    }
}

template <class Area> void BM_PageDown(benchmark::State& state)
{
    Area area;
    area.resize(744, 400);
    area.show();
    writeText(area, shortLines());
    area.setFocus();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        sendKey(&area, Qt::Key_PageDown);
        area.viewport()->repaint();
    }
}

template <class Area> void BM_Resize(benchmark::State& state)
{
    Area area;
    area.resize(744, 400);
    area.show();
    writeText(area, textFor(state));
    QCoreApplication::processEvents();
    int width = 744;
    for (auto _ : state) {
        width = width == 744 ? 700 : 744;
        area.resize(width, 400);
        area.viewport()->repaint();
        // What the status bar shows: the display lines of the whole text.
        if constexpr (std::is_same_v<Area, EditArea>)
            benchmark::DoNotOptimize(area.LineCount());
    }
}

BENCHMARK(BM_Open<EditArea>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Open<QPlainTextEdit>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeOneChar<QPlainTextEdit>)->Arg(20'000)->Arg(20'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeOneChar<EditArea>)->Arg(20'000)->Arg(20'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown<QPlainTextEdit>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDown<EditArea>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resize<QPlainTextEdit>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Resize<EditArea>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
