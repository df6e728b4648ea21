// The page-setup dialog and the Print command, offscreen, with the print
// and preview dialogs scripted.
#include <QCheckBox>
#include <QFileInfo>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "printing/page_setup_dialog.h"
#include "printing/printing.h"
#include "menus/status_panels.h"
#include "menus/toolbar_table.h"
#include "testing/scripted_services.h"
#include "menus/entries/file.h"

namespace moravel::app {
namespace {

using testing::ScriptedServices;
using testing::utf8;

// Print dialogs answered from a script; the chosen printer writes a PDF.
class ScriptedPrintDialogs : public PrintDialogService {
public:
    // When false, choosePrinter leaves the printer untouched and returns false, so the Print
    // command must not produce a PDF.
    bool accept = true;
    bool previewFromDialog = false;  // click the dialog's preview button first
    QString pdfPath;
    // Applied after setUpPdfOutput, so it overrides whatever orientation the printer had; left
    // empty, the printer keeps its current orientation.
    std::optional<QPageLayout::Orientation> orientation;  // chosen in the dialog
    int chooseCalls = 0;
    int previews = 0;
    int previewPages = 0;
    std::vector<QString> statusDuringPreview;

    // The preview callback runs before the printer is set up, so a preview from the dialog paints
    // before acceptance is decided; only an accepted choice redirects output to pdfPath.
    bool choosePrinter(QPrinter& printer, QWidget*, const std::function<void()>& preview) override
    {
        ++chooseCalls;
        // Runs only when the script asks for it and the caller passed a non-empty callback.
        if (previewFromDialog && preview)
            preview();
        if (accept) {
            setUpPdfOutput(printer, pdfPath);
            if (orientation)
                printer.setPageOrientation(*orientation);
        }
        return accept;
    }
    // Ignores the printer it is given and paints on a fresh one, so preview pages are counted
    // apart from the job's own PDF.
    void showPreview(QPrinter&, QWidget*, const std::function<void(QPrinter&)>& paint) override
    {
        ++previews;
        // The preview paints on a printer of its own.
        QPrinter p(QPrinter::HighResolution);
        // The temporary directory and its PDF vanish when this function returns, so the page count
        // has to be read before that.
        QTemporaryDir dir;
        setUpPdfOutput(p, dir.filePath(QStringLiteral("preview.pdf")));
        paint(p);
        previewPages = pdfPageCount(dir.filePath(QStringLiteral("preview.pdf")));
    }
    // The first page's "width x height" in points, from pdfinfo.
    static QSizeF pdfPageSize(const QString& pdf)
    {
        // Each pdf helper runs pdfinfo and waits up to 60 seconds; if the tool is missing or
        // fails, no matching line appears and the fallback return value is used.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(60000);
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Page size:"))) {
                // "Page size:" is 10 characters; a line such as "Page size: 612 x 792 pts"
                // simplifies and splits to 612, x, 792, pts, which gives width 612 and height 792.
                const QStringList parts = line.mid(10).simplified().split(QLatin1Char(' '));
                if (parts.size() >= 3)
                    return {parts[0].toDouble(), parts[2].toDouble()};
            }
        // An empty size makes both the width-greater and width-less checks fail, so a missing
        // pdfinfo shows up as a test failure.
        return {};
    }
    // The document's title, which QPrinter takes from the job's name.
    static QString pdfTitle(const QString& pdf)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(60000);
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Title:")))
                return line.mid(6).trimmed();
        return {};
    }
    static int pdfPageCount(const QString& pdf)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(60000);
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        // -1 makes the page-count expectations fail rather than pass by accident.
        return -1;
    }
};

// Members initialise in declaration order: the scripted services must exist before the window is
// built from them, and dir before pdfPath is taken from it.
class Printing_ : public ::testing::Test {
protected:
    ScriptedServices scripted;
    QTemporaryDir dir;
    std::unique_ptr<Workbench> window = makeMainWindow(scripted.services());
    std::shared_ptr<ScriptedPrintDialogs> dialogs = std::make_shared<ScriptedPrintDialogs>();

    void SetUp() override
    {
        // Start-up runs before the scripted dialogs are installed, so every later print goes
        // through them and writes into the temporary directory.
        window->startUp(QString());
        dialogs->pdfPath = dir.filePath(QStringLiteral("out.pdf"));
        printing(*window).setDialogs(dialogs);
    }

    Printing& print() { return printing(*window); }
    // Returns nullptr when the entry opened no PageSetupDialog, which each test checks with
    // ASSERT_NE.
    PageSetupDialog* open()
    {
        window->clickEntry(entry::PrintSetup);
        return window->findChild<PageSetupDialog*>();
    }
    // Box indices 0 to 3 are top, bottom, left and right, the same order m takes its arguments.
    std::vector<QString> margins(PageSetupDialog* d)
    {
        std::vector<QString> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(d->marginBox(i)->text());
        return out;
    }
    using M = std::vector<QString>;
    static M m(const char* t, const char* b, const char* l, const char* r)
    {
        return {QString::fromLatin1(t), QString::fromLatin1(b), QString::fromLatin1(l), QString::fromLatin1(r)};
    }
};

