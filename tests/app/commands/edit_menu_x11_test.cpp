// Cut, copy and paste through the real X11 clipboard, with xclip as the
// other program. Runs only under the script that starts its own Xvfb
// (tests/scripts/edit_clipboard_x11.sh sets MORAVEL_REAL_CLIPBOARD);
// skipped everywhere else so that no test touches a user's clipboard.
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "menus/entries/edit.h"

namespace moravel::app {
namespace {

// Runs xclip while this process keeps serving its own clipboard.
QByteArray xclip(const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(QStringLiteral("xclip"), args);
    if (!input.isNull()) {
        p.write(input);
        p.closeWriteChannel();
    }
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (p.state() != QProcess::NotRunning)
        loop.exec();
    return p.readAllStandardOutput();
}

QByteArray clipboardFromOutside()
{
    return xclip({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                  QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
}

// Waits until the clipboard holds `text` as this process sees it.
bool waitForClipboard(ClipboardService& c, std::u16string_view text)
{
    for (int i = 0; i < 100; ++i) {
        if (c.text() == text)
            return true;
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return false;
}

TEST(RealClipboard, CutCopyAndPasteMeetOtherPrograms)
{
    if (qEnvironmentVariableIsEmpty("MORAVEL_REAL_CLIPBOARD") || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs the X11 script (tests/scripts/edit_clipboard_x11.sh)";
    const std::unique_ptr<Workbench> wOwner = makeMainWindow(qtServices());
    Workbench& w = *wOwner;
    w.startUp(QString());
    EditArea& area = *w.editArea();
    area.setText(u"甲乙丙\r\n丁");
    area.setSelStart(1);
    area.setSelLength(4);
    w.clickEntry(entry::Copy);  // copy
    EXPECT_EQ(clipboardFromOutside(), QByteArray("乙丙\r\n"));  // put there exactly

    area.setSelStart(0);
    area.setSelLength(1);
    w.clickEntry(entry::Cut);  // cut
    EXPECT_EQ(clipboardFromOutside(), QByteArray("甲"));
    EXPECT_EQ(area.Text(), u"乙丙\r\n丁");

    // Another program's text, with LF lines, pasted over the selection.
    xclip({QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
          QByteArray("外部\nline"));
    ASSERT_TRUE(waitForClipboard(*w.services().clipboard, u"外部\r\nline"));
    area.setSelStart(0);
    area.setSelLength(2);
    w.clickEntry(entry::Paste);  // paste
    EXPECT_EQ(area.Text(), u"外部\r\nline\r\n丁");
}

}  // namespace
}  // namespace moravel::app
