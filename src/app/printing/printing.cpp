/*
 * Keeps the workbench's print settings, page setup and a QPrinter that is created on first use.
 * All of these belong to one Printing object, which printing(w) creates on demand and attaches to
 * the window. Print copies the text, makes sure a page setup is confirmed and asks for a printer
 * through a PrintDialogService whose print dialog can open a preview. It then runs the job with
 * WindowHost, which reports to the window and checks for cancellation. The preview paints the same
 * job with QuietHost instead. The installer at the end binds the print and page-setup commands to
 * this code.
 */
#include "printing/printing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>

#include "platform/date_time_text.h"
#include "editor/edit_area.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "printing/page_setup_dialog.h"
#include "platform/qt_text.h"
#include "menus/status_panels.h"
#include "menus/entries/file.h"

namespace moravel::app {

namespace {

class QtPrintDialogs : public PrintDialogService {
public:
    bool choosePrinter(QPrinter& printer, QWidget* parent, const std::function<void()>& preview) override
    {
        QPrintDialog dialog(&printer, parent);
        // The dialog offers no selection or page-range choice; textToPrint decides what prints.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (preview) {
            // The preview button is added only when a callback is given and the dialog has a
            // button box. The callback runs while the print dialog stays open.
            if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
                QPushButton* b = box->addButton(qs(u"预览(&V)..."), QDialogButtonBox::ActionRole);
                QObject::connect(b, &QPushButton::clicked, &dialog, [&preview] { preview(); });
            }
        }
        return dialog.exec() == QDialog::Accepted;
    }

    void showPreview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter&)>& paint) override
    {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(qs(u"打印预览"));
        // paintRequested fires every time the preview needs redrawing, so `paint` may run several
        // times.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* p) { paint(*p); });
        dialog.exec();
    }
};

// A host that prints nothing to the window: for the preview.
class QuietHost : public PrintHost {
public:
    QuietHost(std::u16string title, std::u16string date) : title_(std::move(title)), date_(std::move(date)) {}
    std::u16string windowTitle() override { return title_; }
    std::u16string shortDate() override { return date_; }
    void setStatus(std::u16string_view) override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    bool cancelRequested() override { return false; }

private:
    std::u16string title_;
    std::u16string date_;
};

std::u16string today(Workbench& w)
{
    // The date comes from the services' clock when one is set, and from the system date otherwise.
    const QDate d = w.services().now ? w.services().now().date() : QDate::currentDate();
    return toU16(shortDateText(d));
}

}  // namespace

std::shared_ptr<PrintDialogService> qtPrintDialogs() { return std::make_shared<QtPrintDialogs>(); }

// The job's window: the title, the date, status panel 2, the hourglass, and
// window events every few milliseconds (each character asks; running the
// event loop that often would cost more than the printing).
class Printing::WindowHost : public PrintHost {
public:
    explicit WindowHost(Printing& p) : p_(p) { timer_.start(); }
    std::u16string windowTitle() override { return toU16(p_.w_.windowTitle()); }
    std::u16string shortDate() override { return today(p_.w_); }
    void setStatus(std::u16string_view text) override { p_.w_.setPanelText(Panel::Message, toQString(text)); }
    void setBusy(bool busy) override
    {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void processEvents() override
    {
        // Events run only when both tests pass: every 64th call, and at least 30 ms since the last
        // run. Calls 1 to 63 return at once; call 64 runs the loop if 30 ms have passed, and
        // otherwise the next chance is call 128.
        if ((++calls_ & 63) != 0 || timer_.elapsed() < 30)
            return;
        QCoreApplication::processEvents();
        timer_.restart();
    }
    bool cancelRequested() override
    {
        // Events are always processed here, so a click on the cancel button or a window close is
        // seen before the flag is read.
        QCoreApplication::processEvents();
        return p_.cancelRequested_;
    }

private:
    Printing& p_;
    QElapsedTimer timer_;
    unsigned calls_ = 0;
};

Printing::Printing(Workbench& w) : QObject(&w), w_(w), dialogs_(qtPrintDialogs())
{
    setObjectName(QStringLiteral("printing"));
    // Closing the window stops a running job at its next page.
    w.installEventFilter(this);
}

Printing::~Printing() = default;

bool Printing::eventFilter(QObject* watched, QEvent* event)
{
    // The filter returns the base result and does not consume the event, so the window still
    // receives its close event.
    if (watched == &w_ && event->type() == QEvent::Close && busy_)
        cancelRequested_ = true;
    return QObject::eventFilter(watched, event);
}

QPrinter& Printing::printer()
{
    if (!printer_) {
        // With no installed printer, the output goes to a PDF in the home folder named after the
        // current file's base name, or 未命名 for an untitled text.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            const QString base = w_.state.currentFile.isEmpty() ? qs(u"未命名")
                                                                : QFileInfo(w_.state.currentFile).completeBaseName();
            setUpPdfOutput(*printer_, QDir::home().filePath(base + QStringLiteral(".pdf")));
        }
    }
    return *printer_;
}

