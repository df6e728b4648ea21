// The clipboard filter: convert the clipboard text, put the result back and
// end without a window.
//
// On X11 (and Wayland) the clipboard's text lives in the program that owns
// it; a program that sets it and exits takes it along. So the conversion runs
// in a child forked before any Qt state exists: it leaves the session, points
// its standard streams at /dev/null, takes the clipboard, tells the parent
// through a pipe, and stays until another program takes the clipboard. The
// parent ends as soon as it hears back.
//
// Wayland allows neither step to a program without a window: only the client
// with the keyboard focus receives the clipboard, and setting it needs the
// serial of a recent input event of that client. There the child hands both
// steps to wl-paste and wl-copy (wl-clipboard), which take a focus of their
// own for the moment they need it; wl-copy stays to serve the result.
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "commands/clipboard_modes.h"
#include "commands/command_guard.h"
#include "platform/qt_services.h"
#include "platform/qt_text.h"
#include "platform/startup_argument.h"
#include "reflow/linedlcp.h"
#include "table/text2table.h"
#include "text/lines.h"
#include "text/size_limit.h"
#include "text/native_path.h"

namespace moravel::app {

namespace {

constexpr char kConverted = '1';     // the result is on the clipboard
constexpr char kEmptyClipboard = '0';  // nothing to convert (or no filter after all): start the editor
constexpr char kFailed = '2';          // the clipboard is as it was; the user has been told

void writeByte(int fd, char c)
{
    while (::write(fd, &c, 1) < 0 && errno == EINTR) {
    }
}

// The platforms where a clipboard outlives its owner only if the owner
// stays: every real display. Offscreen and minimal keep it in the process.
bool clipboardNeedsOwner()
{
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("xcb") || p.startsWith(QLatin1String("wayland"));
}

enum class ToolRun { Done, Missing, Failed };

// Runs one of wl-clipboard's programs with `input` on its standard input
// (none when null); its output goes to `output`, or nowhere. wl-copy leaves
// a child behind to serve the clipboard: that child must not hold a pipe of
// ours, so nothing is read from a tool that is given no `output`.
ToolRun runTool(const QString& name, const QStringList& args, const QByteArray& input, QByteArray* output)
{
    const QString exe = QStandardPaths::findExecutable(name);
    if (exe.isEmpty())
        return ToolRun::Missing;
    QProcess p;
    if (!output)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (input.isNull())
        p.setStandardInputFile(QProcess::nullDevice());
    p.start(exe, args);
    if (!p.waitForStarted(5000))
        return ToolRun::Failed;
    if (!input.isNull()) {
        p.write(input);
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished(1000);
        return ToolRun::Failed;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? ToolRun::Done : ToolRun::Failed;
}

// Tells the parent how the filter ended; the child's exit status follows.
void report(int reportFd, char outcome)
{
    writeByte(reportFd, outcome);
    ::close(reportFd);
}

void tellFilterFailed(const std::u16string_view text, int reportFd)
{
    QtMessageBox().show(text, MessageIcon::Warning, MessageButtons::Ok, u"提示");
    report(reportFd, kFailed);
}

// What the filter puts on the clipboard for its text.
std::u16string filtered(std::u16string& text)
{
    bool emptyClipboard = false;
    return clipboardFilterResult(text, passesTableTest(text), emptyClipboard);
}

int waylandFilter(bool filter, int reportFd)
{
    QByteArray raw;
    // wl-paste fails when the clipboard is empty or holds no text: the
    // editor then starts as it does with an empty clipboard.
    const ToolRun read =
        filter ? runTool(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline"), QStringLiteral("--type"),
                                                     QStringLiteral("text")},
                         QByteArray(), &raw)
               : ToolRun::Failed;
    if (read == ToolRun::Missing) {
        tellFilterFailed(kWaylandFilterNeedsTools, reportFd);
        return 1;
    }
    std::u16string text = read == ToolRun::Done ? normalizeLineBreaks(toU16(QString::fromUtf8(raw))) : std::u16string();
    if (text.empty()) {
        report(reportFd, kEmptyClipboard);
        return 0;
    }
    const QByteArray result = toQString(filtered(text)).toUtf8();
    const ToolRun write =
        result.isEmpty() ? runTool(QStringLiteral("wl-copy"), {QStringLiteral("--clear")}, QByteArray(), nullptr)
                         : runTool(QStringLiteral("wl-copy"), {QStringLiteral("--type"), QStringLiteral("text/plain;charset=utf-8")},
                                   result, nullptr);
    if (write != ToolRun::Done) {
        tellFilterFailed(write == ToolRun::Missing ? std::u16string_view(kWaylandFilterNeedsTools)
                                                   : std::u16string_view(kFilterResultNotSet),
                         reportFd);
        return 1;
    }
    report(reportFd, kConverted);
    return 0;
}

int childMain(int argc, char** argv, int reportFd)
{
    ::setsid();
    if (const int null = ::open("/dev/null", O_RDWR); null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (null > 2)
            ::close(null);
    }
    QApplication app(argc, argv);
    // With Qt's options taken out the argument may turn out to be none, or a
    // path: then the editor starts as usual.
    QStringList parts;
    for (int i = 1; i < argc; ++i)
        parts << toQString(pathFromNative(argv[i]));
    const bool filter = classifyStartupArgument(toU16(parts.join(QLatin1Char(' '))), pathExists).kind ==
                        StartupArgumentKind::ClipboardFilter;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return waylandFilter(filter, reportFd);
    QtClipboard clipboard;
    std::u16string text = filter ? clipboard.text() : std::u16string();
    if (text.empty()) {
        report(reportFd, kEmptyClipboard);
        return 0;
    }
    clipboard.setText(filtered(text));
    report(reportFd, kConverted);

    QClipboard* cb = QGuiApplication::clipboard();
    if (!clipboardNeedsOwner() || !cb->ownsClipboard())
        return 0;
    QObject::connect(cb, &QClipboard::changed, &app, [cb](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !cb->ownsClipboard())
            QCoreApplication::quit();
    });
    return app.exec();
}

}  // namespace

std::u16string clipboardFilterResult(std::u16string& clipboardText, bool looksLikeTable, bool& emptyClipboard)
{
    emptyClipboard = false;
    if (looksLikeTable)
        return clipboardTableOrText(clipboardText, emptyClipboard);
    try {
        return linedlcp(clipboardText);
    } catch (const TextTooLarge&) {
        return clipboardText;  // a reflow over the size bound: the clipboard keeps its text
    }
}

int runClipboardFilterProcess(int argc, char** argv)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(fds[0]);
        ::_exit(childMain(argc, argv, fds[1]));
    }
    ::close(fds[1]);
    char answer = 0;
    ssize_t n;
    while ((n = ::read(fds[0], &answer, 1)) < 0 && errno == EINTR) {
    }
    ::close(fds[0]);
    if (n == 1 && answer == kEmptyClipboard) {
        // The child ends right after saying so.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return -1;
    }
    // Converted: the child keeps the clipboard. No answer at all: it failed,
    // and the clipboard is as it was.
    return n == 1 && answer == kConverted ? 0 : 1;
}

}  // namespace moravel::app
