/*
 * Tests the Qt clipboard, message box and input box services against the application's real
 * clipboard and real modal dialogs. The system clipboard is set directly to play the part of other
 * programs, then read back through QtClipboard, and the reverse. Because show and ask block in a
 * modal event loop until their dialog closes, each dialog test first queues a callback with
 * whenModalOpens. That callback inspects the dialog and then closes it, so the blocking call can
 * return and be checked.
 */
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "app_test_util.h"
#include "platform/qt_services.h"

namespace moravel::app {
namespace {

using testing::utf8;

// Runs `act` on the modal dialog once it is open.
void whenModalOpens(std::function<void(QWidget*)> act)
{
    // A zero-delay timer fires only once an event loop runs, here the modal loop of the blocking
    // call made right after, which is why the callback is queued before that call; until a modal
    // widget is active it re-queues itself, polling on every pass.
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            whenModalOpens(act);
            return;
        }
        act(w);
    });
}

TEST(QtClipboardService, LineBreaksFromOtherProgramsBecomeCrLf)
{
    QtClipboard clip;
    // A lone LF and a lone CR each become CRLF, while an existing CRLF stays a single CRLF rather
    // than doubling.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\rc\r\nd"));
    EXPECT_EQ(utf8(clip.text()), "a\r\nb\r\nc\r\nd");
    // Writing through the service hands the system clipboard the text unchanged, CRLF included.
    clip.setText(u"x\r\n中");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("x\r\n中"));
    EXPECT_EQ(utf8(clip.text()), "x\r\n中");
    clip.clear();
    EXPECT_EQ(clip.text(), u"");
}

TEST(QtClipboardService, HasTextFollowsTheClipboardWhoeverChangesIt)
{
    QtClipboard clip;
    QClipboard* system = QGuiApplication::clipboard();
    system->clear(QClipboard::Clipboard);
    EXPECT_FALSE(clip.hasText());
    system->setText(QStringLiteral("from another program"));
    EXPECT_TRUE(clip.hasText());
    // An empty string counts as no text, as does image-only data below.
    system->setText(QString());
    EXPECT_FALSE(clip.hasText());
    // The clipboard takes ownership of the QMimeData passed to setMimeData, so no delete follows.
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    system->setMimeData(image);
    EXPECT_FALSE(clip.hasText());
    clip.setText(u"x");
    EXPECT_TRUE(clip.hasText());
    clip.clear();
    EXPECT_FALSE(clip.hasText());
    // Setting an empty string through the service also leaves hasText false.
    clip.setText(u"");
    EXPECT_FALSE(clip.hasText());
}

TEST(QtClipboardService, ChangeCountMovesWithEveryChangeFromAnyProgram)
{
    QtClipboard clip;
    QClipboard* system = QGuiApplication::clipboard();
    // Only inequality is checked, never a step of one: the count just has to move on each change,
    // whether from another program, setText or clear.
    auto count = [&] { return clip.changeCount().value(); };
    const std::uint64_t start = count();
    EXPECT_EQ(count(), start);  // reading changes nothing
    system->setText(QStringLiteral("from another program"));
    const std::uint64_t afterOther = count();
    EXPECT_NE(afterOther, start);
    clip.setText(u"mine");
    const std::uint64_t afterOwn = count();
    EXPECT_NE(afterOwn, afterOther);
    clip.clear();
    EXPECT_NE(count(), afterOwn);
}

// A title bar with a close button only: no minimise or maximise button
// under any window manager.
void expectCloseButtonOnly(const QWidget* w)
{
    // CustomizeWindowHint makes the window manager use only the listed button hints instead of its
    // defaults, so it must be set alongside the close hint.
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_TRUE(f & Qt::CustomizeWindowHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
}

TEST(QtDialogs, MessageAndInputBoxesHaveNoMinimiseOrMaximiseButtons)
{
    QtMessageBox box;
    whenModalOpens([](QWidget* w) {
        expectCloseButtonOnly(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    box.show(u"x", MessageIcon::Information, MessageButtons::Ok, u"提示");
    QtInputBox input;
    whenModalOpens([](QWidget* w) {
        expectCloseButtonOnly(w);
        // Equal minimum and maximum sizes mean the input box cannot be resized.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        qobject_cast<QDialog*>(w)->reject();
    });
    input.ask(u"prompt", u"提示", u"x");
}

TEST(QtMessageBoxService, ButtonsAndEscapeGiveTheirResults)
{
    QtMessageBox box;
    whenModalOpens([](QWidget* w) {
        auto* m = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->windowTitle(), QString::fromUtf8("提示"));
        // The CRLF breaks passed to show reach the box as LF, and the spaces around the second
        // line are kept.
        EXPECT_EQ(m->text(), QString::fromUtf8("第一行\n\n  第二行  "));
        EXPECT_EQ(m->icon(), QMessageBox::Warning);
        m->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(box.show(u"第一行\r\n\r\n  第二行  ", MessageIcon::Warning, MessageButtons::YesNoCancel, u"提示"),
              MessageResult::No);

    // Escape on a Yes/No/Cancel box gives Cancel; on an Ok-only box the next case shows it gives
    // Ok.
    whenModalOpens([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(box.show(u"x", MessageIcon::Warning, MessageButtons::YesNoCancel, u"提示"), MessageResult::Cancel);
    whenModalOpens([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(box.show(u"x", MessageIcon::Information, MessageButtons::Ok, u"提示"), MessageResult::Ok);
    whenModalOpens([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    EXPECT_EQ(box.show(u"x", MessageIcon::Information, MessageButtons::OkCancel, u"提示"), MessageResult::Ok);
}

TEST(QtInputBoxService, OkGivesTheEntryAndCancelTheEmptyString)
{
    QtInputBox input;
    whenModalOpens([](QWidget* w) {
        auto* entry = w->findChild<QLineEdit*>();
        ASSERT_NE(entry, nullptr);
        // One more event-loop pass before inspecting the entry, so the dialog has finished showing
        // with its default answer selected.
        QTimer::singleShot(0, [w, entry] {
            // The default answer is selected: typing replaces it.
            EXPECT_EQ(entry->selectedText(), QStringLiteral("1234567890"));
            entry->insert(QStringLiteral("ab"));
            qobject_cast<QDialog*>(w)->accept();
        });
    });
    EXPECT_EQ(utf8(input.ask(u"prompt", u"提示", u"1234567890")), "ab");

    whenModalOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // Rejecting gives the empty string even though a default answer was offered.
    EXPECT_EQ(utf8(input.ask(u"prompt", u"提示", u"keep")), "");
}

}  // namespace
}  // namespace moravel::app
