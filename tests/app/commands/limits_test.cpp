// The editor against oversized results, allocation failures and files it
// may not read or write: a message each time, the text and the file on
// disk unchanged, the editor still running.
#include <QFile>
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

namespace moravel::app {
namespace {

using testing::readFile;
using testing::ScriptedServices;
using testing::utf8;
using testing::writeFile;

class Limits : public ::testing::Test {
protected:
    ScriptedServices scripted;
    QTemporaryDir dir;
    std::unique_ptr<Workbench> window = makeMainWindow(scripted.services());

    EditArea& area() { return *window->editArea(); }
    std::string lastMessage()
    {
        return scripted.messageBox->calls.empty() ? std::string() : utf8(scripted.messageBox->calls.back().text);
    }
};

// A spreadsheet copy of 42 KB whose table would be 280 M characters: the
// editor starts at once with the copy as it is.
TEST_F(Limits, StartUpWithAnOversizedClipboardTableTakesThePlainText)
{
    std::u16string clip(20000, u'\t');
    clip += u"\r\n";
    for (int i = 0; i < 7000; ++i)
        clip += u"x\r\n";
    scripted.clipboard->content = clip;
    ASSERT_TRUE(window->startUp(QString()));
    EXPECT_TRUE(area().Text() == clip);
    EXPECT_TRUE(window->state.dirty);
    EXPECT_FALSE(scripted.clipboard->content.empty());
}

// Whatever a menu command throws of the two, the click reports it and the
// text stays; the next command runs as usual.
TEST_F(Limits, MenuCommandThatRunsOutOfRoomIsReported)
{
    window->startUp(QString());
    area().setText(u"原文");
    const struct {
        std::function<void()> fault;
        std::u16string_view message;
    } cases[] = {
        {[] { throw TextTooLarge(); }, kTextTooLargeMessage},
        {[] { throw std::bad_alloc(); }, kOutOfMemoryMessage},
    };
    for (const auto& c : cases) {
        window->commands().set(entry::Open, [&] {
            area().SelText();  // reads, as a command does, then fails before writing
            c.fault();
        });
        window->clickEntry(entry::Open);
        ASSERT_FALSE(scripted.messageBox->calls.empty());
        EXPECT_TRUE(scripted.messageBox->calls.back().text == c.message);
        EXPECT_EQ(utf8(area().Text()), "原文");
    }
    window->commands().set(entry::Open, [&] { area().setText(u"后来"); });
    window->clickEntry(entry::Open);
    EXPECT_EQ(utf8(area().Text()), "后来");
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
    ASSERT_EQ(::symlink("b", QFile::encodeName(a).constData()), 0);
    ASSERT_EQ(::symlink("a", QFile::encodeName(b).constData()), 0);
    area().setText(u"keep");
    EXPECT_FALSE(window->openTextFile(a));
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
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "abc", 3), 3);
        ::close(fd);
    }
    ASSERT_TRUE(window->startUp(toQString(pathFromNative(name))));
    EXPECT_EQ(utf8(area().Text()), "abc");
    area().setSelStart(3);
    area().setSelText(u"d");
    window->clickEntry(entry::Save);
    EXPECT_TRUE(scripted.messageBox->calls.empty()) << lastMessage();
    char buf[8] = {};
    const int fd = ::open(name.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::read(fd, buf, sizeof buf), 4);
    ::close(fd);
    EXPECT_STREQ(buf, "abcd");
}

}  // namespace
}  // namespace moravel::app
