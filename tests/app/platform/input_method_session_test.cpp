// Typing through a real input-method framework on X11: pinyin typed with
// xdotool, composed by the framework's engine, committed into the text;
// after every move of the caret the framework's candidate window must stand
// at the caret. A plain Qt text box goes through the same steps first, as
// the control: when it fails too, the framework is at fault, not the
// editor. Runs under tests/scripts/input_method_session.sh, which starts
// Xvfb, a session bus and the framework and sets MORAVEL_IM_SESSION (the
// framework's name), MORAVEL_IM_CANDIDATE_CLASS (the class of its
// candidate window), MORAVEL_IM_SWITCH_ON (the command that switches its
// pinyin engine on) and MORAVEL_IM_CLICK ("commits" where a click while
// composing commits); skipped elsewhere.
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "platform/services.h"
#include "testing/scripted_services.h"
#include "window/make_main_window.h"

namespace moravel::app {
namespace {

using testing::readFile;
using testing::ScriptedServices;
using testing::utf8;
using testing::writeFile;

// How far the candidate window may stand from the caret's bottom left
// corner (a frame, rounding).
constexpr int kSlack = 4;

bool underFramework()
{
    return !qEnvironmentVariableIsEmpty("MORAVEL_IM_SESSION") && QGuiApplication::platformName() == "xcb";
}

QString xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The framework's candidate window while it shows: the largest shown window
// of its class (the framework keeps small helper windows of the same class).
std::optional<QRect> candidateWindow()
{
    std::optional<QRect> best;
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"),
                                 qEnvironmentVariable("MORAVEL_IM_CANDIDATE_CLASS")});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        QRect r;
        for (const QString& line : xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                                       .split(u'\n', Qt::SkipEmptyParts)) {
            const int v = line.section(u'=', 1).toInt();
            if (line.startsWith(QStringLiteral("X=")))
                r.moveLeft(v);
            else if (line.startsWith(QStringLiteral("Y=")))
                r.moveTop(v);
            else if (line.startsWith(QStringLiteral("WIDTH=")))
                r.setWidth(v);
            else if (line.startsWith(QStringLiteral("HEIGHT=")))
                r.setHeight(v);
        }
        if (r.width() > 20 && r.height() > 20 && (!best || r.width() * r.height() > best->width() * best->height()))
            best = r;
    }
    return best;
}

// The caret's rectangle on the screen, as the focused widget tells the
// input method (inside the preedit while composing).
QRect caretOnScreen()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return {};
    const QRect r = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {w->mapToGlobal(r.topLeft()), r.size()};
}

void click(QWidget* w, QPoint p)
{
    const QPoint g = w->mapToGlobal(p);
    xdotool({QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    QTest::qWait(300);
}

// Types `pinyin` and waits for the candidate window to stand under the
// caret: where the caret was when composing began, or the input method's
// caret inside the preedit (frameworks and widgets differ in which they
// follow); then commits the first candidate with Space.
void composeAt(const char* step, const QString& pinyin)
{
    const QRect before = caretOnScreen();
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), pinyin});
    std::optional<QRect> window;
    QRect caret;
    auto under = [&](const QRect& c) {
        return window && std::abs(window->left() - c.left()) <= kSlack &&
               std::abs(window->top() - (c.bottom() + 1)) <= kSlack;
    };
    // Or anywhere under the preedit between the two: a framework may place
    // its window at the caret it was told of a key or two earlier. A window
    // left at an old caret is on another row or outside the preedit.
    auto alongPreedit = [&] {
        return window && caret.top() == before.top() && window->left() >= before.left() - kSlack &&
               window->left() <= caret.left() + kSlack && std::abs(window->top() - (caret.bottom() + 1)) <= kSlack;
    };
    bool placed = false;
    for (int i = 0; i < 50 && !placed; ++i) {
        QTest::qWait(100);
        caret = caretOnScreen();
        window = candidateWindow();
        placed = under(before) || under(caret) || alongPreedit();
    }
    EXPECT_TRUE(placed) << step << ": the candidate window "
                        << (window ? QStringLiteral("is at %1,%2").arg(window->left()).arg(window->top())
                                   : QStringLiteral("never showed"))
                               .toStdString()
                        << ", the caret's bottom left corner at " << before.left() << "," << before.bottom() + 1
                        << " (in the preedit: " << caret.left() << "," << caret.bottom() + 1 << ")";
    QTest::qWait(1000);  // the engine has taken every key
    xdotool({QStringLiteral("key"), QStringLiteral("space")});
    // The candidate window goes once the commit is made.
    for (int i = 0; i < 50 && candidateWindow(); ++i)
        QTest::qWait(100);
    QTest::qWait(300);
}

// A click while composing ends the composition; whether what was shown is
// committed or dropped is the framework's choice (ibus commits it, fcitx5
// drops it), the same in any Qt text box.
bool clickCommits() { return qEnvironmentVariable("MORAVEL_IM_CLICK") == QStringLiteral("commits"); }