TEST_F(Printing_, PageSetupOpensSwapsAndStores)
{
    PageSetupDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("  页面设置"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_GT(d->fontBox()->count(), 0) << "the system's fonts";
    EXPECT_EQ(d->fontBox()->currentText(), QStringLiteral("宋体"));
    // 宋体 is not on this system: it prints in the Song face the project's
    // set-up installs, and the dialog says so, following the font box.
    EXPECT_EQ(d->fontUsedLabel()->text(), QStringLiteral("打印字体：Noto Serif CJK SC"));
    d->fontBox()->setEditText(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(d->fontUsedLabel()->text(), QStringLiteral("打印字体：DejaVu Serif"));
    d->fontBox()->setEditText(QStringLiteral("宋体"));
    EXPECT_EQ(d->sizeBox()->currentText(), QStringLiteral("11"));
    // The size list holds 13 entries; 10.5, typed later, is accepted as edit text.
    EXPECT_EQ(d->sizeBox()->count(), 13);
    EXPECT_EQ(d->styleBox()->currentText(), QStringLiteral("正常"));
    EXPECT_TRUE(d->portraitOption()->isChecked());
    EXPECT_EQ(margins(d), m("1440", "1440", "720", "720"));
    EXPECT_FALSE(d->firstPageBox()->isChecked());
    EXPECT_EQ(d->headerBox()->text(), QStringLiteral("%f"));
    EXPECT_EQ(d->footerBox()->text(), QStringLiteral("%d,%p"));
    EXPECT_EQ(d->preview()->orientation(), Orientation::Portrait);

    // The user's change of orientation swaps the margins; back restores.
    d->landscapeOption()->click();
    // Landscape swaps the pairs: top and bottom take the old left and right (720), and left and
    // right take the old top and bottom (1440).
    EXPECT_EQ(margins(d), m("720", "720", "1440", "1440"));
    EXPECT_EQ(d->preview()->orientation(), Orientation::Landscape);
    d->portraitOption()->click();
    EXPECT_EQ(margins(d), m("1440", "1440", "720", "720"));
    // An emptied box counts as 0 in the swap.
    d->marginBox(0)->clear();
    d->landscapeOption()->click();
    // Old values: empty (taken as 0), 1440, 720, 720; after the swap, top and bottom are 720 and
    // 720, left is 0 and right is 1440.
    EXPECT_EQ(margins(d), m("720", "720", "0", "1440"));

    d->marginBox(2)->setText(QStringLiteral("1000"));
    d->sizeBox()->setEditText(QStringLiteral("10.5"));
    d->styleBox()->setEditText(QStringLiteral("粗斜体"));
    d->headerBox()->setText(QStringLiteral("标题"));
    d->firstPageBox()->setChecked(true);
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
    // Flushes deferred deletion so the closed dialog is really gone before findChild is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const Printing& p = print();
    EXPECT_EQ(p.settings.font.size, 10.5);
    EXPECT_TRUE(p.settings.font.bold && p.settings.font.italic);
    EXPECT_EQ(p.settings.orientation, Orientation::Landscape);
    // Stored values are the swapped margins, with the edited left box giving 1000.
    EXPECT_EQ(p.pageSetup.marginTop, 720);
    EXPECT_EQ(p.pageSetup.marginLeft, 1000);
    EXPECT_EQ(p.pageSetup.marginRight, 1440);
    EXPECT_EQ(p.pageSetup.headerText, u"标题");
    EXPECT_EQ(p.pageSetup.headerOnFirstPage, 1);
    EXPECT_EQ(window->findChild<PageSetupDialog*>(), nullptr) << "closed and gone";

    // Opened again: landscape, the stored margins, but "%f" as the header.
    d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->landscapeOption()->isChecked());
    EXPECT_EQ(margins(d), m("720", "720", "1000", "1440"));
    EXPECT_EQ(d->headerBox()->text(), QStringLiteral("%f"));
    EXPECT_TRUE(d->firstPageBox()->isChecked());
    EXPECT_EQ(d->sizeBox()->currentText(), QStringLiteral("10.5"));
    EXPECT_EQ(d->styleBox()->currentText(), QStringLiteral("粗斜体"));
    d->okButton()->click();
    // OK stores whatever the header box holds, so the reset "%f" replaces 标题.
    EXPECT_EQ(p.pageSetup.headerText, u"%f");
}

TEST_F(Printing_, MarginBoxesTakeDigitsAndBackspaceOnly)
{
    PageSetupDialog* d = open();
    ASSERT_NE(d, nullptr);
    QLineEdit* top = d->marginBox(0);
    top->setFocus();
    top->setCursorPosition(top->text().size());
    // Only the digit 5 gets through the filter, so 1440 becomes 14405.
    QTest::keyClicks(top, QStringLiteral("a-5.x"));
    EXPECT_EQ(top->text(), QStringLiteral("14405"));
    // Two backspaces take 14405 down to 144.
    QTest::keyClick(top, Qt::Key_Backspace);
    QTest::keyClick(top, Qt::Key_Backspace);
    EXPECT_EQ(top->text(), QStringLiteral("144"));
    QTest::keyClicks(d->headerBox(), QStringLiteral("-x"));
    EXPECT_EQ(d->headerBox()->text(), QStringLiteral("%f-x")) << "header takes any key";
}

TEST_F(Printing_, OkStopsAtTheFirstBoxThatCannotBeStoredAndCancelStoresNothing)
{
    PageSetupDialog* d = open();
    ASSERT_NE(d, nullptr);
    // Landscape swaps the margins, then the bottom box is emptied, which ok() cannot store.
    d->landscapeOption()->click();
    d->marginBox(1)->clear();  // bottom: empty
    d->footerBox()->setText(QStringLiteral("%p"));
    EXPECT_FALSE(d->ok());
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
    const Printing& p = print();
    // Storing goes box by box: orientation and the swapped top (720) are kept, while the bottom
    // stays 0 and the footer stays empty.
    EXPECT_EQ(p.settings.orientation, Orientation::Landscape) << "steps before the failing box are stored";
    EXPECT_EQ(p.pageSetup.marginTop, 720);
    EXPECT_EQ(p.pageSetup.marginBottom, 0) << "the failing box and the rest are not";
    EXPECT_EQ(p.pageSetup.footerText, u"");

    d->cancelButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<PageSetupDialog*>(), nullptr);
    d = open();
    ASSERT_NE(d, nullptr);
    // A change made and then cancelled leaves the stored landscape setting in place.
    d->portraitOption()->click();
    d->cancelButton()->click();
    EXPECT_EQ(p.settings.orientation, Orientation::Landscape) << "cancel stores nothing";
}

