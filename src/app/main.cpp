#include <QApplication>
#include <QStringList>

#include "platform/app_setup.h"
#include <cstdio>

#include "commands/clipboard_modes.h"
#include "commands/recovery_keeper.h"
#include "dialogs/recovery_offer.h"
#include "platform/recovery_files.h"
#include "window/main_window.h"
#include "printing/qt_printer.h"
#include "platform/qt_text.h"
#include "platform/startup_argument.h"
#include "window/window_geometry.h"
#include "system/file_size_signal.h"
#include "system/large_pages.h"
#include "text/native_path.h"

namespace {

// The whole argument string after the program name, as one string. A file
// name that is not valid UTF-8 keeps its bytes (see native_path.h).
QString argumentString(int argc, char** argv, int first = 1)
{
    QStringList parts;
    for (int i = first; i < argc; ++i)
        parts << moravel::app::toQString(moravel::pathFromNative(argv[i]));
    return parts.join(QLatin1Char(' '));
}

constexpr char kUsage[] =
    "Usage: moravel [FILE]\n"
    "       moravel --print-pdf OUT.pdf FILE\n"
    "       moravel ARGUMENT\n"
    "\n"
    "Moravel, an editor for Chinese plain text whose business is layout.\n"
    "\n"
    "  FILE             open FILE in the editor (an argument that contains \"/\" or\n"
    "                   \":\\\", or names an existing file); without one the editor\n"
    "                   starts with the clipboard's text\n"
    "  --print-pdf OUT.pdf FILE\n"
    "                   print FILE to OUT.pdf without a window, and end\n"
    "  ARGUMENT         any other argument: re-flow the clipboard's text (or draw\n"
    "                   it as a table when it looks like a spreadsheet copy), put\n"
    "                   the result back on the clipboard and end without a window\n"
    "  --help           show this help and end\n"
    "  --version        show the version and end\n";

}  // namespace

int main(int argc, char** argv)
{
    using namespace moravel::app;
    moravel::restartWithLargePages(argv);
    // A save past the file-size limit fails with a message instead of ending
    // the editor with its edits.
    moravel::ignoreFileSizeSignal();
    // Asking for help or the version never converts the clipboard.
    if (argc >= 2 && qstrcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc >= 2 && qstrcmp(argv[1], "--version") == 0) {
        std::puts("moravel " MORAVEL_VERSION);
        return 0;
    }
    // moravel --print-pdf OUT.pdf FILE: prints FILE to OUT.pdf with the Print
    // command's defaults, without a window (and without a display).
    if (argc >= 2 && qstrcmp(argv[1], "--print-pdf") == 0) {
        if (argc != 4) {
            std::fprintf(stderr, "usage: moravel --print-pdf OUT.pdf FILE\n");
            return 2;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return printFileToPdf(toQString(moravel::pathFromNative(argv[2])), toQString(moravel::pathFromNative(argv[3])));
    }
    // The clipboard filter has to start before any Qt application exists (it
    // forks). Qt's own options are still in argv here; the child checks the
    // argument again once Qt has taken them out.
    if (classifyStartupArgument(toU16(argumentString(argc, argv)), pathExists).kind ==
        StartupArgumentKind::ClipboardFilter) {
        if (const int rc = runClipboardFilterProcess(argc, argv); rc >= 0)
            return rc;
    }

    QApplication app(argc, argv);
    useIconThemes();
    installQtChinese(app);
    QApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("moravel"));
    // Qt's own options are taken out of argv by now.
    MainWindow w(qtServices());
    // The size and place it had when it last closed (dialogs of start-up
    // open over it).
    restoreWindowGeometry(w);
    // Recovery copies of unsaved text, in the user's private state folder.
    RecoveryKeeper* recovery = enableRecovery(w, RecoveryOptions{defaultRecoveryFolder()}, askRecovery);
    if (!w.startUp(argumentString(argc, argv)))
        return 0;
    w.show();
    // Copies left by an editor that ended without saving are offered over
    // the window.
    recovery->offerAtStart();
    const int rc = app.exec();
    saveWindowGeometry(w);
    return rc;
}
