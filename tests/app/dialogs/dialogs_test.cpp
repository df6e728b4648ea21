// What every dialog of the editor shares: its window (fixed size, no
// minimise or maximise button), a keyboard that reaches every control, and
// the digit-only number boxes.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>

#include "app_fixture.h"
#include "dialogs/auto_table_dialog.h"
#include "dialogs/char_art_dialog.h"
#include "dialogs/column_reorder_dialog.h"
#include "dialogs/find_dialog.h"
#include "printing/page_setup_dialog.h"
#include "platform/qt_text.h"
#include "dialogs/symbol_dialog.h"
#include "dialogs/text_to_table_dialog.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/entries/table.h"

namespace moravel::app {
namespace {

class Dialogs : public testing::AppTest {
protected:
    struct Opener {
        const char* name;
        std::function<void()> open;
    };

    // Each dialog, opened as the user opens it.
    std::vector<Opener> openers()
    {
        return {
            {"Frmfind", [this] { click(entry::Find); }},
            {"Frmwbbg",
             [this] {
                 area().setText(u"ab\tcd\r\nef\tgh");
                 select(0, area().TextLength());
                 click(entry::TextToTable);
             }},
            {"Frmblhh",
             [this] {
                 area().setText(u"┏━┯━┓\r\n┃a │b ┃\r\n┗━┷━┛\r\n");
                 area().setSelStart(8);
                 click(entry::TableSwapColumns);
             }},
            {"Frmzhua", [this] { click(entry::PictureToText); }},
            {"Frmfuho", [this] { click(entry::InsertSymbol); }},
            {"Frmpset", [this] { click(entry::PrintSetup); }},
            {"Frmexcel", [this] { click(entry::AutoTable); }},
            {"fontDialog", [this] { click(entry::EditFont); }},
        };
    }

    QDialog* shown(const char* name)
    {
        for (QDialog* d : window->findChildren<QDialog*>(QString::fromLatin1(name)))
            if (d->isVisible())
                return d;
        return nullptr;
    }

    // The widgets a user works with; an editable box's line is its box's,
    // a list's scroll bars are the list's.
    static QWidget* control(QWidget* w, QWidget* dialog)
    {
        for (QWidget* p = w ? w->parentWidget() : nullptr; p && p != dialog; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p))
                return control(p, dialog);
        for (; w && w != dialog; w = w->parentWidget()) {
            if (qobject_cast<QComboBox*>(w))
                return w;
            if (qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w) ||
                qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w))
                return w;
        }
        return nullptr;
    }
};

// Fixed size, a close button and no minimise or maximise button, whatever
// the window manager; every dialog through the same flags.
TEST_F(Dialogs, EveryDialogIsFixedSizeWithoutMinimiseOrMaximise)
{
    for (const Opener& o : openers()) {
        SCOPED_TRACE(o.name);
        o.open();
        QDialog* d = shown(o.name);
        ASSERT_NE(d, nullptr);
        const Qt::WindowFlags f = d->windowFlags();
        EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(f.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        EXPECT_EQ(d->size(), d->minimumSize());
        d->close();
    }
}

// Tab from control to control reaches every control of every dialog (on
// each tab of a tab strip). Qt's own font dialog keeps its sample line out
// of the chain by design.
TEST_F(Dialogs, TabReachesEveryControl)
{
    for (const Opener& o : openers()) {
        if (std::string_view(o.name) == "fontDialog")
            continue;
        SCOPED_TRACE(o.name);
        o.open();
        QDialog* d = shown(o.name);
        ASSERT_NE(d, nullptr);
        auto* tabs = d->findChild<QTabWidget*>();
        for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
            if (tabs)
                tabs->setCurrentIndex(page);
            std::set<QWidget*> controls;
            // A control that hands its focus to another is reached there.
            for (QWidget* w : d->findChildren<QWidget*>())
                if (control(w, d) == w && w->isVisibleTo(d) && w->isEnabled())
                    controls.insert(w->focusProxy() ? control(w->focusProxy(), d) : w);
            // The symbol palette is one control.
            if (auto* symbols = qobject_cast<SymbolDialog*>(d))
                controls.insert(symbols->frame());
            std::set<QWidget*> reached;
            for (std::size_t i = 0; i < 3 * controls.size() + 3; ++i) {
                QWidget* at = d->focusWidget() ? d->focusWidget() : d;
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(at, &tab);
                if (QWidget* f = d->focusWidget())
                    reached.insert(controls.count(f) ? f : control(f, d));
            }
            for (QWidget* c : controls)
                EXPECT_TRUE(reached.count(c)) << "page " << page << ": " << c->metaObject()->className() << " "
                                              << c->objectName().toStdString();
        }
        d->close();
    }
}

// The number boxes: Delete and Backspace edit, other characters and
// input-method text that is not digits are refused, Enter neither types nor
// closes the dialog.
TEST_F(Dialogs, NumberBoxesTakeDigitsAndEditingKeysOnly)
{
    click(entry::PrintSetup);
    auto* setup = qobject_cast<PageSetupDialog*>(shown("Frmpset"));
    ASSERT_NE(setup, nullptr);
    area().setText(u"abc\r\ndef");
    select(0, area().TextLength());
    click(entry::TextToTable);
    auto* table = qobject_cast<TextToTableDialog*>(shown("Frmwbbg"));
    ASSERT_NE(table, nullptr);
    const std::vector<QLineEdit*> boxes = {setup->marginBox(0), setup->marginBox(1), setup->marginBox(2),
                                           setup->marginBox(3), table->txtgd(0),     table->txtgd(1)};

    const auto key = [](int k, const QString& text) {
        return [k, text](QLineEdit* box) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
            QCoreApplication::sendEvent(box, &e);
        };
    };
    const auto commit = [](const QString& text) {
        return [text](QLineEdit* box) {
            QInputMethodEvent e;
            e.setCommitString(text);
            QCoreApplication::sendEvent(box, &e);
        };
    };
    const struct {
        const char* what;
        int caret;
        std::function<void(QLineEdit*)> send;
        const char* expected;
    } cases[] = {
        {"Delete, which types U+007F", 0, key(Qt::Key_Delete, QStringLiteral("\x7f")), "2"},
        {"Backspace", 2, key(Qt::Key_Backspace, QStringLiteral("\b")), "1"},
        {"a letter", 2, key(Qt::Key_X, QStringLiteral("x")), "12"},
        {"a minus sign", 0, key(Qt::Key_Minus, QStringLiteral("-")), "12"},
        {"input-method text", 2, commit(qs(u"一")), "12"},
        {"input-method text with a digit", 1, commit(qs(u"5五")), "12"},
        {"Enter", 2, key(Qt::Key_Return, QStringLiteral("\r")), "12"},
    };
    for (QLineEdit* box : boxes) {
        for (const auto& c : cases) {
            box->setText(QStringLiteral("12"));
            box->setCursorPosition(c.caret);
            c.send(box);
            EXPECT_EQ(box->text().toStdString(), c.expected) << box->objectName().toStdString() << ": " << c.what;
        }
    }
    // Enter in a margin box left the page setup open, nothing stored.
    EXPECT_TRUE(setup->isVisible());
    EXPECT_TRUE(table->isVisible());
}

}  // namespace
}  // namespace moravel::app
