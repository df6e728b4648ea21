/*
 * Checks how one startup argument is sorted into nothing, a file path, or a request for the
 * clipboard filter, and that --help and --version print and exit through the real program.
 * classifyStartupArgument takes the existence test as a parameter, so the table runs against a
 * fake file system where only notes.txt and a b exist.
 */
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/startup_argument.h"
#include "text/utf8.h"

namespace moravel::app {
namespace {

TEST(StartupArgument, PathsFilterRequestsAndNothing)
{
    const auto exists = [](std::u16string_view name) { return name == u"notes.txt" || name == u"a b"; };
    using K = StartupArgumentKind;
    const struct {
        const char* argument;
        K kind;
        const char* path;
    } cases[] = {
        {"", K::None, ""},
        {"   ", K::None, ""},
        {"/home/u/a.txt", K::Path, "/home/u/a.txt"},
        {"\"/home/u/my file.txt\"", K::Path, "/home/u/my file.txt"},
        {"\"/x/\"y\"\"", K::Path, "/x/\"y\""},  // one quote at each end only
        {"C:\\text\\a.txt", K::Path, "C:\\text\\a.txt"},
        {"xx:\\yy", K::Path, "xx:\\yy"},
        {"notes.txt", K::Path, "notes.txt"},
        {"\"a b\"", K::Path, "a b"},
        {"dir/", K::Path, "dir/"},
        {"convert", K::ClipboardFilter, ""},
        {"123", K::ClipboardFilter, ""},
        {"-t", K::ClipboardFilter, ""},
        {"\"\"", K::ClipboardFilter, ""},
        {"other.txt", K::ClipboardFilter, ""},
    };
    // Blank arguments give None; absolute, drive-letter and trailing-slash paths count as paths
    // whether or not they exist; bare names are paths only when exists accepts them, so notes.txt
    // is a path but other.txt a filter request; an empty quoted pair also goes to the filter.
    for (const auto& c : cases) {
        const StartupArgument a = classifyStartupArgument(u16(c.argument), exists);
        EXPECT_EQ(a.kind, c.kind) << c.argument;
        // The path is compared only for Path results.
        if (c.kind == K::Path) {
            EXPECT_EQ(toUtf8(a.path), c.path) << c.argument;
        }
    }
}

// --help and --version answer on standard output and end; they are not the
// clipboard filter's "any other argument".
TEST(ProgramOptions, HelpAndVersionPrintAndEndWithoutTouchingTheClipboard)
{
    const struct {
        const char* option;
        const char* pattern;
    } cases[] = {
        {"--help", R"(^Usage: moravel \[FILE\]\n(.|\n)*--print-pdf OUT\.pdf FILE(.|\n)*ARGUMENT(.|\n)*clipboard)"},
        {"--version", R"(^moravel [0-9]+\.[0-9]+\n$)"},
    };
    for (const auto& c : cases) {
        QProcess run;
        // MORAVEL_BIN names the program binary, started as a child process with the one option.
        run.start(QStringLiteral(MORAVEL_BIN), {QString::fromLatin1(c.option)});
        ASSERT_TRUE(run.waitForFinished(60000)) << c.option;
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << c.option;
        EXPECT_EQ(run.exitCode(), 0) << c.option;
        const QString out = QString::fromUtf8(run.readAllStandardOutput());
        // Matching by pattern keeps the check independent of the exact help wording and version
        // number.
        EXPECT_TRUE(out.contains(QRegularExpression(QString::fromLatin1(c.pattern)))) << c.option << ": " << out.toStdString();
    }
}

}  // namespace
}  // namespace moravel::app
