// The column-reorder dialog: opened from the Table menu on the table around
// the caret, the list moved up and down, OK and Cancel, the refusals.
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "dialogs/column_reorder_dialog.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "table/column_reorder.h"
#include "testing/scripted_services.h"
#include "menus/entries/table.h"

namespace moravel::app {
namespace {

using testing::utf8;
using testing::Lines;
using testing::textOf;

// Three columns of widths 2, 4 and 2.
const Lines kTable = {u"┏━┯━━┯━┓", u"┃a │bc  │d ┃", u"┠─┼──┼─┨", u"┃e │f   │g ┃", u"┗━┷━━┷━┛"};

class ColumnReorder : public testing::AppTest {
protected:

    ColumnReorderDialog* open()
    {
        window->clickEntry(entry::TableSwapColumns);
        for (auto* d : window->findChildren<ColumnReorderDialog*>())
            if (d->isVisible())
                return d;
        return nullptr;
    }
    QStringList items(const ColumnReorderDialog& d)
    {
        QStringList out;
        for (int k = 0; k < d.list()->count(); ++k)
            out << d.list()->item(k)->text();
        return out;
    }
};

TEST_F(ColumnReorder, ListsTheColumnsMovesThemAndRebuildsTheTableOnOk)
{
    const std::u16string before = u"前言\r\n" + textOf(kTable) + u"后记";
    area().setText(before);
    area().setSelStart(15);  // in the first content line: the whole table gets selected
    ColumnReorderDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->windowTitle(), qs(u"表列互换"));
    EXPECT_EQ(items(*d), (QStringList{"0", "1", "2"}));

    // Up on the first item and down on the last do nothing.
    d->list()->setCurrentRow(0);
    d->upButton()->click();
    d->list()->setCurrentRow(2);
    d->downButton()->click();
    EXPECT_EQ(items(*d), (QStringList{"0", "1", "2"}));
    // 2 to the top, then 0 below 2: the order 2, 0, 1.
    d->upButton()->click();
    d->upButton()->click();
    EXPECT_EQ(items(*d), (QStringList{"2", "0", "1"}));
    EXPECT_EQ(d->list()->currentRow(), 0);

    d->okButton()->click();
    EXPECT_EQ(utf8(area().Text()),
              utf8(u"前言\r\n" +
                   textOf({u"┏━┯━┯━━┓", u"┃d │a │bc  ┃", u"┠─┼─┼──┨", u"┃g │e │f   ┃", u"┗━┷━┷━━┛"}) + u"后记"));
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(scripted.messageBox->calls.empty());
}

TEST_F(ColumnReorder, CancelAndAnUnmovedListLeaveTheText)
{
    const std::u16string before = textOf(kTable);
    area().setText(before);
    area().setSelStart(3);
    ColumnReorderDialog* d = open();
    ASSERT_NE(d, nullptr);
    d->list()->setCurrentRow(1);
    d->downButton()->click();
    d->cancelButton()->click();
    EXPECT_EQ(utf8(area().Text()), utf8(before));
    EXPECT_FALSE(d->isVisible());

    d = open();
    ASSERT_NE(d, nullptr);
    d->okButton()->click();
    EXPECT_EQ(utf8(area().Text()), utf8(before));
}

TEST_F(ColumnReorder, AWrongSelectionOrMergedCellsAreRefusedWithTheirMessage)
{
    // A selection starting one character after the top-left corner.
    const std::u16string table = textOf(kTable);
    area().setText(table);
    area().setSelStart(1);
    area().setSelLength(int(table.size()) - 1);
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(utf8(scripted.messageBox->calls[0].text), utf8(kReorderWrongSelection));
    EXPECT_EQ(utf8(scripted.messageBox->calls[0].title), "提示");
    EXPECT_EQ(utf8(area().Text()), utf8(table));

    // A row whose first two cells were merged.
    const Lines merged = {kTable[0], u"┃a       │d ┃", kTable[2], kTable[3], kTable[4]};
    area().setText(textOf(merged));
    area().setSelStart(0);
    area().setSelLength(int(textOf(merged).size()));
    ColumnReorderDialog* d = open();
    ASSERT_NE(d, nullptr);
    d->list()->setCurrentRow(2);
    d->upButton()->click();
    d->okButton()->click();
    ASSERT_EQ(scripted.messageBox->calls.size(), 2u);
    EXPECT_EQ(utf8(scripted.messageBox->calls[1].text), utf8(kReorderMergedCells));
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(merged)));
}

TEST_F(ColumnReorder, OkActsOnTheSelectionOfThatMoment)
{
    // Two tables; the dialog opened on the first, OK pressed with the second selected.
    const std::u16string first = textOf(kTable);
    const std::u16string second = textOf({u"┏━┯━┯━┓", u"┃x │y │z ┃", u"┗━┷━┷━┛"});
    area().setText(first + second);
    area().setSelStart(3);
    ColumnReorderDialog* d = open();
    ASSERT_NE(d, nullptr);
    d->list()->setCurrentRow(1);
    d->upButton()->click();  // 1, 0, 2
    area().setSelStart(int(first.size()));
    area().setSelLength(int(second.size()));
    d->okButton()->click();
    EXPECT_EQ(utf8(area().Text()), utf8(first + textOf({u"┏━┯━┯━┓", u"┃y │x │z ┃", u"┗━┷━┷━┛"})));
}

// The list makes its first row current when it takes the focus, without
// choosing it: with no row chosen both buttons do nothing.
TEST_F(ColumnReorder, MovesNeedAChosenRow)
{
    area().setText(textOf(kTable));
    area().setSelStart(3);
    ColumnReorderDialog* d = open();
    ASSERT_NE(d, nullptr);
    for (QPushButton* b : {d->downButton(), d->upButton()}) {
        d->list()->setCurrentRow(b == d->downButton() ? 0 : 2, QItemSelectionModel::NoUpdate);
        d->list()->clearSelection();
        ASSERT_TRUE(d->list()->selectedItems().isEmpty());
        b->click();
        EXPECT_EQ(items(*d), (QStringList{"0", "1", "2"})) << b->text().toStdString();
    }
    d->list()->setCurrentRow(0);  // chosen: it moves
    d->downButton()->click();
    EXPECT_EQ(items(*d), (QStringList{"1", "0", "2"}));
}

}  // namespace
}  // namespace moravel::app
