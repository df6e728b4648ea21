/*
 * Tests how the main window starts up and shuts down, each test building the window through
 * startUp with an empty argument, a command-line argument or a file path. The scripted clipboard,
 * message box and clock in `scripted` stand in for the platform, so each test can check what the
 * window read, cleared or asked. The tests cover turning a spreadsheet copy into a drawn table,
 * loading files with encoding detection and log stamps, failed loads that leave the previous state
 * untouched, saving in the detected encoding, and the save prompt on close.
 */
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "platform/date_time_text.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "menus/status_panels.h"
#include "table/text2table.h"
#include "app_fixture.h"
#include "testing/scripted_services.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::ScriptedServices;
using testing::utf8;
using testing::writeFile;

// Each test starts the window itself.
class StartUp : public AppTest {
protected:
    // The empty override replaces AppTest's own SetUp without calling it, so none of the base
    // setup runs before each test.
    void SetUp() override {}
};

TEST_F(StartUp, NoArgumentAndASpreadsheetCopyStartsWithADrawnTable)
{
    // Two lines of four tab-separated cells, as another program puts them
    // (LF line ends).
    scripted.clipboard->content = u"a\tb\tc\td\ne\tf\tg\th\n";
    // The clipboard holds LF line ends, but the expected table is built from the CRLF form below,
    // so startUp must turn LF into CRLF before converting.
    ASSERT_TRUE(window->startUp(QString()));
    std::u16string copy = u"a\tb\tc\td\r\ne\tf\tg\th\r\n";
    bool emptied = false;
    // `emptied` is only an output slot that spreadsheetToTable requires; its value is not checked
    // here.
    EXPECT_EQ(text(), utf8(spreadsheetToTable(copy, emptied)));
    EXPECT_EQ(text().rfind("┏", 0), 0u);
    EXPECT_TRUE(window->state.dirty);
    EXPECT_TRUE(window->state.currentFile.isEmpty());
    // The title carries no file name because currentFile stays empty, even though the text is
    // dirty.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moravel V4.20"));
}

TEST_F(StartUp, ClipboardThatFailsTheTableTestIsTakenUnchanged)
{
    // The first sample has no line end after its last row; the second has rows with different cell
    // counts. Both are expected to load verbatim.
    for (const char* clip : {"a\tb\tc\td\r\ne\tf\tg\th", "a\tb\r\nc\r\nd"}) {
        // Each sample gets its own services and window, so clipboard contents and window state
        // from one pass cannot reach the next.
        ScriptedServices s;
        s.clipboard->content = u16(clip);
        const std::unique_ptr<Workbench> wOwner = makeMainWindow(s.services());
        Workbench& w = *wOwner;
        w.startUp(QString());
        EXPECT_EQ(utf8(w.editArea()->Text()), clip);
        // Text taken from the clipboard counts as a change even when it is not converted.
        EXPECT_TRUE(w.state.dirty);
    }
}

TEST_F(StartUp, TableWithQuotesEmptiesTheClipboard)
{
    scripted.clipboard->content = u"\"a\"\tb\tc\r\nd\te\tf\r\n";
    window->startUp(QString());
    // Exactly one clear is expected, and afterwards the scripted clipboard holds nothing.
    EXPECT_EQ(scripted.clipboard->clears, 1);
    EXPECT_TRUE(scripted.clipboard->content.empty());
}

TEST_F(StartUp, EmptyClipboardAndNoArgumentGiveAnEmptyUntitledText)
{
    // Recording is off until startUp turns it on, which is checked below.
    EXPECT_FALSE(window->state.recording);
    ASSERT_TRUE(window->startUp(QString()));
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(window->state.dirty);
    EXPECT_TRUE(window->state.recording);
    // startUp fills the table character set; index 0 and index 11 are spot-checked.
    EXPECT_EQ(utf8(window->state.tableChars[0]), "┏");
    EXPECT_EQ(utf8(window->state.tableChars[11]), "┼");
}

TEST_F(StartUp, ArgumentThatIsNoPathWithAnEmptyClipboardStartsNormally)
{
    // An argument that names no existing file is not treated as a path, so startup falls back to
    // the clipboard, which is empty here.
    ASSERT_TRUE(window->startUp(QStringLiteral("--convert")));
    EXPECT_TRUE(window->state.currentFile.isEmpty());
    EXPECT_EQ(text(), "");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moravel V4.20"));
}

