// Printed tables: a box-drawn table of each toolbar line style, with cells
// of mixed scripts, printed to PDF and rendered back with pdftoppm. Every
// vertical line must run unbroken on one pixel column from the top border
// to the bottom border: straight through rows of any script (the columns
// stay in line whatever the font's advances) and joined between rows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "grid/cell_wrap.h"
#include "layout/table_chars.h"
#include "app_test_util.h"
#include "platform/qt_text.h"
#include "printing/qt_printer.h"

using namespace moravel;
using namespace moravel::app;

namespace {

class QuietHost : public PrintHost {
public:
    std::u16string windowTitle() override { return u"表格"; }
    std::u16string shortDate() override { return u"d"; }
    void setStatus(std::u16string_view) override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    bool cancelRequested() override { return false; }
};

int cells(std::u16string_view s)
{
    int n = 0;
    for (char16_t c : s)
        n += cellWidths()[c];
    return n;
}

constexpr int kColumnCells = 12;

std::u16string padded(std::u16string s)
{
    while (cells(s) < kColumnCells)
        s += u' ';
    return s;
}

std::u16string repeat(char16_t c, int times) { return std::u16string(std::size_t(times), c); }

// A table of three columns and three text rows in the style `style` (the
// slots of the line-style box), its rows separated by inner lines.
std::vector<std::u16string> tableRows(std::u16string_view style)
{
    const char16_t horizontal = style[1];
    const char16_t inner = style[11] == u'┼' ? u'─' : horizontal;
    const int n = kColumnCells / 2;
    auto rule = [&](char16_t left, char16_t line, char16_t tee, char16_t right) {
        return left + repeat(line, n) + tee + repeat(line, n) + tee + repeat(line, n) + right;
    };
    const std::u16string contents[3][3] = {
        {u"abcd1234", u"汉字表格", u"Ωαβγδ"},
        {u"Жизнь", u"※§№℃", u"ＡＢ１２"},
        {u"iiii,.;:", u"WWMM@@", u"字a字b"},
    };
    std::vector<std::u16string> rows;
    rows.push_back(rule(style[0], horizontal, style[2], style[3]));
    for (int r = 0; r < 3; ++r) {
        if (r > 0)
            rows.push_back(rule(style[9], inner, style[11], style[10]));
        rows.push_back(style[4] + padded(contents[r][0]) + style[5] + padded(contents[r][1]) + style[5] +
                       padded(contents[r][2]) + style[4]);
    }
    rows.push_back(rule(style[6], horizontal, style[7], style[8]));
    return rows;
}

// The table printed alone on an A4 page to PDF, rendered at 200 dpi without
// anti-aliasing.
QImage printedPage(const QTemporaryDir& dir, const std::vector<std::u16string>& rows, const PrinterFont& font)
{
    std::u16string text;
    for (const std::u16string& r : rows)
        text += r + u"\r\n";
    PageSetup setup;
    setup.marginLeft = setup.marginRight = 720;
    setup.marginTop = setup.marginBottom = 1440;
    PrinterSettings settings;
    settings.font = font;
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    setUpPdfOutput(printer, pdf);
    QuietHost host;
    const PrintJobResult r = runPrintJob(printer, settings, setup, text, host);
    if (r.status != PrintJobResult::Status::Done)
        return {};
    QProcess p;
    const QString png = dir.filePath(QStringLiteral("table"));
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-aa"),
                                         QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                         QStringLiteral("-gray"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, png});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The number of vertical strokes the text rows of the table hold.
int strokesIn(const std::u16string& textRow)
{
    int n = 0;
    for (char16_t c : textRow)
        n += (c == u'│' || c == u'┃') ? 1 : c == u'║' ? 2 : 0;
    return n;
}

TEST(PrintTable, VerticalLinesRunStraightAndJoinedThroughEveryRow)
{
    const PrinterFont fonts[] = {
        {u"宋体", 11, false, false},          // the default: a CJK fallback
        {u"DejaVu Serif", 11, false, false},  // proportional Latin, Greek and Cyrillic
    };
    for (const PrinterFont& font : fonts) {
        for (std::size_t s = 0; s + 1 < kLineStyleEntries.size(); ++s) {
            SCOPED_TRACE(app::testing::utf8(font.name) + ", style " + app::testing::utf8(kLineStyleEntries[s]));
            QTemporaryDir dir;
            const std::vector<std::u16string> rows = tableRows(kLineStyleEntries[s]);
            const QImage page = printedPage(dir, rows, font);
            ASSERT_FALSE(page.isNull()) << "printed and rendered";

            int top = page.height(), bottom = -1, left = page.width(), right = -1;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if (dark(page, x, y)) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_GT(bottom, top);
            // From the bottom edge of the top border's row to the top edge
            // of the bottom border's row: the borders are at mid-row.
            const int rowHeight = (bottom - top) / int(rows.size() - 1);
            const int from = top + rowHeight / 2 + 1;
            const int to = bottom - rowHeight / 2 - 1;
            ASSERT_GT(to, from);

            // Pixel columns dark over the whole height, grouped in runs.
            int runs = 0;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                bool full = true;
                for (int y = from; y <= to && full; ++y)
                    full = dark(page, x, y);
                if (full && !inRun)
                    ++runs;
                inRun = full;
            }
            EXPECT_EQ(runs, strokesIn(rows[1]))
                << "every vertical line unbroken on one pixel column (" << rowHeight << " px rows)";
        }
    }
}

}  // namespace