TEST_F(Printing_, PrintCommandDefaultsSelectionPreviewAndProgress)
{
    EditArea& area = *window->editArea();
    // Nothing to print: nothing happens, no message.
    window->clickEntry(entry::Print);
    EXPECT_EQ(dialogs->chooseCalls, 0);
    EXPECT_TRUE(scripted.messageBox->calls.empty());

    std::u16string text;
    // 120 lines, enough for several pages; the selection below covers the first four units, "第1行
    // ".
    for (int i = 1; i <= 120; ++i)
        text += u"第" + toU16(QString::number(i)) + u"行 甲乙丙丁\r\n";
    area.setText(text);
    area.setSelStart(0);
    area.setSelLength(4);  // "第1行 "
    dialogs->previewFromDialog = true;
    window->clickEntry(entry::Print);

    // The first Print with unconfirmed settings shows the default-format message once and then
    // applies the defaults checked below.
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(scripted.messageBox->calls[0].text, kDefaultFormatMessage);
    EXPECT_EQ(scripted.messageBox->calls[0].title, u"提示");
    EXPECT_EQ(scripted.messageBox->calls[0].buttons, MessageButtons::OkCancel);
    const Printing& p = print();
    EXPECT_EQ(p.settings.font.name, u"宋体");
    EXPECT_EQ(p.pageSetup.headerText, u"Moravel");
    EXPECT_EQ(p.pageSetup.marginTop, 1440);
    EXPECT_EQ(dialogs->previews, 1);
    // The preview from the printer dialog paints only the selection, which fits on one page.
    EXPECT_EQ(dialogs->previewPages, 1) << "the selection only";
    EXPECT_TRUE(QFileInfo::exists(dialogs->pdfPath));
    // Once the job ends, the progress text is cleared, busy() is false and the cancel button is
    // gone.
    EXPECT_EQ(window->panelText(Panel::Message), QString()) << "progress cleared at the end";
    EXPECT_FALSE(p.busy());
    EXPECT_EQ(p.cancelButton(), nullptr);

    // Confirmed settings: no message; the whole text prints on several pages
    // and the dialog's cancel leaves the file alone.
    area.setSelLength(0);
    QFile::remove(dialogs->pdfPath);
    dialogs->previewFromDialog = false;
    // The print tool button appears only in a wide window; layoutToolbar recomputes which buttons
    // are visible.
    window->resize(2000, 800);  // the print button shows in a wide window
    window->layoutToolbar();
    ASSERT_TRUE(window->toolAction(Tool::Print)->isVisible());
    window->clickToolButton(Tool::Print);  // the toolbar's print button runs the same command
    // The message count stays 1: confirmed settings are not asked about again.
    EXPECT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(dialogs->chooseCalls, 2);
    // With no selection, the whole 120-line text goes to the PDF; on failure, the last message box
    // text is printed.
    EXPECT_GT(ScriptedPrintDialogs::pdfPageCount(dialogs->pdfPath), 2)
        << (scripted.messageBox->calls.empty() ? std::string() : utf8(scripted.messageBox->calls.back().text));
    // The job is named after the window for a new text, after its file
    // once it has one.
    EXPECT_EQ(ScriptedPrintDialogs::pdfTitle(dialogs->pdfPath), window->windowTitle());
    // Only the file name, without its folder, becomes the job's title.
    window->state.currentFile = dir.filePath(QStringLiteral("春晓.txt"));
    window->clickEntry(entry::Print);
    EXPECT_EQ(ScriptedPrintDialogs::pdfTitle(dialogs->pdfPath), QStringLiteral("春晓.txt"));
    dialogs->accept = false;
    QFile::remove(dialogs->pdfPath);
    // The dialog declines, so no PDF is written to the path removed just before.
    window->clickEntry(entry::Print);
    EXPECT_FALSE(QFileInfo::exists(dialogs->pdfPath));
}

