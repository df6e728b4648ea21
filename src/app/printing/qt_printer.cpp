/*
 * Adapts the print engine's Printer interface to a QPrinter and runs print jobs on it.
 * QtPrinter::begin opens a QPainter on the printer, takes the page size in twips from the page
 * rect in points, and takes row height and cell width from a CellGridPainter built with the font
 * scaled to the printer's pixels. print paints each piece at the current position converted to
 * pixels, then moves x along the row or y down one line. runPrintJob checks the printable area,
 * then paints directly for non-PDF output, or routes the painting through saveFileWith for PDF.
 * printFileOn runs the same job with no window and default settings, and reports failure on
 * stderr.
 */
#include "printing/qt_printer.h"

#include <QDate>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "grid/cell_wrap.h"
#include "platform/app_setup.h"
#include "platform/date_time_text.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

namespace moravel::app {

namespace {

// The characters as painted: control characters keep their cell and show
// nothing.
std::u16string shownText(std::u16string_view text)
{
    // Each control character below 0x20 except tab, CR and LF, and also 0x7F, becomes a space, so
    // the length and every cell position are kept; u"a\x01b" paints as "a b".
    std::u16string out(text);
    for (char16_t& c : out)
        if ((c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || c == 0x7F)
            c = u' ';
    return out;
}

}  // namespace

QStringList printerFonts() { return QFontDatabase::families(); }

QString printerFamily(const QString& name)
{
    // Collects every installed family and the Simplified Chinese ones, and lets printerFontFamily
    // choose among them.
    std::vector<std::u16string> installed;
    std::vector<std::u16string> chinese;
    for (const QString& f : QFontDatabase::families())
        installed.push_back(toU16(f));
    for (const QString& f : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
        chinese.push_back(toU16(f));
    return toQString(printerFontFamily(toU16(name), installed, chinese));
}

QFont printerQFont(const PrinterFont& font)
{
    QFont f;
    f.setFamilies({printerFamily(toQString(font.name))});
    // A size of zero or below falls back to 11 points.
    f.setPointSizeF(font.size > 0 ? font.size : 11);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

QtPrinter::QtPrinter(QPrinter& printer, const PrinterFont& font) : printer_(printer), font_(printerQFont(font))
{
}

bool QtPrinter::begin()
{
    // On failure nothing else is set up, so cells_ stays null and print paints nothing.
    if (!painter_.begin(&printer_))
        return false;
    // A printer that reports no resolution is treated as 1200 dpi, so the pixel and twip
    // conversions never work with zero.
    resolution_ = printer_.resolution() > 0 ? printer_.resolution() : 1200;
    // Points times 20 give twips, the engine's unit; a 500-point-wide area is 10000 twips.
    const QRectF area = printer_.pageRect(QPrinter::Point);
    scaleWidth_ = area.width() * 20;
    scaleHeight_ = area.height() * 20;
    // The font in the printer's pixels, so that the cell painter measures
    // and paints it as the printer draws it.
    QFont deviceFont = font_;
    // Points times dpi over 72 give pixels, never below 1; 11 pt at 1200 dpi is 183.3, rounded to
    // 183 px.
    deviceFont.setPixelSize(std::max(1, int(std::lround(font_.pointSizeF() * resolution_ / 72.0))));
    const QFontMetricsF fm(deviceFont);
    // The spacing ratio passed below divides by this height, so a zero height uses a ratio of 1.0.
    const qreal fontHeight = fm.ascent() + fm.descent();
    // A row is the font's line spacing, as text lines were spaced before.
    cells_ = std::make_unique<CellGridPainter>(deviceFont, fontHeight > 0 ? fm.lineSpacing() / fontHeight : 1.0);
    // Row height and cell width go from pixels back to twips; a 220-pixel row at 1200 dpi is 220 *
    // 1440 / 1200 = 264 twips.
    lineHeight_ = cells_->rowHeight() * 1440.0 / resolution_;
    cellWidth_ = cells_->cellWidth() * 1440.0 / resolution_;
    return true;
}

// At 1200 dpi, 264 twips is 264 * 1200 / 1440 = 220 px; if a sum of rows lands at 219.9999999, the
// 1e-6 lifts it back to 220.
int QtPrinter::px(double twips) const
{
    // A hair over, so that positions a whole number of rows apart, each
    // summed in twips, never round to different sides of a pixel.
    return int(std::floor(twips * resolution_ / 1440.0 + 1e-6));
}

double QtPrinter::textWidth(std::u16string_view text)
{
    // Looks up each UTF-16 unit in the cellWidths table, sums the cell counts, then multiplies by
    // the cell width in twips; two one-cell characters at 120 twips per cell give 240.
    const std::uint8_t* widths = cellWidths();
    int n = 0;
    for (char16_t c : text)
        n += widths[c];
    return n * cellWidth_;
}

// Every text is one row high, whatever it contains.
double QtPrinter::textHeight(std::u16string_view) { return lineHeight_; }

void QtPrinter::print(std::u16string_view text, bool endLine)
{
    // Before begin succeeds, or for empty text, nothing is painted, but the position still moves.
    if (cells_ && !text.empty())
        cells_->paintRow(painter_, px(x_), px(y_), shownText(text), Qt::black);
    // Ending a line goes back to the left edge one row down; otherwise x moves by the text's
    // width, so the next piece continues on the same row.
    if (endLine) {
        x_ = 0;
        y_ += lineHeight_;
    } else {
        x_ += textWidth(text);
    }
}

bool QtPrinter::newPage()
{
    // A failed page break leaves the page number and position unchanged.
    if (!printer_.newPage())
        return false;
    ++page_;
    x_ = y_ = 0;
    return true;
}

// Ending the painter finishes the document.
bool QtPrinter::endDoc() { return painter_.end(); }

void QtPrinter::abortDoc()
{
    // Only native output is aborted on the printer; the painter is then ended whenever it is still
    // active, for any output format.
    if (printer_.outputFormat() == QPrinter::NativeFormat)
        printer_.abort();
    if (painter_.isActive())
        painter_.end();
}

QString printJobName(const QString& file, const QString& windowTitle)
{
    // "dir/notes.txt" gives "notes.txt"; an empty file name gives the window title.
    return file.isEmpty() ? windowTitle : QFileInfo(file).fileName();
}

void applyOrientation(QPrinter& printer, Orientation orientation)
{
    printer.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
}

void setUpPdfOutput(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // A4 with zero margins, set in points, makes the page rect the whole sheet.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

namespace {

// Done falls out of the switch into the final return, so it also maps to Done.
PrintJobResult::Status jobStatus(PrintOutcome::Status s)
{
    switch (s) {
    case PrintOutcome::Status::Cancelled: return PrintJobResult::Status::Cancelled;
    case PrintOutcome::Status::Failed: return PrintJobResult::Status::Failed;
    case PrintOutcome::Status::Done: break;
    }
    return PrintJobResult::Status::Done;
}

bool printableAreaFor(QPrinter& printer, const PrinterSettings& settings, const PageSetup& setup)
{
    // Orientation is set first because the page rect depends on it; the check and the job that
    // follows then measure the same layout, and the printer keeps this orientation.
    applyOrientation(printer, settings.orientation);
    const QRectF area = printer.pageRect(QPrinter::Point);
    return hasPrintableArea(area.width() * 20, area.height() * 20, setup);
}

}  // namespace

PrintJobResult paintPrintJob(QPrinter& printer, const PrinterSettings& settings, const PageSetup& setup,
                             std::u16string_view text, PrintHost& host)
{
    // Both refusals happen before any painting; the page reached comes from the engine, and detail
    // is left empty.
    if (!printableAreaFor(printer, settings, setup))
        return {PrintJobResult::Status::NoPrintableArea, 0, {}};
    QtPrinter p(printer, settings.font);
    if (!p.begin())
        return {PrintJobResult::Status::CannotStart, 0, {}};
    const PrintOutcome o = printJob(p, host, setup, text);
    return {jobStatus(o.status), o.page, {}};
}

PrintJobResult runPrintJob(QPrinter& printer, const PrinterSettings& settings, const PageSetup& setup,
                           std::u16string_view text, PrintHost& host)
{
    using Status = PrintJobResult::Status;
    if (!printableAreaFor(printer, settings, setup))
        return {Status::NoPrintableArea, 0, {}};

    // Any output other than PDF is painted straight onto the printer.
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return paintPrintJob(printer, settings, setup, text, host);

    // PDF output is saved as texts are: written into an unnamed file beside
    // the target and put in its place once complete (see saveFileWith).
    const QString target = printer.outputFileName();
    // PDF output with no file name cannot start.
    if (target.isEmpty())
        return {Status::CannotStart, 0, {}};
    // Stays CannotStart when the callback never runs, for example when saveFileWith refuses the
    // target.
    PrintJobResult job{Status::CannotStart, 0, {}};
    bool filled = false;
    // The callback gets a descriptor of the unnamed file, and QPrinter writes to it through its
    // /proc path; any job that is not Done returns ECANCELED to saveFileWith.
    const SavedFile saved = saveFileWith(target, [&](int fd) {
        filled = true;
        printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(fd));
        job = paintPrintJob(printer, settings, setup, text, host);
        return job.status == Status::Done ? 0 : ECANCELED;
    });
    // The user's target name goes back on the printer whatever the outcome, so the next run writes
    // to it and not to the descriptor path.
    printer.setOutputFileName(target);
    // A job that ran and did not complete reports its own status and page, with no file detail.
    if (filled && job.status != Status::Done)
        return job;
    // Example: a Done job whose file cannot be put in place becomes Failed, with the target name
    // and the system's reason in detail.
    if (!saved.ok) {
        // Refused before anything was printed, or the finished file could
        // not be put in place.
        return {filled ? Status::Failed : Status::CannotStart, job.page,
                toU16(target + qs(u"：") + saved.systemError)};
    }
    return job;
}

// When detail is set, the message names the file; a Failed job without detail names the page
// reached, for example 3.
std::u16string printJobMessage(const PrintJobResult& result)
{
    using Status = PrintJobResult::Status;
    switch (result.status) {
    case Status::Done:
    case Status::Cancelled: return {};
    case Status::NoPrintableArea: return std::u16string(kNoPrintableAreaMessage);
    case Status::CannotStart:
        if (!result.detail.empty())
            return u"    无法写入输出文件 " + result.detail + u"，没有打印!    ";
        return u"    打印机或输出文件无法打开，没有打印!    ";
    case Status::Failed:
        if (!result.detail.empty())
            return u"    无法写入输出文件 " + result.detail + u"，打印没有完成!    ";
        return u"    打印第" + toU16(QString::number(result.page)) + u"页时出错，打印没有完成!    ";
    }
    return {};
}

namespace {

// The headless job's window: a title for "%f", today's date, nothing else.
class HeadlessHost : public PrintHost {
public:
    explicit HeadlessHost(QString title) : title_(std::move(title)) {}
    std::u16string windowTitle() override { return toU16(title_); }
    std::u16string shortDate() override { return toU16(shortDateText(QDate::currentDate())); }
    void setStatus(std::u16string_view) override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    // Status, busy state and event processing are ignored, and cancelling is never requested, so a
    // headless job runs to the end.
    bool cancelRequested() override { return false; }

private:
    QString title_;
};

}  // namespace

int printFileOn(QPrinter& printer, const QString& textPath)
{
    // The absolute path is used in the load error, the job name and the title.
    const QString path = QFileInfo(textPath).absoluteFilePath();
    const LoadedFile file = readTextFile(path);
    if (file.status != LoadStatus::Ok) {
        std::fprintf(stderr, "%s\n", loadFailureMessage(path, file).toUtf8().constData());
        return 1;
    }
    // Default page setup and font, the same defaults the Print command uses when no page setup was
    // confirmed.
    PageSetup setup;
    PrinterSettings settings;
    applyDefaultFormat(setup, settings.font);
    printer.setDocName(printJobName(path, {}));
    HeadlessHost host(path + qs(u" - ") + qs(kProgramTitle));
    const PrintJobResult r = runPrintJob(printer, settings, setup, file.text, host);
    if (r.status != PrintJobResult::Status::Done) {
        // The message's padding spaces are trimmed before it goes to stderr.
        std::fprintf(stderr, "%s\n", toQString(printJobMessage(r)).trimmed().toUtf8().constData());
        return 1;
    }
    return 0;
}

int printFileToPdf(const QString& pdfPath, const QString& textPath)
{
    // HighResolution makes the printer work at high device resolution, which px and the cell
    // painter then use.
    QPrinter printer(QPrinter::HighResolution);
    setUpPdfOutput(printer, QFileInfo(pdfPath).absoluteFilePath());
    return printFileOn(printer, textPath);
}

}  // namespace moravel::app
