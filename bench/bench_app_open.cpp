// Opening a 50 MB file (GBK with short or long lines, and UTF-8) into the
// editor (offscreen), side by side with what it is made of: decoding the
// bytes, reading and decoding the file, building the edit area's document
// from the decoded text, and Qt's own QPlainTextEdit::setPlainText of it.
// Peak memory of one open: run a single benchmark per process (see
// bench/open_50mb.sh --peak).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app_bench_main.h"
#include "bench_data.h"
#include "editor/edit_area.h"
#include "window/main_window.h"
#include "platform/qt_text.h"
#include "testing/scripted_services.h"
#include "text/file_codec.h"
#include "text/gbk.h"
#include "text/utf8.h"
#include "platform/text_file.h"

namespace {

using namespace moravel;
using namespace moravel::app;

// Mixed Chinese and ASCII in lines of about `lineUnits` code units, until
// the GBK (or UTF-8) bytes reach `bytes`.
QString makeFile(const char* name, std::size_t bytes, int lineUnits, bool utf8 = false)
{
    std::u16string text;
    std::string encoded;
    unsigned seed = 1;
    while (encoded.size() < bytes) {
        std::u16string chunk = mixedText(1 << 20, seed++);
        if (lineUnits > 60) {
            // Long paragraphs: keep one break in ten.
            std::u16string joined;
            int breaks = 0;
            for (std::size_t i = 0; i < chunk.size(); ++i) {
                if (chunk[i] == u'\r' && i + 1 < chunk.size() && chunk[i + 1] == u'\n') {
                    if (++breaks % (lineUnits / 40) == 0)
                        joined += u"\r\n";
                    ++i;
                    continue;
                }
                joined += chunk[i];
            }
            chunk = std::move(joined);
        }
        encoded += utf8 ? toUtf8(chunk) : encodeGbk(chunk);
    }
    // End at a line break, never inside a double-byte character.
    encoded.resize(encoded.rfind("\r\n", bytes) + 2);
    const QString path = benchFilePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(encoded.data(), qint64(encoded.size()));
    return path;
}

const QString& shortLines()
{
    static const QString p = makeFile("short-lines.txt", 50'000'000, 40);
    return p;
}

const QString& longLines()
{
    static const QString p = makeFile("long-lines.txt", 50'000'000, 400);
    return p;
}

const QString& utf8Lines()
{
    static const QString p = makeFile("utf8-lines.txt", 50'000'000, 40, true);
    return p;
}

std::string fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    return std::string(b.constData(), std::size_t(b.size()));
}

void report(benchmark::State& state, const QString& path)
{
    const LoadedFile f = readTextFile(path);
    long long lines = 1;
    for (char16_t c : f.text)
        lines += c == u'\n';
    state.counters["chars"] = double(f.text.size());
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * f.size);
}

void BM_Decode(benchmark::State& state, const QString& (*file)())
{
    const std::string bytes = fileBytes(file());
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeFileBytes(bytes));
    report(state, file());
}

// The edit area's document built from the decoded text (no painting).
void BM_BuildDocument(benchmark::State& state, const QString& (*file)())
{
    const LoadedFile f = readTextFile(file());
    EditArea area;
    area.resize(744, 400);
    area.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        area.setText(f.text);
        state.PauseTiming();
        area.setText(u"");
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    report(state, file());
}

void BM_ReadAndDecode(benchmark::State& state, const QString& (*file)())
{
    const QString path = file();
    for (auto _ : state)
        benchmark::DoNotOptimize(readTextFile(path));
    report(state, path);
}

void BM_QtSetPlainText(benchmark::State& state, const QString& (*file)())
{
    const QString path = file();
    const LoadedFile f = readTextFile(path);
    const QString text = toQString(f.text);
    QPlainTextEdit edit;
    edit.resize(744, 400);
    edit.show();
    for (auto _ : state) {
        edit.setPlainText(text);
        QCoreApplication::processEvents();
        state.PauseTiming();
        edit.setPlainText(QString());
        state.ResumeTiming();
    }
    report(state, path);
}

// Resident memory of this process, in kB: now, and its peak since the
// last reset (Linux keeps the peak in VmHWM and resets it on request).
long long statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void resetPeakRss()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The editor's window, started up as the editor starts it, so that the
// undo history records an open as it does there.
struct StartedWindow {
    testing::ScriptedServices scripted;
    MainWindow w{scripted.services()};
    StartedWindow()
    {
        w.startUp(QString());
        w.show();
        QCoreApplication::processEvents();
    }
};