bool activate(QWidget* w, QWidget* focus)
{
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w, 10000))
        return false;
    focus->setFocus();
    QTest::qWait(500);  // the framework's input context follows the focus
    // The pinyin engine switched on with the window in front, as a user
    // does with the framework's key.
    const QStringList on = qEnvironmentVariable("MORAVEL_IM_SWITCH_ON").split(u' ', Qt::SkipEmptyParts);
    if (!on.isEmpty() && QProcess::execute(on.front(), on.mid(1)) < 0)
        return false;
    QTest::qWait(500);
    return QApplication::focusWidget() == focus;
}

// The control: a plain Qt text box, typed into, clicked elsewhere, typed
// into again, clicked while composing.
TEST(InputMethodSession, ControlTextBox)
{
    if (!underFramework())
        GTEST_SKIP() << "needs an input-method framework (tests/scripts/input_method_session.sh)";
    QTextEdit box;
    box.setWindowTitle(QStringLiteral("control"));
    box.setGeometry(100, 100, 500, 300);
    box.setPlainText(QStringLiteral("甲乙\n"));
    ASSERT_TRUE(activate(&box, &box));
    composeAt("at the first caret", QStringLiteral("nihao"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("你好甲乙\n"));
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    click(box.viewport(), box.cursorRect(end).center());
    EXPECT_EQ(box.textCursor().position(), end.position());
    composeAt("after a click", QStringLiteral("zhongwen"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("你好甲乙\n中文"));
    // A click while composing commits what is shown where it stands.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("shijie")});
    QTest::qWait(1500);
    QTextCursor start(box.document());
    click(box.viewport(), box.cursorRect(start).center());
    EXPECT_EQ(box.toPlainText(), clickCommits() ? QStringLiteral("你好甲乙\n中文世界") : QStringLiteral("你好甲乙\n中文"));
    EXPECT_EQ(box.textCursor().position(), 0);
}

// The editor: the same steps in the main window, a key move and typing
// again, a click while composing, then saved with Ctrl+S.
TEST(InputMethodSession, Editor)
{
    if (!underFramework())
        GTEST_SKIP() << "needs an input-method framework (tests/scripts/input_method_session.sh)";
    ScriptedServices scripted;
    QTemporaryDir dir;
    Services services = qtServices();
    services.fileDialog = scripted.fileDialog;
    services.messageBox = scripted.messageBox;
    const QString file = writeFile(dir, QStringLiteral("doc.txt"), QByteArray("\xbc\xd7\xd2\xd2\r\n"));  // 甲乙
    const std::unique_ptr<Workbench> window = makeMainWindow(services);
    ASSERT_TRUE(window->startUp(file));
    window->setGeometry(100, 100, 700, 400);
    EditArea& area = *window->editArea();
    ASSERT_TRUE(activate(window.get(), &area));
    composeAt("at the first caret", QStringLiteral("nihao"));
    EXPECT_EQ(utf8(area.Text()), "你好甲乙\r\n");
    click(area.viewport(), area.cellRect(4).center() + QPoint(area.grid().cellWidth() / 2, 0));  // after 乙
    EXPECT_EQ(area.SelStart(), 4);
    composeAt("after a click", QStringLiteral("zhongwen"));
    EXPECT_EQ(utf8(area.Text()), "你好甲乙中文\r\n");
    xdotool({QStringLiteral("key"), QStringLiteral("Down")});
    QTest::qWait(300);
    composeAt("after a key", QStringLiteral("ceshi"));
    EXPECT_EQ(utf8(area.Text()), "你好甲乙中文\r\n测试");
    // A click while composing commits what is shown where it stands.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("shijie")});
    QTest::qWait(1500);
    click(area.viewport(), area.cellRect(0).center() - QPoint(area.grid().cellWidth() / 2, 0));
    EXPECT_EQ(utf8(area.Text()), clickCommits() ? "你好甲乙中文\r\n测试世界" : "你好甲乙中文\r\n测试");
    EXPECT_TRUE(area.preedit().isEmpty());
    EXPECT_EQ(area.SelStart(), 0);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    QByteArray saved;
    const QByteArray want = QByteArray("\xc4\xe3\xba\xc3\xbc\xd7\xd2\xd2\xd6\xd0\xce\xc4\r\n\xb2\xe2\xca\xd4") +
                            (clickCommits() ? QByteArray("\xca\xc0\xbd\xe7") : QByteArray());
    for (int i = 0; i < 30 && saved != want; ++i) {
        QTest::qWait(100);
        saved = readFile(file);
    }
    EXPECT_EQ(saved.toHex(' ').toStdString(), want.toHex(' ').toStdString());
}

}  // namespace
}  // namespace moravel::app