TEST_F(StartUp, QuotedPathWithSpacesOpensTheFile)
{
    const QString path = writeFile(dir, QStringLiteral("my notes 1.txt"), QByteArray("\xd6\xd0\xce\xc4\r\nline 2"));
    scripted.clipboard->content = u"ignored because a file is named";
    // The surrounding quotes must be stripped before the path is used, and clipboard text is
    // ignored once a file is named.
    ASSERT_TRUE(window->startUp(QLatin1Char('"') + path + QLatin1Char('"')));
    EXPECT_EQ(text(), "中文\r\nline 2");
    EXPECT_EQ(window->state.currentFile, path);
    EXPECT_EQ(window->windowTitle(), path + QStringLiteral(" - Moravel V4.20"));
    EXPECT_EQ(window->panelText(Panel::Message), QString::fromUtf8("该文件有:12字节"));
    EXPECT_FALSE(window->state.dirty);
    // The encoding is detected from the bytes and kept for the next save.
    EXPECT_EQ(area().encoding(), FileEncoding::Gbk);
}

TEST_F(StartUp, BareNameOfAnExistingFileIsAPath)
{
    writeFile(dir, QStringLiteral("plain.txt"), QByteArray("hello"));
    const QString saved = QDir::currentPath();
    // The bare name resolves against the current directory, so the directory is switched only for
    // the startUp call.
    QDir::setCurrent(dir.path());
    window->startUp(QStringLiteral("plain.txt"));
    // The directory is restored before any assertion, so a failing check cannot leave later tests
    // in the temporary directory.
    QDir::setCurrent(saved);
    EXPECT_EQ(text(), "hello");
    // The stored path is the absolute one, not the bare name that was given.
    EXPECT_EQ(window->state.currentFile, dir.filePath(QStringLiteral("plain.txt")));
}

TEST_F(StartUp, LogFilesGetTheDateAndTimeGluedToTheirEnd)
{
    const QByteArray bytes(".LOG\r\nfirst entry");
    const QString path = writeFile(dir, QStringLiteral("diary.txt"), bytes);
    window->startUp(path);
    // A file starting with ".LOG" gets the scripted time appended straight after its last
    // character, with no line break in between.
    EXPECT_EQ(text(), ".LOG\r\nfirst entry" + dateTimeText(scripted.now).toStdString());
    // The scripted clock must format to this exact text, or the expectation above proves nothing.
    EXPECT_EQ(dateTimeText(scripted.now), QStringLiteral("2024/12/31 9:05:07"));
    EXPECT_FALSE(window->state.dirty);
    EXPECT_EQ(area().SelStart(), 0);
    // The stamp only changes the edit area: the text stays clean, the caret sits at 0 and the
    // bytes on disk are unchanged.
    EXPECT_EQ(testing::readFile(path), bytes);

    const QString lower = writeFile(dir, QStringLiteral("lower.txt"), QByteArray(".log\r\nx"));
    // The ".LOG" check is case sensitive, so a lowercase ".log" gets no stamp.
    ASSERT_TRUE(window->openAsCurrentFile(lower));
    EXPECT_EQ(text(), ".log\r\nx");
}

TEST_F(StartUp, FixedCaptionsAreSet)
{
    window->startUp(QString());
    EXPECT_EQ(window->entryAction(entry::Undo)->text(), QString::fromUtf8("撤销(&U)\tCtrl+Z"));
    EXPECT_EQ(window->entryAction(entry::Paste)->text(), QString::fromUtf8("粘贴(&P)\tCtrl+V"));
    EXPECT_EQ(window->entryCaption(entry::Undo), QString::fromUtf8("撤销(&U)"));
    // The two date entries take their captions from the scripted clock, once in Chinese numerals
    // and once as digits.
    EXPECT_EQ(window->entryAction(entry::ChineseDate)->text(), QString::fromUtf8("二○二四年十二月三十一日"));
    EXPECT_EQ(window->entryAction(entry::EnglishDate)->text(), QStringLiteral("2024/12/31 9:05:07"));
    // They are captions only: the keys still reach the edit area.
    EXPECT_TRUE(window->entryAction(entry::Undo)->shortcut().isEmpty());
    // Both shortcuts are checked, so neither action captures Ctrl+Z or Ctrl+V from the edit area.
    EXPECT_TRUE(window->entryAction(entry::Paste)->shortcut().isEmpty());
}