std::u16string Printing::textToPrint() const
{
    EditArea& area = *w_.editArea();
    // The selection when there is one, and the whole text otherwise.
    return area.SelLength() > 0 ? area.SelText() : area.Text();
}

void Printing::print()
{
    // Events processed during a running job could start Print again; busy_ turns that second call
    // away.
    if (busy_)
        return;
    // The job prints this copy: edits made while it runs do not change it.
    const std::u16string text = textToPrint();
    if (text.empty())
        return;
    if (!pageSetupConfirmed(pageSetup)) {
        // After the notice, the default format is applied to the page setup and the font.
        w_.services().messageBox->show(kDefaultFormatMessage, MessageIcon::Information, MessageButtons::OkCancel,
                                       u"提示");
        applyDefaultFormat(pageSetup, settings.font);
    }
    // The preview gets the stored page setup and settings. `text` is captured by reference and
    // outlives the dialog, which returns before print() does.
    if (!choosePrinter(&w_, [this, &text] { preview(text, pageSetup, settings); }))
        return;
    printNow(text);
}

bool Printing::choosePrinter(QWidget* parent, const std::function<void()>& preview)
{
    if (!dialogs().choosePrinter(printer(), parent, preview))
        return false;
    // The orientation chosen in the system dialog becomes the stored one.
    settings.orientation = printer().pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                                          : Orientation::Portrait;
    return true;
}

PrintJobResult Printing::printNow(const std::u16string& text)
{
    busy_ = true;
    // The cancel flag is cleared before each job, so an earlier cancel or window close does not
    // stop this one.
    cancelRequested_ = false;
    auto* button = new QPushButton(qs(u"取消打印"), &w_);
    button->setObjectName(QStringLiteral("cancelPrint"));
    connect(button, &QPushButton::clicked, this, [this] { cancel(); });
    w_.statusBar()->addPermanentWidget(button);
    cancelButton_ = button;

    WindowHost host(*this);
    printer().setDocName(printJobName(w_.state.currentFile, w_.windowTitle()));
    const PrintJobResult r = runPrintJob(printer(), settings, pageSetup, text, host);

    // The cancel button is removed once the job returns, whatever its result.
    delete cancelButton_.data();
    busy_ = false;
    const std::u16string message = printJobMessage(r);
    if (!message.empty())
        w_.services().messageBox->show(message, MessageIcon::Information, MessageButtons::Ok, u"提示");
    return r;
}

void Printing::preview(const std::u16string& text, const PageSetup& setup, const PrinterSettings& s)
{
    // Paints with the setup and settings passed in, which can differ from the stored ones.
    // QuietHost leaves the status text and cursor alone and never cancels.
    dialogs().showPreview(printer(), &w_, [&](QPrinter& target) {
        QuietHost host(toU16(w_.windowTitle()), today(w_));
        const PrintJobResult r = paintPrintJob(target, s, setup, text, host);
        const std::u16string message = printJobMessage(r);
        if (!message.empty())
            w_.services().messageBox->show(message, MessageIcon::Information, MessageButtons::Ok, u"提示");
    });
}

Printing& printing(Workbench& w)
{
    // One Printing object per workbench: the first call creates it with the window as its QObject
    // parent and registers it as a feature.
    if (auto* p = w.feature<Printing>())
        return *p;
    auto* p = new Printing(w);
    w.setFeature(p);
    return *p;
}

namespace {

const CommandInstaller install([](Workbench& w) {
    CommandTable& t = w.commands();
    t.set(entry::PrintSetup, [&w] { showPageSetupDialog(w); });
    t.set(entry::Print, [&w] { printing(w).print(); });
});

}  // namespace

}  // namespace moravel::app
