// The editor against oversized results, allocation failures and files it
// may not read or write: a message each time, the text and the file on
// disk unchanged, the editor still running.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "platform/qt_text.h"
#include "testing/scripted_services.h"
#include "text/native_path.h"
#include "text/size_limit.h"
#include "menus/entries/file.h"
#include "menus/command_table.h"
#include "dialogs/auto_table_dialog.h"
#include "dialogs/char_art_dialog.h"
#include "dialogs/column_reorder_dialog.h"
#include "dialogs/find_dialog.h"
#include "window/make_main_window.h"
#include "printing/page_setup_dialog.h"
#include "printing/printing.h"
#include "dialogs/symbol_dialog.h"
#include "dialogs/text_to_table_dialog.h"
#include "dialogs/tidy_panel.h"
#include "menus/toolbar_table.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"
#include "menus/entries/table.h"
#include "menus/entries/tidy.h"

namespace moravel::app {
namespace {

using testing::readFile;
using testing::ScriptedServices;
using testing::utf8;
using testing::writeFile;

// A print dialog whose preview runs out of memory.
class OutOfMemoryPreview : public PrintDialogService {
public:
    // Runs the preview at once, the way a dialog's preview button would, then reports the dialog
    // as cancelled.
    bool choosePrinter(QPrinter&, QWidget*, const std::function<void()>& preview) override
    {
        preview();
        return false;
    }
    // Any preview request fails with an allocation error, so page setup meets out-of-memory
    // partway through.
    void showPreview(QPrinter&, QWidget*, const std::function<void(QPrinter&)>&) override { throw std::bad_alloc(); }
};

class Limits : public ::testing::Test {
protected:
    ScriptedServices scripted;
    QTemporaryDir dir;
    // Members are built in declaration order, so scripted exists before makeMainWindow takes its
    // services.
    std::unique_ptr<Workbench> window = makeMainWindow(scripted.services());

