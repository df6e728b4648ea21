// The print engine's printer over QPrinter and QPainter, and the print job
// that runs the engine on a QPrinter: a real printer, a PDF file, or the
// pages of a print preview.
//
// Lengths are twips in the engine and points in QPrinter's page layout
// (1 point = 20 twips); drawing is in device pixels, twips * resolution /
// 1440.
//
// Lines are laid out in cells as the edit area lays them out, with the same
// painter (CellGridPainter) built for the printer's resolution: every
// character takes its GBK width in cells of the font's cell width, whatever
// the font's own advances, and box-drawing characters are strokes from cell
// edge to cell edge over the whole printed line, so printed tables stay
// straight and joined in any font.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <string_view>

#include "editor/cell_grid_painter.h"
#include "print/page_setup.h"
#include "print/print_engine.h"
#include "print/printer.h"

class QPrinter;

namespace moravel::app {

// The printer's own settings: its font and the page orientation.
struct PrinterSettings {
    PrinterFont font{u"宋体", 11, false, false};
    Orientation orientation = Orientation::Portrait;
};

// The fonts a printer offers: the system's fonts (Qt prints through the
// system's font set, whichever the printer or PDF file).
QStringList printerFonts();

// The family a printer font named `name` prints in, among the system's
// fonts: `name` when installed, else a Chinese Song face, a Chinese
// monospace face, any Chinese face (printerFontFamily).
QString printerFamily(const QString& name);

// The QFont for a printer font: printerFamily of its name, at the size in
// points, bold and italic as set.
QFont printerQFont(const PrinterFont& font);

class QtPrinter : public Printer {
public:
    // Paints on `printer`, which must be set up (orientation, page layout)
    // and not yet painting.
    QtPrinter(QPrinter& printer, const PrinterFont& font);

    // Opens the painter (starts the document); false when the printer or
    // the output file cannot be opened.
    bool begin();

    double scaleWidth() const override { return scaleWidth_; }
    double scaleHeight() const override { return scaleHeight_; }
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    int page() const override { return page_; }
    // The text's GBK width in cells times the cell width. Control
    // characters take their cell and show nothing.
    double textWidth(std::u16string_view text) override;
    double textHeight(std::u16string_view text) override;
    void print(std::u16string_view text, bool endLine) override;
    bool newPage() override;
    bool endDoc() override;
    void abortDoc() override;

private:
    // Twips to whole device pixels. Rows of a table follow one another by
    // exactly one row height in pixels, so their strokes meet.
    int px(double twips) const;

    QPrinter& printer_;
    QFont font_;
    QPainter painter_;
    int resolution_ = 1200;
    double scaleWidth_ = 0;
    double scaleHeight_ = 0;
    std::unique_ptr<CellGridPainter> cells_;  // the font at the printer's resolution
    double lineHeight_ = 0;                   // twips
    double cellWidth_ = 0;                    // twips
    double x_ = 0;
    double y_ = 0;
    int page_ = 1;
};

struct PrintJobResult {
    enum class Status { Done, Cancelled, Failed, NoPrintableArea, CannotStart };
    Status status = Status::Done;
    int page = 0;  // the page reached
    // A PDF file that could not be written: its name and the reason.
    std::u16string detail;
};

// The Print command's job on `printer` (settings applied from `settings`).
// Refuses margins that leave no printable area before anything is printed.
// PDF output is saved by the rules of text saves (saveFileWith): a target
// that may not be written is refused before anything is printed, the pages
// go into an unnamed file beside it that takes its place only when the
// document is complete (with the old file's owner and mode; through a link,
// the file it names), so a cancelled, failed or killed job leaves the old
// file and nothing else.
PrintJobResult runPrintJob(QPrinter& printer, const PrinterSettings& settings, const PageSetup& setup,
                           std::u16string_view text, PrintHost& host);

// The pages alone, painted on `printer` as it is (a preview's pages):
// the printable-area check, then the job.
PrintJobResult paintPrintJob(QPrinter& printer, const PrinterSettings& settings, const PageSetup& setup,
                             std::u16string_view text, PrintHost& host);

// The message for a job that did not complete; empty for Done and
// Cancelled.
std::u16string printJobMessage(const PrintJobResult& result);

// The print job's name, which spoolers and PDF files show: the document's
// file name, or the window's title for a text never saved.
QString printJobName(const QString& file, const QString& windowTitle);

// Puts the settings' orientation on the printer.
void applyOrientation(QPrinter& printer, Orientation orientation);

// A QPrinter writing a PDF file at `path`: A4, no hardware margins.
void setUpPdfOutput(QPrinter& printer, const QString& path);

// Prints the text file `textPath` on `printer` (its output chosen, not yet
// painting) with the Print command's defaults, headless (no window), the
// job named after the file. Returns the exit status (0 done); a failure is
// told on stderr.
int printFileOn(QPrinter& printer, const QString& textPath);

// printFileOn a PDF file at `pdfPath`: what `moravel --print-pdf` runs.
int printFileToPdf(const QString& pdfPath, const QString& textPath);

}  // namespace moravel::app