// A load that fails tells the user and changes nothing: not the text, not
// the title, not currentFile, so a later Save cannot write the old text
// over the file that failed.
TEST_F(StartUp, FailedLoadsChangeNothingAndSaySo)
{
    const QString good = writeFile(dir, QStringLiteral("good.txt"), QByteArray("kept text"));
    window->startUp(good);
    ASSERT_EQ(text(), "kept text");
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    // The nine bytes include NULs, so the explicit length keeps the array from stopping at the
    // first zero.
    const QString binary = writeFile(dir, QStringLiteral("image.txt"), QByteArray("GIF89a\0\0\x01", 9));
    const QString folder = dir.filePath(QStringLiteral("sub"));
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // The message panel is captured now so each failed load can be shown to leave it as it was.
    const QString status = window->panelText(Panel::Message);

    // Four failure kinds are tried: a missing file, a binary file, a directory and an endless
    // device.
    for (const QString& bad : {missing, binary, folder, QStringLiteral("/dev/zero")}) {
        scripted.messageBox->calls.clear();
        // The path is streamed into the failure output so it is clear which input broke the
        // expectation.
        EXPECT_FALSE(window->openAsCurrentFile(bad)) << bad.toStdString();
        EXPECT_EQ(text(), "kept text");
        EXPECT_EQ(window->state.currentFile, good);
        EXPECT_EQ(window->windowTitle(), good + QStringLiteral(" - Moravel V4.20"));
        EXPECT_EQ(window->panelText(Panel::Message), status);
        ASSERT_EQ(scripted.messageBox->calls.size(), 1u) << bad.toStdString();
        EXPECT_EQ(utf8(scripted.messageBox->calls[0].title), "提示");
        // The notice must name the failing path.
        EXPECT_NE(utf8(scripted.messageBox->calls[0].text).find(bad.toStdString()), std::string::npos);
    }
}

