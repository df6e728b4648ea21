// Opening a 50 MB GBK file into the editor (offscreen), side by side with
// what it is made of: reading and decoding the file, and Qt's own
// QPlainTextEdit::setPlainText of the decoded text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "bench_data.h"
#include "edit_area.h"
#include "main_window.h"
#include "qt_text.h"
#include "testing/scripted_services.h"
#include "text/gbk.h"
#include "text_file.h"

namespace {

using namespace moravel;
using namespace moravel::app;

QTemporaryDir* dir;

// Mixed Chinese and ASCII in lines of about `lineUnits` code units, until
// the GBK bytes reach `bytes`.
QString makeFile(const char* name, std::size_t bytes, int lineUnits)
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
        encoded += encodeGbk(chunk);
    }
    // End at a line break, never inside a double-byte character.
    encoded.resize(encoded.rfind("\r\n", bytes) + 2);
    const QString path = dir->filePath(QString::fromLatin1(name));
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

void BM_OpenIntoEditor(benchmark::State& state, const QString& (*file)())
{
    const QString path = file();
    testing::ScriptedServices scripted;
    MainWindow w(scripted.services());
    w.show();
    for (auto _ : state) {
        // From the path to the first screen drawn.
        if (!w.openAsCurrentFile(path))
            state.SkipWithError("the file did not open");
        QCoreApplication::processEvents();
        state.PauseTiming();
        w.editArea()->setText(u"");
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    report(state, path);
}

// Position and line reads in a 50 KB and a 50 MB document (wrapping off,
// so no layout work is mixed in): they are block-map lookups, whose cost
// should grow with the logarithm of the document, not with its size.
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
        sum += area->toModel(area->toDoc(p)) + line + area->LineIndex(line) + area->LineCount();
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

BENCHMARK_CAPTURE(BM_ReadAndDecode, short_lines, shortLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_QtSetPlainText, short_lines, shortLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenIntoEditor, short_lines, shortLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ReadAndDecode, long_lines, longLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_QtSetPlainText, long_lines, longLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenIntoEditor, long_lines, longLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_OpenIntoEditor, 100mb_long_lines, hundredMegabytes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temp;
    dir = &temp;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