void BM_OpenIntoEditor(benchmark::State& state, const QString& (*file)())
{
    const QString path = file();
    StartedWindow started;
    MainWindow& w = started.w;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        const long long before = statusKb("VmRSS:");
        resetPeakRss();
        state.ResumeTiming();
        // From the path to the first screen drawn.
        if (!w.openAsCurrentFile(path))
            state.SkipWithError("the file did not open");
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (first) {
            // Memory the first open took at its peak, over what the process
            // held before it, and what it holds once the text is shown.
            state.counters["peak_MB"] = double(statusKb("VmHWM:") - before) / 1024;
            state.counters["kept_MB"] = double(statusKb("VmRSS:") - before) / 1024;
            first = false;
        }
        w.editArea()->setText(u"");
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    report(state, path);
}

// Opening the file again over its own text, as a user opens one large file
// after another: the text it replaces is let go within the open.
void BM_OpenOverOpenFile(benchmark::State& state, const QString& (*file)())
{
    const QString path = file();
    StartedWindow started;
    MainWindow& w = started.w;
    if (!w.openAsCurrentFile(path))
        state.SkipWithError("the file did not open");
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (!w.openAsCurrentFile(path))
            state.SkipWithError("the file did not open");
        QCoreApplication::processEvents();
    }
    report(state, path);
}

// Line reads in a 50 KB and a 50 MB text (wrapping off): lookups in the
// line index, whose cost should not grow with the size of the text.
void BM_PositionReads(benchmark::State& state)
{
    static EditArea* area = nullptr;
    static std::int64_t loaded = -1;
    if (!area) {
        area = new EditArea;
        area->setRightMargin(65535);
    }
    if (loaded != state.range(0)) {
        area->setText(mixedText(std::size_t(state.range(0))));
        loaded = state.range(0);
    }
    const int length = area->TextLength();
    std::uint32_t x = 12345;
    long long sum = 0;
    for (auto _ : state) {
        x = x * 1103515245u + 12345u;
        const int p = int(x % std::uint32_t(length));
        const int line = area->LineFromChar(p);
        sum += line + area->LineIndex(line) + area->LineCount() + area->lineAt(p).start;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PositionReads)->Arg(25'000)->Arg(25'000'000)->Unit(benchmark::kMicrosecond);

// A 100 MB file must open too (no crash, no hang), just more slowly.
const QString& hundredMegabytes()
{
    static const QString p = makeFile("100mb.txt", 100'000'000, 400);
    return p;
}

// Each benchmark runs MORAVEL_BENCH_ITERATIONS times (3 unless set; 1
// gives a whole-process peak memory that is one open's).
void registerOpenBenchmarks(int iterations)
{
    using File = const QString& (*)();
    using Bench = void (*)(benchmark::State&, File);
    const std::pair<const char*, File> files[] = {
        {"short_lines", shortLines}, {"long_lines", longLines}, {"utf8_short_lines", utf8Lines}};
    const std::pair<const char*, Bench> benches[] = {{"BM_Decode", BM_Decode},
                                                     {"BM_ReadAndDecode", BM_ReadAndDecode},
                                                     {"BM_BuildDocument", BM_BuildDocument},
                                                     {"BM_QtSetPlainText", BM_QtSetPlainText},
                                                     {"BM_OpenIntoEditor", BM_OpenIntoEditor}};
    for (const auto& [fileName, file] : files)
        for (const auto& [benchName, bench] : benches)
            benchmark::RegisterBenchmark((std::string(benchName) + "/" + fileName).c_str(), bench, file)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
    benchmark::RegisterBenchmark("BM_OpenOverOpenFile/long_lines", BM_OpenOverOpenFile, longLines)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
    benchmark::RegisterBenchmark("BM_OpenIntoEditor/100mb_long_lines", BM_OpenIntoEditor, hundredMegabytes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv)
{
    const QByteArray iterations = qgetenv("MORAVEL_BENCH_ITERATIONS");
    registerOpenBenchmarks(iterations.isEmpty() ? 3 : std::max(1, iterations.toInt()));
    return runAppBenchmarks(argc, argv);
}