// The printer dialog of page setup chooses landscape: the next job prints
// landscape pages, though the page setup's own option was never changed.
TEST_F(Printing_, ThePrinterDialogsOrientationReachesThePrinter)
{
    window->editArea()->setText(u"甲乙丙丁\r\n戊己庚辛");
    PageSetupDialog* d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("portrait"))->isChecked());
    dialogs->orientation = QPageLayout::Landscape;
    // The page-setup dialog's printer button calls the scripted choosePrinter, which sets
    // landscape on the shared printer.
    d->printerButton()->click();
    ASSERT_EQ(dialogs->chooseCalls, 1);
    d->close();

    dialogs->orientation.reset();  // the Print command's dialog keeps the printer as it is
    window->clickEntry(entry::Print);
    ASSERT_EQ(dialogs->chooseCalls, 2);
    const QSizeF page = ScriptedPrintDialogs::pdfPageSize(dialogs->pdfPath);
    // The landscape chosen in page setup survived to the later job even though the page-setup
    // radio stayed on portrait.
    EXPECT_GT(page.width(), page.height()) << "landscape";

    // And back: portrait chosen in the Print command's own dialog.
    dialogs->orientation = QPageLayout::Portrait;
    window->clickEntry(entry::Print);
    const QSizeF portrait = ScriptedPrintDialogs::pdfPageSize(dialogs->pdfPath);
    EXPECT_LT(portrait.width(), portrait.height()) << "portrait";
}

TEST_F(Printing_, JobShowsProgressAndCancelsBetweenPages)
{
    std::u16string text;
    // 400 short lines, enough for more than two pages.
    for (int i = 0; i < 400; ++i)
        text += u"甲乙丙丁戊己庚辛\r\n";
    Printing& p = print();
    // Default format and PDF output are set directly, so printNow runs without the message or the
    // printer dialog.
    applyDefaultFormat(p.pageSetup, p.settings.font);
    setUpPdfOutput(p.printer(), dialogs->pdfPath);
    std::vector<QString> seen;
    // A click on the status bar's cancel button while page 2 prints.
    QTimer poll;
    // A zero-interval timer fires only while events are processed, so it runs inside printNow's
    // own event handling; it records each new status text and clicks cancel once page 2 is
    // announced.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QString s = window->panelText(Panel::Message);
        if (seen.empty() || seen.back() != s)
            seen.push_back(s);
        if (s == QStringLiteral("正在打印第2页") && p.cancelButton())
            p.cancelButton()->click();
    });
    poll.start(0);
    const PrintJobResult r = p.printNow(text);
    poll.stop();
    EXPECT_EQ(r.status, PrintJobResult::Status::Cancelled);
    // The result reports page 2 as the one at which cancelling took effect.
    EXPECT_EQ(r.page, 2);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), QStringLiteral("正在打印第1页"));
    EXPECT_FALSE(QFileInfo::exists(dialogs->pdfPath)) << "a cancelled job leaves no file";
    EXPECT_TRUE(scripted.messageBox->calls.empty()) << "cancelling is not an error";

    // Margins leaving nothing to print on: refused with a message.
    p.pageSetup.marginLeft = 99999;
    const PrintJobResult refused = p.printNow(text);
    EXPECT_EQ(refused.status, PrintJobResult::Status::NoPrintableArea);
    // Exactly one message: the cancelled job before it showed none.
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(scripted.messageBox->calls[0].text, kNoPrintableAreaMessage);
}

}  // namespace
}  // namespace moravel::app
