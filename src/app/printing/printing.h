// Printing in the main window: the page settings of the run, the printer
// object, the Print command (File entry 14, toolbar button 6) and the
// running job, with its progress in status panel 2 and a button that
// cancels it between pages.
#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

#include "print/page_setup.h"
#include "printing/qt_printer.h"

class QPrinter;
class QWidget;

namespace moravel::app {

class Workbench;

// The system's print and preview dialogs, behind an interface so that the
// GUI tests can answer them.
class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    // The system's print dialog on `printer`, with a preview button that
    // runs `preview`. The choice applies to the printer on OK only; false
    // when cancelled.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent, const std::function<void()>& preview) = 0;
    // A preview of the pages `paint` draws on the printer it is given.
    virtual void showPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter&)>& paint) = 0;
};

std::shared_ptr<PrintDialogService> qtPrintDialogs();

class Printing : public QObject {
    Q_OBJECT
public:
    explicit Printing(Workbench& w);
    ~Printing() override;

    // The settings of the run: nothing is kept between runs.
    PageSetup pageSetup;
    PrinterSettings settings;

    // The printer object: the system's default printer, or PDF output when
    // no printer is installed.
    QPrinter& printer();
    void setDialogs(std::shared_ptr<PrintDialogService> dialogs) { dialogs_ = std::move(dialogs); }
    PrintDialogService& dialogs() { return *dialogs_; }
    // The system's print dialog on the printer object. What it chooses
    // applies to the printer, its orientation included: the settings take
    // the printer's orientation, so the next job prints with it. False when
    // cancelled.
    bool choosePrinter(QWidget* parent, const std::function<void()>& preview);

    // File entry 14: the selection or the whole text, the default format
    // when no page setup was confirmed, the print dialog, then the job.
    void print();
    // Runs a job on the printer as it is set now; tells the user when it
    // did not complete.
    PrintJobResult printNow(const std::u16string& text);
    // A preview of `text` printed with `setup` and `settings`.
    void preview(const std::u16string& text, const PageSetup& setup, const PrinterSettings& settings);
    // The text the Print command takes: the selection, else the whole text.
    std::u16string textToPrint() const;

    bool busy() const { return busy_; }
    // Asks the running job to stop at the next page break.
    void cancel() { cancelRequested_ = true; }
    // The status bar's cancel button while a job runs (else nullptr).
    QPushButton* cancelButton() const { return cancelButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class WindowHost;

    Workbench& w_;
    std::unique_ptr<QPrinter> printer_;
    std::shared_ptr<PrintDialogService> dialogs_;
    bool busy_ = false;
    bool cancelRequested_ = false;
    QPointer<QPushButton> cancelButton_;
};

// The window's printing, made on first use.
Printing& printing(Workbench& w);

}  // namespace moravel::app
