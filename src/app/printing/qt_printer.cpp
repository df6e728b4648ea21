#include "printing/qt_printer.h"

#include <QDate>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cerrno>
#include <cstdio>

#include "platform/app_setup.h"
#include "platform/date_time_text.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

namespace moravel::app {

namespace {

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The characters as drawn: a tab becomes four spaces, other control
// characters are left out (they take no room either).
QString drawnText(std::u16string_view text)
{
    QString out;
    out.reserve(qsizetype(text.size()));
    for (char16_t c : text) {
        if (c == u'\t')
            out += QStringLiteral("    ");
        else if (!isControl(c))
            out += QChar(c);
    }
    return out;
}

QString chineseFallbackFamily()
{
    const QStringList preferred = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
    for (const QString& f : preferred)
        if (QFontDatabase::hasFamily(f))
            return f;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? QString() : chinese.first();
}

}  // namespace

QStringList printerFonts() { return QFontDatabase::families(); }

QFont printerQFont(const PrinterFont& font)
{
    QFont f;
    const QString name = toQString(font.name);
    const QString fallback = chineseFallbackFamily();
    if (QFontDatabase::hasFamily(name) || fallback.isEmpty())
        f.setFamilies({name});
    else
        f.setFamilies({fallback});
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
    if (!painter_.begin(&printer_))
        return false;
    resolution_ = printer_.resolution() > 0 ? printer_.resolution() : 1200;
    const QRectF area = printer_.pageRect(QPrinter::Point);
    scaleWidth_ = area.width() * 20;
    scaleHeight_ = area.height() * 20;
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    const QFontMetricsF fm(font_, &printer_);
    lineHeight_ = fm.lineSpacing() * 1440.0 / resolution_;
    ascent_ = fm.ascent() * 1440.0 / resolution_;
    return true;
}

double QtPrinter::charWidth(char32_t c)
{
    if (c == U'\t')
        return 4 * charWidth(U' ');
    if (isControl(c))
        return 0;
    if (const auto it = widths_.constFind(c); it != widths_.constEnd())
        return *it;
    const QFontMetricsF fm(font_, &printer_);
    const double w = fm.horizontalAdvance(QString::fromUcs4(&c, 1)) * 1440.0 / resolution_;
    widths_.insert(c, w);
    return w;
}

double QtPrinter::textWidth(std::u16string_view text)
{
    double w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), text[++i]);
        w += charWidth(c);
    }
    return w;
}

double QtPrinter::textHeight(std::u16string_view) { return lineHeight_; }

void QtPrinter::print(std::u16string_view text, bool endLine)
{
    const QString drawn = drawnText(text);
    if (!drawn.isEmpty())
        painter_.drawText(QPointF(px(x_), px(y_ + ascent_)), drawn);
    if (endLine) {
        x_ = 0;
        y_ += lineHeight_;
    } else {
        x_ += textWidth(text);
    }
}

bool QtPrinter::newPage()
{
    if (!printer_.newPage())
        return false;
    ++page_;
    x_ = y_ = 0;
    return true;
}

bool QtPrinter::endDoc() { return painter_.end(); }

void QtPrinter::abortDoc()
{
    if (printer_.outputFormat() == QPrinter::NativeFormat)
        printer_.abort();
    if (painter_.isActive())
        painter_.end();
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
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

namespace {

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
    applyOrientation(printer, settings.orientation);
    const QRectF area = printer.pageRect(QPrinter::Point);
    return hasPrintableArea(area.width() * 20, area.height() * 20, setup);
}

}  // namespace

PrintJobResult paintPrintJob(QPrinter& printer, const PrinterSettings& settings, const PageSetup& setup,
                             std::u16string_view text, PrintHost& host)
{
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

    if (printer.outputFormat() != QPrinter::PdfFormat)
        return paintPrintJob(printer, settings, setup, text, host);

    // PDF output is saved as texts are: written into an unnamed file beside
    // the target and put in its place once complete (see saveFileWith).
    const QString target = printer.outputFileName();
    if (target.isEmpty())
        return {Status::CannotStart, 0, {}};
    PrintJobResult job{Status::CannotStart, 0, {}};
    bool filled = false;
    const SavedFile saved = saveFileWith(target, [&](int fd) {
        filled = true;
        printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(fd));
        job = paintPrintJob(printer, settings, setup, text, host);
        return job.status == Status::Done ? 0 : ECANCELED;
    });
    printer.setOutputFileName(target);
    if (filled && job.status != Status::Done)
        return job;
    if (!saved.ok) {
        // Refused before anything was printed, or the finished file could
        // not be put in place.
        return {filled ? Status::Failed : Status::CannotStart, job.page,
                toU16(target + qs(u"：") + saved.systemError)};
    }
    return job;
}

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
    bool cancelRequested() override { return false; }

private:
    QString title_;
};

}  // namespace

int printFileToPdf(const QString& pdfPath, const QString& textPath)
{
    const QString path = QFileInfo(textPath).absoluteFilePath();
    const LoadedFile file = readTextFile(path);
    if (file.status != LoadStatus::Ok) {
        std::fprintf(stderr, "%s\n", loadFailureMessage(path, file).toUtf8().constData());
        return 1;
    }
    PageSetup setup;
    PrinterSettings settings;
    applyDefaultFormat(setup, settings.font);
    QPrinter printer(QPrinter::HighResolution);
    setUpPdfOutput(printer, QFileInfo(pdfPath).absoluteFilePath());
    HeadlessHost host(path + qs(u" - ") + qs(kProgramTitle));
    const PrintJobResult r = runPrintJob(printer, settings, setup, file.text, host);
    if (r.status != PrintJobResult::Status::Done) {
        std::fprintf(stderr, "%s\n", toQString(printJobMessage(r)).trimmed().toUtf8().constData());
        return 1;
    }
    return 0;
}

}  // namespace moravel::app
