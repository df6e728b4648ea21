/*
 * Tests the File menu commands by driving the main window the way a user would. Each test first
 * queues answers for the scripted file dialog and message box, then clicks a menu entry or toolbar
 * button. It then checks the edit area text, the window state (current file, dirty mark, folder
 * list), the bytes on disk and the calls the dialogs recorded. FileCommands wraps those steps in
 * small helpers. BatchTidy extends it with four sample files and opens the first of them before
 * each test. A few plain TESTs call the folder-list and file-filter helpers directly, with no
 * window.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "platform/file_services.h"
#include "commands/folder_list.h"
#include "window/make_main_window.h"
#include "reflow/linedlcp.h"
#include "menus/status_panels.h"
#include "app_fixture.h"
#include "testing/scripted_services.h"
#include "text/html_page.h"
#include "menus/entries/file.h"
#include "menus/toolbar_table.h"
#include "menus/command_table.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::readFile;
using testing::ScriptedServices;
using testing::utf8;
using testing::writeFile;

class FileCommands : public AppTest {
protected:
    // Each queued entry answers one file dialog in order: a path chooses that file, and the
    // std::nullopt pushed by cancelDialog cancels the dialog.
    void answerDialog(const QString& path) { scripted.fileDialog->answers.push_back(path); }
    void cancelDialog() { scripted.fileDialog->answers.push_back(std::nullopt); }
    // Puts the caret after the last character and replaces the empty selection there, so the text
    // is appended as an edit; the tests rely on this to make the document dirty.
    void type(std::u16string_view s)
    {
        area().setSelStart(area().TextLength());
        area().setSelText(s);
    }
    // Checks the menu entry's own action; the toolbar buttons are checked separately through
    // toolAction.
    bool visible(EntryId e) { return window->entryAction(e)->isVisible(); }
    bool enabled(EntryId e) { return window->entryAction(e)->isEnabled(); }
    QString path(const QString& name) { return dir.filePath(name); }
    // Returns an empty string when no message box has been shown, so a find() on the result simply
    // fails instead of reading from an empty call list.
    std::string lastMessage()
    {
        return scripted.messageBox->calls.empty() ? std::string() : utf8(scripted.messageBox->calls.back().text);
    }
    // The answer must be queued before the click, because the Open dialog reads it during the
    // click; if the text is unsaved, the prompt comes first and needs its own queued answer.
    void openFile(const QString& p)
    {
        answerDialog(p);
        click(entry::Open);
    }
    // The button's tooltip is empty, on the action and on the button shown.
    void expectNoTooltip(Tool t)
    {
        // Both places are checked because a QToolButton attached to the action can carry a tooltip
        // of its own.
        QAction* a = window->toolAction(t);
        EXPECT_EQ(a->toolTip(), QString());
        for (QObject* o : a->associatedObjects()) {
            if (auto* b = qobject_cast<QToolButton*>(o)) {
                EXPECT_EQ(b->toolTip(), QString());
            }
        }
    }
};

// Streaming e.index makes a failure name the entry that has no command.
TEST_F(FileCommands, EveryEntryButPrintingHasACommand)
{
    using namespace entry;
    for (EntryId e : {New, Open, Save, SaveAs, SaveAsWebPage, SendToTextEditor, PreviousFile, NextFile, BatchTidy,
                      WordCount, Exit})
        EXPECT_TRUE(window->commands().has(e)) << e.index;
}

// Walks the three answers to the unsaved-changes prompt: Cancel, then Yes with the Save As dialog
// cancelled, then No.
TEST_F(FileCommands, NewAsksAboutChangesAndKeepsTheTextUnlessTheAnswerAllowsIt)
{
    type(u"草稿");
    // Cancel: nothing changes.
    scripted.messageBox->answers = {MessageResult::Cancel};
    click(entry::New);
    EXPECT_EQ(text(), "草稿");
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    // The whole prompt text is compared, including its padding spaces and CR LF breaks.
    EXPECT_EQ(lastMessage(), "文件 无标题 的文字已经改变。      \r\n\r\n想保存文件吗？");
    EXPECT_EQ(scripted.messageBox->calls[0].icon, MessageIcon::Warning);

    // Yes, but the Save As dialog is cancelled: the text stays.
    scripted.messageBox->answers = {MessageResult::Yes};
    // Yes on untitled text leads to Save As; cancelling that dialog aborts New as a whole, so the
    // text and the dirty mark stay.
    cancelDialog();
    click(entry::New);
    EXPECT_EQ(text(), "草稿");
    EXPECT_TRUE(window->state.dirty);

    // No: an empty untitled GBK text.
    scripted.messageBox->answers = {MessageResult::No};
    click(entry::New);
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(window->state.dirty);
    EXPECT_TRUE(window->state.currentFile.isEmpty());
    // With no current file the title holds no file name.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moravel V4.20"));
    EXPECT_EQ(area().encoding(), FileEncoding::Gbk);
}

TEST_F(FileCommands, YesInThePromptSavesThenClears)
{
    const QString target = path(QStringLiteral("kept.txt"));
    type(u"第一章\r\n正文");
    scripted.messageBox->answers = {MessageResult::Yes};
    answerDialog(target);
    click(entry::New);
    // The saved bytes are compared exactly, so both the encoding and the CR LF break inside the
    // text are checked.
    EXPECT_EQ(readFile(target), QByteArray("\xb5\xda\xd2\xbb\xd5\xc2\r\n\xd5\xfd\xce\xc4"));
    // With no selection, the suggested name is the text's first line plus .txt.
    EXPECT_EQ(utf8(scripted.fileDialog->calls.at(0).suggestedName.toStdU16String()), "第一章.txt");
    EXPECT_EQ(text(), "");
}

TEST_F(FileCommands, OpenKeepsTheTextWhenThePromptIsCancelled)
{
    const QString other = writeFile(dir, QStringLiteral("other.txt"), "other");
    type(u"unsaved");
    scripted.messageBox->answers = {MessageResult::Cancel};
    openFile(other);
    EXPECT_EQ(text(), "unsaved");
    // Cancel in the prompt ends Open before any file dialog is shown.
    EXPECT_TRUE(scripted.fileDialog->calls.empty());
}

TEST_F(FileCommands, OpenCancelledInTheDialogOrFailingToLoadChangesNothing)
{
    const QString current = writeFile(dir, QStringLiteral("current.txt"), "x");
    ASSERT_TRUE(window->openAsCurrentFile(current));
    type(u"y");
    // The prompt comes first; "No" then a cancelled dialog: nothing changes.
    scripted.messageBox->answers = {MessageResult::No};
    cancelDialog();
    click(entry::Open);
    // Only the prompt counts here; a cancelled dialog adds no message.
    EXPECT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(text(), "xy");
    EXPECT_EQ(window->state.currentFile, current);
    EXPECT_TRUE(window->state.dirty);
    EXPECT_EQ(window->editArea()->fileName(), current);
    ASSERT_EQ(scripted.fileDialog->calls.size(), 1u);
    // Dialogs receive filters in this pipe-separated form; qtFileFilter, tested at the end of this
    // file, converts them for Qt.
    EXPECT_EQ(utf8(scripted.fileDialog->calls[0].filter), "文本文件(*.txt)|*.txt|所有文件(*.*)|*.*");

    // A chosen file that cannot be read: the user is told, the text stays.
    scripted.messageBox->answers = {MessageResult::No};
    // The message count goes from 1 to 3: one for the second prompt and one for the read error.
    answerDialog(path(QStringLiteral("missing.txt")));
    click(entry::Open);
    EXPECT_EQ(scripted.messageBox->calls.size(), 3u);
    EXPECT_EQ(text(), "xy");
    EXPECT_EQ(window->state.currentFile, current);
}

TEST_F(FileCommands, AFileKeepsItsLineBreaksAndNewTextsGetCrLf)
{
    const auto breaks = [this] {
        // Reads the status bar label named lineBreakPanel, which names the break style of the text
        // shown.
        return window->findChild<QLabel*>(QStringLiteral("lineBreakPanel"))->text().toStdString();
    };
    EXPECT_EQ(breaks(), "CR LF");
    const QString lf = writeFile(dir, QStringLiteral("lf.txt"), "one\ntwo\n");
    openFile(lf);
    // An LF file is shown with CR LF in the edit area, yet Save writes LF again, including the
    // break typed in.
    EXPECT_EQ(text(), "one\r\ntwo\r\n");
    EXPECT_EQ(breaks(), "LF");
    type(u"three\r\n");
    click(entry::Save);
    EXPECT_EQ(readFile(lf), QByteArray("one\ntwo\nthree\n"));

    const QString crlf = writeFile(dir, QStringLiteral("crlf.txt"), "a\r\nb");
    openFile(crlf);
    EXPECT_EQ(breaks(), "CR LF");
    type(u"\r\nc");
    click(entry::Save);
    EXPECT_EQ(readFile(crlf), QByteArray("a\r\nb\r\nc"));

    openFile(lf);
    // New resets the break style to CR LF, even after an LF file was shown.
    click(entry::New);
    EXPECT_EQ(breaks(), "CR LF");
    type(u"x\r\ny");
    answerDialog(path(QStringLiteral("new.txt")));
    click(entry::Save);
    EXPECT_EQ(readFile(path(QStringLiteral("new.txt"))), QByteArray("x\r\ny"));
}

TEST_F(FileCommands, OpenListsTheFolderTextFilesWithoutRegardToCase)
{
    const QString a = writeFile(dir, QStringLiteral("a.txt"), "A");
    const QString b = writeFile(dir, QStringLiteral("B.TXT"), "B");
    // A name ending in txt without a dot is listed as well, while c.text and the folder sub.txt
    // are left out.
    const QString notes = writeFile(dir, QStringLiteral("notestxt"), "N");
    writeFile(dir, QStringLiteral("c.text"), "no");
    QDir(dir.path()).mkdir(QStringLiteral("sub.txt"));
    openFile(b);
    EXPECT_EQ(text(), "B");
    // The list is sorted without regard to case, so B.TXT lands between a.txt and notestxt, and
    // the opened file's position (1) becomes the index.
    EXPECT_EQ(window->state.List1.paths, (QStringList{a, b, notes}));
    EXPECT_EQ(window->state.List1.index, 1);
    for (EntryId e : kFolderEntries)
        EXPECT_TRUE(visible(e)) << e.index;
}

TEST_F(FileCommands, FolderWithOneTextFileKeepsTheFolderCommandsHidden)
{
    const QString only = writeFile(dir, QStringLiteral("only.txt"), "x");
    writeFile(dir, QStringLiteral("readme.md"), "y");
    openFile(only);
    // A list of one file is kept, but the folder commands stay hidden.
    EXPECT_EQ(window->state.List1.count(), 1);
    for (EntryId e : kFolderEntries)
        EXPECT_FALSE(visible(e)) << e.index;
    EXPECT_FALSE(window->toolAction(Tool::PreviousFile)->isVisible());

    // Clearing the list (the sort command does) hides them again.
    const QString second = writeFile(dir, QStringLiteral("two.txt"), "z");
    openFile(second);
    EXPECT_TRUE(visible(entry::PreviousFile));
    // clearFolderList both empties the list and hides the entries; count() then returns 0.
    clearFolderList(*window);
    EXPECT_FALSE(visible(entry::PreviousFile));
    EXPECT_EQ(window->state.List1.count(), 0);
}

TEST(FolderList, NamesDifferingOnlyInCaseAreTwoEntriesAndTheExactOneIsSelected)
{
    QTemporaryDir dir;
    const QString upper = writeFile(dir, QStringLiteral("Note.txt"), "1");
    const QString lower = writeFile(dir, QStringLiteral("note.txt"), "2");
    const QStringList list = textFilesIn(dir.path());
    // Both names are listed, Note.txt first.
    EXPECT_EQ(list, (QStringList{upper, lower}));
    // The exact path is found at index 1.
    EXPECT_EQ(findEntryStartingWith(list, lower), 1);
    // A prefix that differs in case matches the first entry it fits, here index 0.
    EXPECT_EQ(findEntryStartingWith(list, dir.filePath(QStringLiteral("NOTE"))), 0);
    EXPECT_EQ(findEntryStartingWith(list, dir.filePath(QStringLiteral("x"))), -1);
    // A folder that does not exist yields an empty list rather than an error.
    EXPECT_TRUE(textFilesIn(dir.filePath(QStringLiteral("gone"))).isEmpty());
}

TEST_F(FileCommands, PreviousAndNextWalkTheListAndDisableOnlyAfterFindingNothing)
{
    QStringList files;
    for (const char* name : {"1.txt", "2.txt", "3.txt"})
        files << writeFile(dir, QString::fromLatin1(name), QByteArray("file ") + name);
    // A wide window lets the toolbar show the folder buttons instead of pushing them out of sight.
    window->resize(3000, 600);  // wide: the folder buttons show
    openFile(files[1]);
    ASSERT_TRUE(window->toolAction(Tool::PreviousFile)->isVisible());

    // Reaching index 0 does not disable Previous; a button goes grey only after a step finds
    // nothing in its direction.
    click(entry::PreviousFile);  // onto index 0: Previous stays enabled
    EXPECT_EQ(text(), "file 1.txt");
    EXPECT_EQ(window->state.currentFile, files[0]);
    EXPECT_TRUE(enabled(entry::PreviousFile));
    EXPECT_TRUE(window->toolAction(Tool::PreviousFile)->isEnabled());
    expectNoTooltip(Tool::PreviousFile);  // nothing before index 0

    click(entry::PreviousFile);  // nothing before: Previous goes grey, Next is on
    EXPECT_EQ(text(), "file 1.txt");
    EXPECT_FALSE(enabled(entry::PreviousFile));
    EXPECT_FALSE(window->toolAction(Tool::PreviousFile)->isEnabled());
    EXPECT_TRUE(enabled(entry::NextFile));
    // A disabled tool button ignores the click, so the index stays 0.
    window->clickToolButton(Tool::PreviousFile);  // a disabled button does nothing
    EXPECT_EQ(window->state.List1.index, 0);

    window->clickToolButton(Tool::NextFile);
    EXPECT_EQ(text(), "file 2.txt");
    EXPECT_TRUE(enabled(entry::PreviousFile));
    // The Next button's tooltip is the path of the file that comes after the one shown.
    EXPECT_EQ(window->toolAction(Tool::NextFile)->toolTip(), files[2]);
    click(entry::NextFile);
    EXPECT_EQ(text(), "file 3.txt");
    EXPECT_EQ(window->windowTitle(), files[2] + QStringLiteral(" - Moravel V4.20"));
    expectNoTooltip(Tool::NextFile);
    // At the last index Next does not wrap around to the first file; it only disables itself.
    click(entry::NextFile);  // no wrap-around
    EXPECT_EQ(text(), "file 3.txt");
    EXPECT_FALSE(enabled(entry::NextFile));
    EXPECT_TRUE(enabled(entry::PreviousFile));
}

TEST_F(FileCommands, NextReplacesTheTextWithoutAskingAndSurvivesAVanishedFolder)
{
    QStringList files;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        files << writeFile(dir, QString::fromLatin1(name), name);
    openFile(files[0]);
    type(u" changed");
    // The number of messages so far is recorded to prove that NextFile shows no prompt, even
    // though the text was changed.
    const auto asked = scripted.messageBox->calls.size();
    click(entry::NextFile);
    EXPECT_EQ(text(), "b.txt");
    EXPECT_EQ(scripted.messageBox->calls.size(), asked);
    EXPECT_FALSE(window->state.dirty);

    // QTemporaryDir::remove deletes the folder with its files, so the next load must fail.
    ASSERT_TRUE(dir.remove());
    click(entry::NextFile);
    // The load fails with a message; text, title and file stay.
    EXPECT_EQ(text(), "b.txt");
    EXPECT_EQ(window->state.currentFile, files[1]);
    // The failure message names the file that could not be loaded.
    EXPECT_NE(lastMessage().find("c.txt"), std::string::npos);
}

TEST_F(FileCommands, FileReplacedByAFolderIsReportedNotOpened)
{
    QStringList files;
    for (const char* name : {"a.txt", "b.txt"})
        files << writeFile(dir, QString::fromLatin1(name), name);
    openFile(files[0]);
    ASSERT_TRUE(QFile::remove(files[1]));
    // A directory now stands where b.txt was; Next reports it and leaves a.txt shown.
    ASSERT_TRUE(QDir().mkdir(files[1]));
    click(entry::NextFile);
    EXPECT_EQ(text(), "a.txt");
    EXPECT_EQ(window->state.currentFile, files[0]);
}

// Positions and lengths are in UTF-16 units, which is how the edit area counts.
struct SuggestionCase {
    const char* text;
    int selStart;
    int selLength;
    const char* expected;
};

TEST_F(FileCommands, SaveAsSuggestsTheSelectionOrTheFirstLine)
{
    // Blank lines and surrounding spaces are skipped. Offset 5 lies just past the first line and
    // its CR LF (3+2). A 20-unit selection falls back to the first line while a 19-unit one is
    // used. Text of blanks only, or a first line with a slash, suggests no name.
    const SuggestionCase cases[] = {
        {"\r\n   \r\n  第一章  \r\n正文", 0, 0, "第一章.txt"},
        {"第一章\r\n甲乙丙丁戊正文", 5, 5, "甲乙丙丁戊.txt"},
        {"第一章\r\n01234567890123456789", 5, 20, "第一章.txt"},
        {"第一章\r\n0123456789012345678", 5, 19, "0123456789012345678.txt"},
        {"   \r\n\r\n", 0, 0, ""},
        {"a/b\r\nx", 0, 0, ""},  // not a usable name: the dialog keeps its last one
    };
    for (const SuggestionCase& c : cases) {
        area().setText(u16(c.text));
        area().setSelStart(c.selStart);
        area().setSelLength(c.selLength);
        // Clearing the recorded calls makes calls[0] the dialog of this round.
        scripted.fileDialog->calls.clear();
        cancelDialog();
        click(entry::SaveAs);
        ASSERT_EQ(scripted.fileDialog->calls.size(), 1u);
        EXPECT_EQ(scripted.fileDialog->calls[0].suggestedName.toStdString(), c.expected) << c.text;
        // Save As passes *.Txt where Open passes *.txt; qtFileFilter adds the other spellings.
        EXPECT_EQ(utf8(scripted.fileDialog->calls[0].filter), "文本文件(*.Txt)|*.Txt|所有文件(*.*)|*.*");
    }
    // With a current file, the file itself.
    const QString current = writeFile(dir, QStringLiteral("cur.txt"), "x");
    ASSERT_TRUE(window->openAsCurrentFile(current));
    scripted.fileDialog->calls.clear();
    cancelDialog();
    click(entry::SaveAs);
    // With a current file the suggestion is its full path, not a name taken from the text.
    EXPECT_EQ(scripted.fileDialog->calls.at(0).suggestedName, current);
}

// Names a shell would mangle are only ever passed as arguments.
TEST_F(FileCommands, SaveAsWritesAnyNameAndRetitles)
{
    // Spaces, quotes, shell metacharacters, a leading dash and a missing extension must all reach
    // the file system unchanged.
    for (const char* name : {"with space.txt", "quote\"and'apostrophe.txt", "$(touch x);`y`&|*?.txt",
                             "中文 名字.txt", "-leading-dash.txt", "no extension"}) {
        const QString target = path(QString::fromUtf8(name));
        area().setText(u"中文 text");
        answerDialog(target);
        click(entry::SaveAs);
        EXPECT_EQ(readFile(target), QByteArray("\xd6\xd0\xce\xc4 text")) << name;
        EXPECT_EQ(window->state.currentFile, target);
        EXPECT_EQ(window->windowTitle(), target + QStringLiteral(" - Moravel V4.20"));
        EXPECT_FALSE(window->state.dirty);
    }
    // No file named x exists, so the $(touch x) in one name was never run.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x"))));
    // Later Saves go to the last name.
    type(u"!");
    click(entry::Save);
    EXPECT_EQ(readFile(path(QStringLiteral("no extension"))), QByteArray("\xd6\xd0\xce\xc4 text!"));
}

TEST_F(FileCommands, FailedSavesKeepTheOldFileTheNameAndTheDirtyMark)
{
    const QString good = writeFile(dir, QStringLiteral("good.txt"), "old contents");
    ASSERT_TRUE(window->openAsCurrentFile(good));
    type(u" new");

    // Save As onto a folder.
    QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));
    answerDialog(path(QStringLiteral("folder.txt")));
    click(entry::SaveAs);
    EXPECT_EQ(window->state.currentFile, good);
    EXPECT_TRUE(window->state.dirty);
    EXPECT_NE(lastMessage().find("folder.txt"), std::string::npos);
    // The folder is still a folder, so the failed Save As did not replace it.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.txt"))).isDir());

    // Save As into a folder that does not exist.
    answerDialog(path(QStringLiteral("missing/x.txt")));
    // A parent folder that does not exist also leaves the current file as it was.
    click(entry::SaveAs);
    EXPECT_EQ(window->state.currentFile, good);

    // A disk that fills up mid-write (the file size limit stands in for
    // it): the old file keeps its contents, no temporary file is left.
    area().setText(std::u16string(64 * 1024, u'x'));
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    // With SIGXFSZ ignored, going past RLIMIT_FSIZE makes the write fail with an error instead of
    // ending the process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    click(entry::Save);
    // The limit and the handler are restored right after the click, so the assertions and later
    // tests run without them.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(readFile(good), QByteArray("old contents"));
    EXPECT_TRUE(window->state.dirty);
    // QDir::Files excludes the folder.txt directory, so only good.txt is left and no temporary
    // file remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("good.txt")}));
}

TEST_F(FileCommands, SaveAsHtmlWritesThePageAndShowsIt)
{
    const QString txt = writeFile(dir, QStringLiteral("Notes.TXT"), "a b\r\nc");
    ASSERT_TRUE(window->openAsCurrentFile(txt));
    cancelDialog();
    click(entry::SaveAsWebPage);
    ASSERT_EQ(scripted.fileDialog->calls.size(), 1u);
    // Only the name goes to lower case.
    EXPECT_EQ(scripted.fileDialog->calls[0].suggestedName, path(QStringLiteral("notes.htm")));
    EXPECT_EQ(utf8(scripted.fileDialog->calls[0].filter), "网页文件(*.htm)|*.htm|所有文件(*.*)|*.*");
    EXPECT_EQ(text(), "a b\r\nc");  // cancelled: nothing changed

    // Ampersand, angle brackets and spaces in the page name must not stop it being written and
    // opened.
    const QString page = path(QStringLiteral("page & <x>.htm"));
    answerDialog(page);
    click(entry::SaveAsWebPage);
    // The expected page is built by htmlPage from the source file path and the text. The check
    // below shows a space becoming &nbsp; and CR LF becoming <br>.
    const std::u16string expected = htmlPage(txt.toStdU16String(), u"a b\r\nc");
    EXPECT_NE(utf8(expected).find("<body>\r\na&nbsp;b<br>c\r\n</body>"), std::string::npos);
    // The edit area now holds the page markup, and the page becomes the current file.
    EXPECT_EQ(utf8(area().Text()), utf8(expected));
    EXPECT_EQ(readFile(page).toStdString(), utf8(expected));  // all ASCII here
    EXPECT_EQ(window->state.currentFile, page);
    EXPECT_FALSE(window->state.dirty);
    EXPECT_EQ(window->windowTitle(), page + QStringLiteral(" - Moravel V4.20"));
    // The written page is handed to the desktop service exactly once.
    ASSERT_EQ(scripted.desktop->opened.size(), 1u);
    EXPECT_EQ(scripted.desktop->opened[0], page);
}

TEST_F(FileCommands, HtmlPageEscapesMarkupAndKeepsCharactersGbkLacks)
{
    area().setText(u"<b>&中€😀");
    const QString page = path(QStringLiteral("p.htm"));
    answerDialog(page);
    click(entry::SaveAsWebPage);
    const QByteArray bytes = readFile(page);
    // Markup characters are escaped, and a character GBK lacks is written as a decimal numeric
    // reference instead of being lost.
    EXPECT_NE(bytes.indexOf(QByteArray("&lt;b&gt;&amp;\xd6\xd0\x80&#128512;")), -1) << bytes.toStdString();
    // Untitled text gives an empty title.
    EXPECT_NE(bytes.indexOf(QByteArray("<title></title>")), -1);
}

TEST_F(FileCommands, UntitledHtmlSuggestsTheFirstLineWithinOneHundredCharacters)
{
    // A first line of 100 spaces gives no suggestion at all; the later title line is not used.
    area().setText(std::u16string(100, u' ') + u"\r\n标题");
    cancelDialog();
    click(entry::SaveAsWebPage);
    EXPECT_EQ(scripted.fileDialog->calls.at(0).suggestedName, QString());
    area().setText(u"  标题 \r\n正文");
    cancelDialog();
    click(entry::SaveAsWebPage);
    // The second dialog call suggests the trimmed first line plus .htm.
    EXPECT_EQ(scripted.fileDialog->calls.at(1).suggestedName, QString::fromUtf8("标题.htm"));
}

TEST_F(FileCommands, SendToTheTextEditorUsesAPrivateFileAndKeepsTheState)
{
    const QString current = writeFile(dir, QStringLiteral("c.txt"), "x");
    ASSERT_TRUE(window->openAsCurrentFile(current));
    area().setText(u"给编辑器 & $(rm -rf ~)");
    QByteArray seen;
    QFile::Permissions folderMode;
    // The callback records the file's contents and its folder's permissions at the moment of
    // hand-off.
    scripted.desktop->onOpen = [&](const QString& p) {
        seen = readFile(p);
        folderMode = QFileInfo(QFileInfo(p).path()).permissions();
    };
    click(entry::SendToTextEditor);
    ASSERT_EQ(scripted.desktop->opened.size(), 1u);
    const QString handed = scripted.desktop->opened[0];
    EXPECT_EQ(QString::fromUtf8(seen), QString::fromUtf8("给编辑器 & $(rm -rf ~)"));
    // The file sits in a folder of its own rather than directly in the system temporary folder.
    EXPECT_TRUE(handed.endsWith(QStringLiteral("/~mvfile.txt")));
    EXPECT_NE(QFileInfo(handed).path(), QDir::tempPath());  // a folder of its own
    // The folder gives no read or write bits to group or others.
    EXPECT_FALSE(folderMode & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    // Sending the text leaves the current file and the dirty mark as they were.
    EXPECT_EQ(window->state.currentFile, current);
    EXPECT_TRUE(window->state.dirty);

    // A second hand-off replaces the file.
    area().setText(u"second");
    click(entry::SendToTextEditor);
    // The second hand-off reuses the same path and overwrites its contents.
    EXPECT_EQ(scripted.desktop->opened.at(1), handed);
    EXPECT_EQ(readFile(handed), QByteArray("second"));
}

TEST_F(FileCommands, TheHandOffFileOutlivesTheWindowInAFolderOfTheUsersOwn)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Pointing XDG_RUNTIME_DIR at the test folder places the hand-off folder where the test can
    // inspect it and change its mode.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    area().setText(u"kept");
    click(entry::SendToTextEditor);
    ASSERT_EQ(scripted.desktop->opened.size(), 1u);
    const QString handed = scripted.desktop->opened[0];
    EXPECT_EQ(QFileInfo(handed).path(), dir.filePath(QStringLiteral("moravel")));
    // Destroying the window must not delete the handed-off file.
    window.reset();
    EXPECT_EQ(readFile(handed), QByteArray("kept"));

    // A folder others may enter is not used.
    QFile::setPermissions(dir.filePath(QStringLiteral("moravel")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // A new window sees a folder that others may read and enter; it refuses the hand-off, so no
    // second open happens and the old file keeps its text.
    window = makeMainWindow(scripted.services());
    area().setText(u"not handed");
    click(entry::SendToTextEditor);
    EXPECT_EQ(scripted.desktop->opened.size(), 1u);
    EXPECT_EQ(readFile(handed), QByteArray("kept"));
    // A null value means the variable was unset before, so it is unset again rather than set to
    // empty.
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
}

TEST_F(FileCommands, WordCountMessage)
{
    area().setText(u"中文 ab\r\n");
    click(entry::WordCount);
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(utf8(scripted.messageBox->calls[0].title), "字数统计");
    // With no selection the whole text is counted.
    EXPECT_EQ(lastMessage(), "统计结果： \r\n\r\n汉字字数： 2 个(包括全角字符)        \r\n"
                             "英文字数： 4 个(包括所有空格)  \r\n空格总数： 1 个");
    // The selection alone when there is one.
    area().setSelStart(0);
    // With a one-character selection only that character is counted: one Chinese character, no
    // English ones.
    area().setSelLength(1);
    click(entry::WordCount);
    EXPECT_NE(lastMessage().find("汉字字数： 1 个"), std::string::npos);
    EXPECT_NE(lastMessage().find("英文字数： 0 个"), std::string::npos);
    area().setText(u"");
    // Empty text reports zeros rather than failing.
    click(entry::WordCount);
    EXPECT_NE(lastMessage().find("汉字字数： 0 个"), std::string::npos);
    EXPECT_NE(lastMessage().find("空格总数： 0 个"), std::string::npos);
}

TEST_F(FileCommands, ExitAsksAndACancelledSaveKeepsTheWindow)
{
    // The window must be shown first, because the test checks that Exit hides it.
    window->show();
    type(u"text");
    scripted.messageBox->answers = {MessageResult::Yes};
    cancelDialog();
    // Yes followed by a cancelled Save As keeps the window open and the text unchanged.
    click(entry::Exit);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(text(), "text");
    scripted.messageBox->answers = {MessageResult::No};
    // No discards the text and closes the window.
    click(entry::Exit);
    EXPECT_FALSE(window->isVisible());
}

// Prepares four text files in one folder: one GBK, one UTF-8, one plain ASCII, and a copy of the
// GBK one with LF breaks. It then opens the first, so the folder list holds all four with index 0.
class BatchTidy : public FileCommands {
protected:
    QStringList files;
    std::vector<QByteArray> originals;

    void SetUp() override
    {
        FileCommands::SetUp();
        const std::pair<const char*, QByteArray> contents[] = {
            {"a.txt", QByteArray("\xb5\xda\xd2\xbb\r\n\xd0\xd0\r\n\r\nnext")},  // GBK
            {"b.txt", QByteArray("\xe4\xb8\xad\xe6\x96\x87\r\n\xe6\x96\x87")},  // UTF-8
            {"c.txt", QByteArray("short\r\nlines\r\n")},
            {"d.txt", QByteArray("\xb5\xda\xd2\xbb\n\xd0\xd0\n\nnext")},  // a.txt with LF breaks
        };
        for (const auto& [name, bytes] : contents) {
            files << writeFile(dir, QString::fromLatin1(name), bytes);
            // originals keeps the bytes in the same order as files, so index i matches in both.
            originals.push_back(bytes);
        }
        openFile(files[0]);
    }
    // Builds the expected result of tidying file i: it decodes the original bytes and runs
    // linedlcp on the decoded text.
    std::u16string tidied(int i)
    {
        return linedlcp(decodeFileBytes(std::string_view(originals[i].constData(), originals[i].size())).text);
    }
};

TEST_F(BatchTidy, AsksFirstAndDoesNothingOnCancel)
{
    scripted.messageBox->answers = {MessageResult::Cancel};
    click(entry::BatchTidy);
    // The confirmation text is compared exactly, padding spaces included, and the box offers OK
    // and Cancel.
    EXPECT_EQ(utf8(scripted.messageBox->calls.back().text), " 你真的要批量整理当前目录中的所有文本文件吗？   ");
    EXPECT_EQ(scripted.messageBox->calls.back().buttons, MessageButtons::OkCancel);
    // Cancel leaves the files byte for byte as written.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(files[i]), originals[i]);
}

TEST_F(BatchTidy, RewritesEveryFileInItsEncodingAndReloadsTheFileShown)
{
    scripted.messageBox->answers = {MessageResult::Ok};
    click(entry::BatchTidy);
    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = readFile(files[i]);
        const DecodedFile d = decodeFileBytes(std::string_view(bytes.constData(), bytes.size()));
        EXPECT_EQ(utf8(d.text), utf8(tidied(i))) << i;
        // Each file keeps the encoding it was read in: UTF-8 for b.txt, GBK for the others.
        EXPECT_EQ(d.encoding, i == 1 ? FileEncoding::Utf8 : FileEncoding::Gbk) << i;
    }
    // The window still shows its own file, now tidied, so Save cannot put
    // another file's text into it.
    EXPECT_EQ(window->state.currentFile, files[0]);
    EXPECT_EQ(text(), utf8(tidied(0)));
    EXPECT_FALSE(window->state.dirty);
    EXPECT_EQ(window->state.List1.index, 0);
    // Saving now writes the tidied text of a.txt, not the text of the last file tidied.
    click(entry::Save);
    EXPECT_EQ(utf8(decodeFileBytes(readFile(files[0]).toStdString()).text), utf8(tidied(0)));
    // The message panel reports the number of files processed, here 4.
    EXPECT_NE(window->panelText(Panel::Message).indexOf(QString::number(files.size())), -1);
}

TEST_F(BatchTidy, FilesWithLfBreaksAreTidiedAsTheEditAreaShowsThemAndKeepTheirBreaks)
{
    scripted.messageBox->answers = {MessageResult::Ok};
    click(entry::BatchTidy);
    const QByteArray bytes = readFile(files[3]);
    // No CR is added, so the file keeps its LF breaks.
    EXPECT_FALSE(bytes.contains('\r'));
    const DecodedFile d = decodeFileBytes(std::string_view(bytes.constData(), bytes.size()));
    EXPECT_EQ(d.encoding, FileEncoding::Gbk);
    // The same paragraphs as the CR LF file gives, with LF breaks.
    EXPECT_EQ(utf8(d.text), utf8(withLineBreaks(tidied(0), LineBreaks::Lf)));
}

TEST_F(BatchTidy, UnsavedChangesOfTheFileShownStay)
{
    type(u"edit");
    scripted.messageBox->answers = {MessageResult::Ok};
    click(entry::BatchTidy);
    EXPECT_TRUE(window->state.dirty);
    // The edit typed at the end is still there and the document stays dirty; the file shown is not
    // reloaded over it.
    EXPECT_EQ(text().substr(text().size() - 4), "edit");
}

TEST_F(BatchTidy, StopsAtTheFirstFileThatFailsAndNamesIt)
{
    // b.txt becomes a folder: a.txt is done, c.txt untouched.
    ASSERT_TRUE(QFile::remove(files[1]));
    ASSERT_TRUE(QDir().mkdir(files[1]));
    scripted.messageBox->answers = {MessageResult::Ok};
    click(entry::BatchTidy);
    EXPECT_EQ(utf8(decodeFileBytes(readFile(files[0]).toStdString()).text), utf8(tidied(0)));
    EXPECT_EQ(readFile(files[2]), originals[2]);
    const std::string m = lastMessage();
    // The message names the failed path and says how many files were done before it.
    EXPECT_NE(m.find(files[1].toStdString()), std::string::npos);
    EXPECT_NE(m.find("此前的 1 个文件"), std::string::npos);
}

TEST_F(BatchTidy, AFileWhoseResultIsOverTheSizeBoundIsLeftAsItWasAndNamed)
{
    // 60 MB of one-character numbered lines: tidied, each becomes a
    // paragraph of nine units, past the size bound.
    QByteArray big;
    // 30 million two-byte lines make 60,000,000 bytes, and reserving that up front avoids repeated
    // growth.
    big.reserve(60'000'000);
    for (int i = 0; i < 30'000'000; ++i)
        big.append("1\n", 2);
    // The large file overwrites b.txt, so it is the second file in the list.
    writeFile(dir, QStringLiteral("b.txt"), big);
    scripted.messageBox->answers = {MessageResult::Ok};
    click(entry::BatchTidy);
    // A plain == is used so that a failure does not print 60 MB of bytes.
    EXPECT_TRUE(readFile(files[1]) == big) << "the refused file was rewritten";
    // The others are tidied all the same.
    EXPECT_EQ(utf8(decodeFileBytes(readFile(files[2]).toStdString()).text), utf8(tidied(2)));
    EXPECT_NE(lastMessage().find(files[1].toStdString()), std::string::npos) << lastMessage();
    EXPECT_NE(lastMessage().find("太大"), std::string::npos) << lastMessage();
    // The panel must not report the run as complete.
    EXPECT_EQ(window->panelText(Panel::Message).indexOf(QStringLiteral("完成")), -1)
        << window->panelText(Panel::Message).toStdString();
}

TEST_F(BatchTidy, FileWithUndecodableBytesIsNotRewritten)
{
    const QByteArray broken("ok\r\n\xff\xfe broken");
    writeFile(dir, QStringLiteral("b.txt"), broken);
    scripted.messageBox->answers = {MessageResult::Ok};
    click(entry::BatchTidy);
    // Undecodable bytes keep b.txt unchanged, and c.txt after it is left untouched too, so this
    // failure stops the run.
    EXPECT_EQ(readFile(files[1]), broken);
    EXPECT_EQ(readFile(files[2]), originals[2]);
    EXPECT_NE(lastMessage().find("b.txt"), std::string::npos);
}

TEST(FileFilter, DialogPatternsMatchAnyCase)
{
    // Each pattern gets its other case spellings, and *.* becomes *.
    EXPECT_EQ(qtFileFilter(u"文本文件(*.txt)|*.txt|所有文件(*.*)|*.*"),
              QString::fromUtf8("文本文件 (*.txt *.TXT);;所有文件 (*)"));
    EXPECT_EQ(qtFileFilter(u"网页文件(*.htm)|*.htm"), QString::fromUtf8("网页文件 (*.htm *.HTM)"));
    // A mixed-case pattern gets both the lower-case and the upper-case spelling.
    EXPECT_EQ(qtFileFilter(u"文本文件(*.Txt)|*.Txt"), QString::fromUtf8("文本文件 (*.Txt *.txt *.TXT)"));
}

}  // namespace
}  // namespace moravel::app