    EditArea& area() { return *window->editArea(); }
    std::string lastMessage()
    {
        // Returns an empty string when no message was shown, so comparisons fail cleanly.
        return scripted.messageBox->calls.empty() ? std::string() : utf8(scripted.messageBox->calls.back().text);
    }
};

// A spreadsheet copy of 42 KB whose table would be 280 M characters: the
// editor starts at once with the copy as it is.
TEST_F(Limits, StartUpWithAnOversizedClipboardTableTakesThePlainText)
{
    // A first row of 20000 tabs and 7000 one-character rows after it keep the clipboard text small
    // while its table form is huge.
    std::u16string clip(20000, u'\t');
    clip += u"\r\n";
    for (int i = 0; i < 7000; ++i)
        clip += u"x\r\n";
    scripted.clipboard->content = clip;
    // An empty path makes startUp take the clipboard; the text must equal the copy exactly and be
    // marked unsaved.
    ASSERT_TRUE(window->startUp(QString()));
    EXPECT_TRUE(area().Text() == clip);
    EXPECT_TRUE(window->state.dirty);
    // The clipboard itself is left as it was.
    EXPECT_FALSE(scripted.clipboard->content.empty());
}

// Whatever a menu command throws of the two, the click reports it and the
// text stays; the next command runs as usual.
TEST_F(Limits, MenuCommandThatRunsOutOfRoomIsReported)
{
    window->startUp(QString());
    area().setText(u"原文");
    // Pairs each exception the click handler must catch with the message it must show.
    const struct {
        std::function<void()> fault;
        std::u16string_view message;
    } cases[] = {
        {[] { throw TextTooLarge(); }, kTextTooLargeMessage},
        {[] { throw std::bad_alloc(); }, kOutOfMemoryMessage},
    };
    for (const auto& c : cases) {
        // The Open entry's command is replaced so that a click runs the fault in place of opening
        // a file.
        window->commands().set(entry::Open, [&] {
            area().SelText();  // reads, as a command does, then fails before writing
            c.fault();
        });
        window->clickEntry(entry::Open);
        ASSERT_FALSE(scripted.messageBox->calls.empty());
        EXPECT_TRUE(scripted.messageBox->calls.back().text == c.message);
        EXPECT_EQ(utf8(area().Text()), "原文");
    }
    // A normal command after the two faults shows that the click handler still works.
    window->commands().set(entry::Open, [&] { area().setText(u"后来"); });
    window->clickEntry(entry::Open);
    EXPECT_EQ(utf8(area().Text()), "后来");
}

// Every action a dialog, the tidy panel or a button runs on the text asked
// for a result over the size bound (lowered here, so that small texts reach
// it), or running out of memory: the message, the text as it was, the
// editor still running.
TEST_F(Limits, DialogActionsWithAnOversizedResultAreRefusedWithTheSizeMessage)
{
    window->startUp(QString());
    // The typed null pointer only selects D; the lambda returns the first visible child of that
    // type, or null if none is shown.
    const auto visible = [this]<class D>(D*) -> D* {
        for (D* d : window->findChildren<D*>())
            if (d->isVisible())
                return d;
        return nullptr;
    };
    // Sets the text and selects all of it, for commands that act on the selection.
    const auto selectAll = [this](std::u16string_view text) {
        area().setText(text);
        area().setSelStart(0);
        area().setSelLength(area().TextLength());
    };
    std::u16string rows;
    // Twenty rows of three tab-separated cells, enough to pass a bound of 300 once turned into a
    // table.
    for (int i = 0; i < 20; ++i)
        rows += u"ab\tcd\tef\r\n";
    const std::u16string table = u"┏━┯━┓\r\n┃a │b ┃\r\n┗━┷━┛\r\n";
    // With 50 a's before the match z, each $` inserts those 50 characters, so 60 of them make 3000
    // units, well past the bound of 1000.
    std::u16string manyDollarBackquotes;
    for (int i = 0; i < 60; ++i)
        manyDollarBackquotes += u"$`";

    const struct {
        const char* what;
        std::size_t bound;
        std::function<void()> prepare;  // before the bound is lowered
        std::function<void()> act;
        // The size message is the default; only the print preview case expects the out-of-memory
        // message.
        std::u16string_view message = kTextTooLargeMessage;
    } cases[] = {
        {"text to table, delimiter tab", 300, [&] { selectAll(rows); window->clickEntry(entry::TextToTable); },
         [&] {
             TextToTableDialog* d = visible((TextToTableDialog*)nullptr);
             d->tabs()->setCurrentIndex(TextToTableDialog::DelimiterTab);
             d->cmdbg(0)->click();
         }},
        {"text to table, fixed width tab", 300, [&] { selectAll(rows); window->clickEntry(entry::TextToTable); },
         [&] {
             TextToTableDialog* d = visible((TextToTableDialog*)nullptr);
             d->vscroll1(1)->setValue(3);
             d->cmdgd(0)->click();
             d->cmdbg(0)->click();
         }},
        {"column reorder", 20,
         [&] {
             area().setText(table);
             area().setSelStart(8);
             window->clickEntry(entry::TableSwapColumns);
         },
         [&] { visible((ColumnReorderDialog*)nullptr)->okButton()->click(); }},
        {"find, replace all", 100,
         [&] {
             // Replacing each of the 50 a's with ten makes 500 characters against a bound of 100.
             area().setText(std::u16string(50, u'a'));
             window->clickEntry(entry::Find);
         },
         [&] {
             FindDialog* d = visible((FindDialog*)nullptr);
             d->combo(0)->setEditText(QStringLiteral("a"));
             d->combo(1)->setEditText(QStringLiteral("aaaaaaaaaa"));
             d->button(2)->click();
         }},
        {"find, replace", 100,
         [&] {
             area().setText(u"xyz");
             window->clickEntry(entry::Find);
         },
         [&] {
             FindDialog* d = visible((FindDialog*)nullptr);
             d->combo(0)->setEditText(QStringLiteral("y"));
             // One y replaced by 200 w's gives 202 characters, past 100.
             d->combo(1)->setEditText(QString(200, QLatin1Char('w')));
             d->button(0)->click();
             d->button(1)->click();
         }},
        {"find, regular-expression replace with many $`", 1000,
         [&] {
             area().setText(std::u16string(50, u'a') + u"z");
             window->clickEntry(entry::Find);
         },
         [&] {
             FindDialog* d = visible((FindDialog*)nullptr);
             d->check(3)->click();
             d->combo(0)->setEditText(QStringLiteral("z"));
             d->combo(1)->setEditText(toQString(manyDollarBackquotes));
             d->button(1)->click();
         }},
        {"character art", 300, [&] { area().setText(u"art"); window->clickEntry(entry::PictureToText); },
         [&] { visible((CharArtDialog*)nullptr)->button(CharArtDialog::Generate)->click(); }},
        {"symbols", 500, [&] { area().setText(u"sym"); window->clickEntry(entry::InsertSymbol); },
         [&] {
             SymbolDialog* d = visible((SymbolDialog*)nullptr);
             // Asking for 999 copies of a symbol goes past the bound of 500.
             d->countBox()->setText(QStringLiteral("999"));
             d->clickCell(0);
         }},
        {"auto table", 10, [&] { area().setText(u"abc"); window->clickEntry(entry::AutoTable); },
         [&] { visible((AutoTableDialog*)nullptr)->button(0)->click(); }},
        {"tidy panel, apply", 60,
         [&] {
             area().setText(u"一\r\n二\r\n三\r\n四\r\n五\r\n六\r\n七\r\n八\r\n九\r\n十\r\n"
                            u"一\r\n二\r\n三\r\n四\r\n五\r\n六\r\n七\r\n八\r\n九\r\n十");
             window->clickEntry(entry::CombinedReflow);
             auto* p = window->findChild<TidyPanel*>(QStringLiteral("Frame2"));
             // The last four characters of the menu caption are dropped so the name matches the
             // panel's list item exactly.
             const QString name = window->entryCaption(entry::TidyAddBlankLines).chopped(4);
             const auto found = p->list()->findItems(name, Qt::MatchExactly);
             ASSERT_EQ(found.size(), 1) << name.toStdString();
             found[0]->setCheckState(Qt::Checked);
         },
         [&] { window->findChild<TidyPanel*>(QStringLiteral("Frame2"))->click(TidyPanel::Apply); }},
        {"toolbar button 28 with the table lock on", 10,
         [&] {
             area().setText(u"half width text");
             window->clickEntry(entry::TableLineLock);
             ASSERT_TRUE(window->state.tableLineLock);
         },
         [&] { window->clickToolButton(Tool::ToFullWidth); }},
        {"page setup, the printer dialog's preview", 10,
         [&] {
             area().setText(u"print me");
             // Swaps in the print dialog whose preview throws, so the page setup's printer button
             // reaches it.
             printing(*window).setDialogs(std::make_shared<OutOfMemoryPreview>());
             window->clickEntry(entry::PrintSetup);
         },
         [&] { visible((PageSetupDialog*)nullptr)->printerButton()->click(); }, kOutOfMemoryMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // The text is taken after prepare, so only the effect of act is judged.
        const std::u16string before = area().Text();
        scripted.messageBox->calls.clear();
        {
            // The lowered bound lasts only for act; the block ends before the assertions and the
            // cleanup.
            const ScopedTextSizeBound bound(c.bound);
            c.act();
        }
        ASSERT_FALSE(scripted.messageBox->calls.empty());
        EXPECT_TRUE(scripted.messageBox->calls.back().text == c.message) << lastMessage();
        EXPECT_TRUE(area().Text() == before) << utf8(area().Text());
        // Closing every dialog ensures the next case's visible() finds the dialog it opens, not
        // one left over.
        for (QDialog* d : window->findChildren<QDialog*>())
            d->close();
        // The table lock is turned back off so it does not change the cases that follow.
        if (window->state.tableLineLock)
            window->clickEntry(entry::TableLineLock);
    }
}

// Root may write any file, so the refusal rests on the mode bits: the test
// means the same for every user.
TEST_F(Limits, SavingOverAReadOnlyFileIsRefusedWithAMessage)
{
    const QString file = writeFile(dir, QStringLiteral("ro.txt"), "old");
    window->startUp(QString());
    ASSERT_TRUE(window->openAsCurrentFile(file));
    area().setSelStart(area().TextLength());
    area().setSelText(u" new");
    // The mode is changed after the file is opened, so only Save meets the read-only file.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    window->clickEntry(entry::Save);
    EXPECT_NE(lastMessage().find("只读"), std::string::npos) << lastMessage();
    EXPECT_EQ(readFile(file), QByteArray("old"));
    EXPECT_TRUE(window->state.dirty);
    EXPECT_EQ(window->state.currentFile, file);
}

TEST_F(Limits, OpenErrorsGiveTheSystemsReason)
{
    window->startUp(QString());
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
    // Two links pointing at each other make any open of a fail with ELOOP.
    ASSERT_EQ(::symlink("b", QFile::encodeName(a).constData()), 0);
    ASSERT_EQ(::symlink("a", QFile::encodeName(b).constData()), 0);
    area().setText(u"keep");
    EXPECT_FALSE(window->openTextFile(a));
    // The message must carry the system's text for ELOOP, not the generic not-found wording.
    EXPECT_NE(lastMessage().find(std::strerror(ELOOP)), std::string::npos) << lastMessage();
    EXPECT_EQ(lastMessage().find("找不到"), std::string::npos) << lastMessage();
    EXPECT_EQ(utf8(area().Text()), "keep");
}

// A file name in GBK bytes, as the command line passes it, opens and saves
// under that same name.
TEST_F(Limits, FileNameThatIsNotUtf8OpensAndSaves)
{
    const std::string name = QFile::encodeName(dir.path()).toStdString() + "/\xD6\xD0\xCE\xC4.txt";
    {
        // The file is made with POSIX calls on the raw byte name, so no conversion through QString
        // takes part.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "abc", 3), 3);
        ::close(fd);
    }
    // pathFromNative turns the raw name into the form startUp takes; the test then checks that
    // saving maps it back to the same bytes.
    ASSERT_TRUE(window->startUp(toQString(pathFromNative(name))));
    EXPECT_EQ(utf8(area().Text()), "abc");
    area().setSelStart(3);
    area().setSelText(u"d");
    window->clickEntry(entry::Save);
    // No message at all means both the open and the save succeeded.
    EXPECT_TRUE(scripted.messageBox->calls.empty()) << lastMessage();
    // The zeroed buffer of 8 keeps a terminator after the four bytes read, so EXPECT_STREQ can
    // compare it.
    char buf[8] = {};
    const int fd = ::open(name.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::read(fd, buf, sizeof buf), 4);
    ::close(fd);
    EXPECT_STREQ(buf, "abcd");
}

}  // namespace
}  // namespace moravel::app