TEST_F(StartUp, MissingFileOnTheCommandLineLeavesAnUntitledWindow)
{
    const QString missing = dir.filePath(QStringLiteral("nowhere/x.txt"));
    // startUp still reports success after a missing file; the window just stays untitled after one
    // notice.
    ASSERT_TRUE(window->startUp(missing));
    EXPECT_TRUE(window->state.currentFile.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moravel V4.20"));
    EXPECT_EQ(scripted.messageBox->calls.size(), 1u);
}

TEST_F(StartUp, UndecodableBytesLoadAsReplacementCharactersWithANotice)
{
    const QString path = writeFile(dir, QStringLiteral("broken.txt"), QByteArray("ab\xff" "c\x81"));
    ASSERT_TRUE(window->openAsCurrentFile(path));
    // Each of the two bytes that cannot be decoded becomes one U+FFFD, shown here as its UTF-8
    // bytes.
    EXPECT_EQ(text(), "ab\xef\xbf\xbd" "c\xef\xbf\xbd");
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    // The notice reports the count of replaced bytes, 2 here, set off by spaces.
    EXPECT_NE(utf8(scripted.messageBox->calls[0].text).find(" 2 "), std::string::npos);
}

TEST_F(StartUp, FilesKeepTheirEncodingWhenSaved)
{
    const QString utf8Path = writeFile(dir, QStringLiteral("u.txt"), QByteArray("\xe4\xb8\xad x"));
    ASSERT_TRUE(window->openAsCurrentFile(utf8Path));
    EXPECT_EQ(area().encoding(), FileEncoding::Utf8);
    // The caret is moved to the end, so the new character is appended.
    area().setSelStart(area().TextLength());
    area().setSelText(u"文");
    window->clickEntry(entry::Save);
    EXPECT_FALSE(window->state.dirty);
    EXPECT_EQ(testing::readFile(utf8Path), QByteArray("\xe4\xb8\xad x\xe6\x96\x87"));

    // A GBK text that gains a character GBK lacks is saved as GB18030.
    const QString gbkPath = writeFile(dir, QStringLiteral("g.txt"), QByteArray("\xd6\xd0"));
    ASSERT_TRUE(window->openAsCurrentFile(gbkPath));
    EXPECT_EQ(area().encoding(), FileEncoding::Gbk);
    // The GBK file holds one character, so position 1 is the end of the text.
    area().setSelStart(1);
    area().setSelText(u"\U0001F600");
    window->clickEntry(entry::Save);
    EXPECT_EQ(area().encoding(), FileEncoding::Gb18030);
    // The original two bytes stay the same and the added character takes four bytes in GB18030.
    EXPECT_EQ(testing::readFile(gbkPath), QByteArray("\xd6\xd0\x94\x39\xfc\x36"));
    // The status bar's encoding label follows the switch to GB18030.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("encodingPanel"))->text(), QStringLiteral("GB18030"));
}

// ---- The save prompt --------------------------------------------------

std::string promptText(const std::string& name)
{
    // The expected prompt puts the file name, or the untitled label, between fixed Chinese text,
    // with trailing spaces and a blank line before the question.
    return "文件 " + name + " 的文字已经改变。      \r\n\r\n想保存文件吗？";
}

TEST_F(StartUp, ClosingAChangedUntitledTextAsksAndCancelKeepsTheWindow)
{
    window->startUp(QString());
    area().setText(u"draft");
    scripted.messageBox->answers = {MessageResult::Cancel};
    // Cancel makes close() return false, and the text below shows nothing was lost.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    const auto& call = scripted.messageBox->calls[0];
    EXPECT_EQ(utf8(call.text), promptText("无标题"));
    EXPECT_EQ(utf8(call.title), "提示");
    EXPECT_EQ(call.icon, MessageIcon::Warning);
    EXPECT_EQ(call.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(text(), "draft");

    scripted.messageBox->answers = {MessageResult::No};
    // No discards the draft, so close() now succeeds.
    EXPECT_TRUE(window->close());
}

TEST_F(StartUp, YesSavesTheNamedFileThenCloses)
{
    const QString path = writeFile(dir, QStringLiteral("named.txt"), QByteArray("old"));
    window->startUp(path);
    area().setText(u"新的 text");
    scripted.messageBox->answers = {MessageResult::Yes};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(utf8(scripted.messageBox->calls.at(0).text), promptText(path.toStdString()));
    EXPECT_EQ(testing::readFile(path), QByteArray("\xd0\xc2\xb5\xc4 text"));
}

TEST_F(StartUp, YesWithoutASaveKeepsTheWindowOpen)
{
    window->startUp(QString());
    area().setText(u"untitled draft");
    scripted.messageBox->answers = {MessageResult::Yes};
    // With no file name, Yes produces no saved file, so the window refuses to close and stays
    // dirty.
    EXPECT_FALSE(window->close());  // nothing was saved
    EXPECT_TRUE(window->state.dirty);

    window->state.currentFile = dir.filePath(QStringLiteral("no-such-folder/x.txt"));
    scripted.messageBox->answers = {MessageResult::Yes};
    EXPECT_FALSE(window->close());  // the save failed and said so
    // Three notices in all: the first prompt, then the second prompt and the message about the
    // failed save.
    EXPECT_EQ(scripted.messageBox->calls.size(), 3u);
}

TEST_F(StartUp, UnchangedOrEmptyTextClosesWithoutAsking)
{
    window->startUp(QString());
    area().setText(u"x");
    area().setText(u"");
    EXPECT_TRUE(window->state.dirty);
    // Emptied text counts as dirty, yet close() asks nothing because there is nothing to lose.
    EXPECT_TRUE(window->close());  // empty: never asks

    // A second window shares the same scripted services, so the check at the end covers both
    // windows.
    auto second = makeMainWindow(scripted.services());
    const QString path = writeFile(dir, QStringLiteral("clean.txt"), QByteArray("clean"));
    second->startUp(path);
    EXPECT_TRUE(second->close());  // not dirty
    EXPECT_TRUE(scripted.messageBox->calls.empty());
}

}  // namespace
}  // namespace moravel::app
