// Printing a long Chinese text to PDF with the Print command's defaults:
// about 1,000 and 2,000 A4 pages of prose from the fortune files (ANSI
// colour escapes stripped, CR LF lines), side by side, to show the time per
// page stays flat. Counters: pages printed and the text's size in MB.
// Also the engine alone against an additive-width printer that draws
// nothing, to separate layout from PDF writing.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <map>
#include <string>

#include "app_bench_main.h"
#include "print/print_engine.h"
#include "printing/qt_printer.h"
#include "platform/qt_text.h"
#include "text/utf8.h"

namespace {

using namespace moravel;
using namespace moravel::app;

// The fortune files' prose with the ANSI escapes taken out and "%"
// separators dropped, lines ending in CR LF.
std::u16string fortuneProse()
{
    std::u16string out;
    for (const char* name : {"chinese", "song100", "tang300"}) {
        QFile f(QStringLiteral("/usr/share/games/fortunes/") + QLatin1String(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(f.readAll());
        text.remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;]*m")));
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line == QStringLiteral("%"))
                continue;
            out += toU16(line);
            out += u"\r\n";
        }
    }
    return out;
}

// Prose repeated to `bytes` of UTF-8.
const std::u16string& proseOf(std::size_t megabytesTimes10)
{
    static std::map<std::size_t, std::u16string> cache;
    std::u16string& text = cache[megabytesTimes10];
    if (text.empty()) {
        const std::u16string prose = fortuneProse();
        const std::size_t bytes = megabytesTimes10 * 100000;
        std::size_t have = 0;
        const std::size_t proseBytes = toUtf8(prose).size();
        while (have + proseBytes <= bytes) {
            text += prose;
            have += proseBytes;
        }
        // The rest, line by line.
        std::size_t i = 0;
        while (have < bytes && i < prose.size()) {
            const std::size_t end = prose.find(u"\r\n", i);
            const std::u16string_view line(prose.data() + i, (end == std::u16string::npos ? prose.size() : end + 2) - i);
            text += line;
            have += toUtf8(line).size();
            i += line.size();
        }
    }
    return text;
}

class NoWindow : public PrintHost {
public:
    std::u16string windowTitle() override { return u"书.txt - Moravel V4.20"; }
    std::u16string shortDate() override { return u"2026/12/16"; }
    void setStatus(std::u16string_view) override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    bool cancelRequested() override { return false; }
};

// Text size in tenths of a megabyte: 1.7 MB gives about 1,000 pages with
// the defaults, 3.4 MB about 2,000.
void BM_PrintToPdf(benchmark::State& state)
{
    const std::u16string& text = proseOf(std::size_t(state.range(0)));
    PageSetup setup;
    PrinterSettings settings;
    applyDefaultFormat(setup, settings.font);
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        setUpPdfOutput(printer, benchFilePath(QStringLiteral("bench.pdf")));
        NoWindow host;
        const PrintJobResult r = runPrintJob(printer, settings, setup, text, host);
        if (r.status != PrintJobResult::Status::Done)
            state.SkipWithError("print failed");
        pages = r.page;
    }
    state.counters["pages"] = pages;
    state.counters["MB"] = double(toUtf8(text).size()) / 1e6;
}
BENCHMARK(BM_PrintToPdf)->Arg(17)->Arg(34)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The engine alone: every character of the same text laid out against a
// printer whose widths come from a table, drawing nothing.
class LayoutOnly : public Printer {
public:
    double scaleWidth() const override { return 11906; }
    double scaleHeight() const override { return 16838; }
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    int page() const override { return page_; }
    double textWidth(std::u16string_view t) override
    {
        double w = 0;
        for (char16_t c : t)
            w += c < 0x20 ? 0 : c < 0x80 ? 110 : 220;
        return w;
    }
    double textHeight(std::u16string_view) override { return 320; }
    void print(std::u16string_view t, bool endLine) override
    {
        if (endLine) {
            x_ = 0;
            y_ += 320;
        } else {
            x_ += textWidth(t);
        }
    }
    bool newPage() override
    {
        ++page_;
        return true;
    }
    bool endDoc() override { return true; }
    void abortDoc() override {}

private:
    double x_ = 0, y_ = 0;
    int page_ = 1;
};

void BM_LayoutOnly(benchmark::State& state)
{
    const std::u16string& text = proseOf(std::size_t(state.range(0)));
    PageSetup setup;
    PrinterFont font;
    applyDefaultFormat(setup, font);
    int pages = 0;
    for (auto _ : state) {
        LayoutOnly printer;
        NoWindow host;
        pages = printJob(printer, host, setup, text).page;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutOnly)->Arg(17)->Arg(34)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
