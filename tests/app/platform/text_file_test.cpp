/*
 * Exercises the text file helpers on real files in a temporary folder: saving through a symbolic
 * link, refusing oversized and NUL-containing files, and a failed save. Each refusal is also
 * checked to yield a non-empty message from loadFailureMessage or saveFailureMessage, so there is
 * always something to tell the user.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "platform/text_file.h"

namespace moravel::app {
namespace {

using testing::readFile;
using testing::writeFile;

TEST(TextFile, SavingThroughALinkReplacesTheFileItPointsTo)
{
    QTemporaryDir dir;
    const QString target = writeFile(dir, QStringLiteral("real.txt"), QByteArray("old"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(target, link));
    const SavedFile saved = writeTextFile(link, u"new", FileEncoding::Gbk);
    ASSERT_TRUE(saved.ok);
    // The link stays a link while the new bytes land in its target; in GBK the ASCII text new is
    // the same three bytes.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(target), QByteArray("new"));
}

TEST(TextFile, FilesTooLargeForTheEditAreaAreRefusedBeforeReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxTextFileBytes + 1));  // sparse: costs no disk
    f.close();
    const LoadedFile loaded = readTextFile(path);
    // The file is all zero bytes and so would also count as binary; TooLarge shows the size is
    // checked first, before any byte is read.
    EXPECT_EQ(loaded.status, LoadStatus::TooLarge);
    EXPECT_TRUE(loaded.text.empty());
    EXPECT_FALSE(loadFailureMessage(path, loaded).isEmpty());
}

// A NUL byte anywhere means not a text file: refused with its message,
// nothing decoded; the same bytes without it open.
TEST(TextFile, FilesWithANulByteAreRefused)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        LoadStatus status;
    } files[] = {
        {"gbk.txt", QByteArray("\xD6\xD0\0\xCE\xC4", 5), LoadStatus::Binary},
        {"utf16.txt", QByteArray("\xFF\xFEa\0b\0", 6), LoadStatus::Binary},
        {"last.txt", QByteArray("text\r\n\0", 7), LoadStatus::Binary},
        {"plain.txt", QByteArray("\xD6\xD0\xCE\xC4"), LoadStatus::Ok},
    };
    // The NUL sits inside GBK text, inside UTF-16 with a byte-order mark, or as the last byte;
    // plain.txt holds the GBK bytes without it and must open as 中文.
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = writeFile(dir, QString::fromLatin1(f.name), f.bytes);
        const LoadedFile loaded = readTextFile(path);
        EXPECT_EQ(loaded.status, f.status);
        if (f.status == LoadStatus::Binary) {
            EXPECT_TRUE(loaded.text.empty());
            EXPECT_TRUE(loadFailureMessage(path, loaded).contains(QString::fromUtf8("含有空字节(NUL)")));
        } else {
            EXPECT_EQ(loaded.text, u"中文");
        }
    }
}

TEST(TextFile, FailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder in the place of the file: nothing is written, nothing lost.
    const SavedFile saved = writeTextFile(folder, u"text", FileEncoding::Gbk);
    EXPECT_FALSE(saved.ok);
    // The folder is left as it was.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(saveFailureMessage(folder, saved).isEmpty());
}

}  // namespace
}  // namespace moravel::app
