// The editor under a real Wayland compositor: the main window on the Qt
// services (the real clipboard goes through the compositor), with only the
// file dialogs and message boxes scripted. Runs under
// tests/scripts/wayland_session.sh, which starts weston and sets
// MORAVEL_WAYLAND_SESSION (and MORAVEL_WAYLAND_SEAT where the compositor has
// a seat, without which Wayland has no clipboard at all); skipped elsewhere.
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "commands/clipboard_modes.h"
#include "editor/edit_area.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "platform/services.h"
#include "testing/scripted_services.h"
#include "window/make_main_window.h"

namespace moravel::app {
namespace {

using testing::readFile;
using testing::ScriptedServices;
using testing::typeText;
using testing::utf8;
using testing::writeFile;

bool underWayland() { return !qEnvironmentVariableIsEmpty("MORAVEL_WAYLAND_SESSION") && QGuiApplication::platformName() == "wayland"; }
bool withSeat() { return !qEnvironmentVariableIsEmpty("MORAVEL_WAYLAND_SEAT"); }

class WaylandSession : public ::testing::Test {
protected:
    ScriptedServices scripted;
    QTemporaryDir dir;
    std::unique_ptr<Workbench> window;

    void SetUp() override
    {
        if (!underWayland())
            GTEST_SKIP() << "needs a Wayland compositor (tests/scripts/wayland_session.sh)";
        Services services = qtServices();
        services.fileDialog = scripted.fileDialog;
        services.messageBox = scripted.messageBox;
        window = makeMainWindow(services);
        ASSERT_TRUE(window->startUp(QString()));
        window->show();
        // Exposed once the compositor has configured and shown the surface.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 10000));
    }

    EditArea& area() { return *window->editArea(); }
};

TEST_F(WaylandSession, OpenTypeCopyPasteAndSave)
{
    // Open: a GBK file through the File menu.
    const QString in = writeFile(dir, QStringLiteral("in.txt"), QByteArray("\xbc\xd7\xd2\xd2\r\n"));
    scripted.fileDialog->answers.push_back(in);
    window->clickEntry(entry::Open);
    ASSERT_EQ(utf8(area().Text()), "甲乙\r\n");

    // Type at the end, as key events reach the edit area.
    area().setFocus();
    area().setSelStart(area().TextLength());
    typeText(&area(), QStringLiteral("丙丁ab"));
    QTest::keyClick(&area(), Qt::Key_Return);
    ASSERT_EQ(utf8(area().Text()), "甲乙\r\n丙丁ab\r\n");

    if (withSeat()) {
        // Copy and paste inside the program through the compositor's
        // clipboard: the typed line, pasted at the end.
        area().setSelStart(4);
        area().setSelLength(4);
        window->clickEntry(entry::Copy);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("丙丁ab"));
        area().setSelStart(area().TextLength());
        window->clickEntry(entry::Paste);
        EXPECT_EQ(utf8(area().Text()), "甲乙\r\n丙丁ab\r\n丙丁ab");
    } else {
        std::printf("no seat: the clipboard steps run in the session with a seat\n");
        area().setSelStart(area().TextLength());
        typeText(&area(), QStringLiteral("丙丁ab"));
    }

    // Save under a new name: the save dialog's answer is scripted.
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    scripted.fileDialog->answers.push_back(out);
    window->clickEntry(entry::SaveAs);
    // GBK, as the file came in.
    EXPECT_EQ(readFile(out), QByteArray("\xbc\xd7\xd2\xd2\r\n\xb1\xfb\xb6\xa1" "ab\r\n\xb1\xfb\xb6\xa1" "ab"));
    EXPECT_EQ(window->state.currentFile, out);
}

// Auto paste under Wayland: the first switch-on tells what Wayland allows;
// with the window in front, another program's copy is pasted.
TEST_F(WaylandSession, AutoPasteTellsWhatWaylandAllowsAndPastesWhileInFront)
{
    window->clickEntry(entry::AutoPaste);
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(scripted.messageBox->calls[0].text, kAutoPasteWaylandNote);
    window->clickEntry(entry::AutoPaste);  // off
    window->clickEntry(entry::AutoPaste);  // on again: told once is enough
    EXPECT_EQ(scripted.messageBox->calls.size(), 1u);
    if (!withSeat())
        return;

    // wl-copy takes the focus for a moment; the selection comes back to the
    // window with the focus. The first tick has pasted what the clipboard
    // held before.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
    QTest::qWait(1500);
    const std::string before = utf8(area().Text());
    QProcess copy;
    copy.setStandardOutputFile(QProcess::nullDevice());
    copy.setStandardErrorFile(QProcess::nullDevice());
    copy.start(QStringLiteral("wl-copy"), {QStringLiteral("外部\nline")});
    ASSERT_TRUE(copy.waitForFinished(10000));
    ASSERT_EQ(copy.exitCode(), 0);
    for (int i = 0; i < 50 && utf8(area().Text()) == before; ++i)
        QTest::qWait(100);
    EXPECT_EQ(utf8(area().Text()), before + "外部\r\nline\r\n");
}

}  // namespace
}  // namespace moravel::app
