/*
 * Checks that each Tidy entry runs its text function on the whole edit area after backing the text
 * up to the clipboard, and that the panel opened by CombinedReflow lists twelve operations that
 * can be ticked, moved and applied. Expected texts are not fixed strings: each test calls the same
 * reflow and tidy functions directly on the input and compares the area's text with their result.
 * Panel tests go through openPanel first and then drive the panel only through its click method,
 * so button handling is covered as the user reaches it.
 */
#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "reflow/linedlcp.h"
#include "reflow/tidy.h"
#include "dialogs/tidy_panel.h"
#include "app_fixture.h"
#include "testing/scripted_services.h"
#include "menus/entries/edit.h"
#include "menus/entries/tidy.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::ScriptedServices;
using testing::utf8;

class TidyMenu : public AppTest {
protected:
    // Clicks CombinedReflow, then looks the panel up by its object name "Frame2"; findChild gives
    // null when no such child exists, so callers that depend on it check with ASSERT_NE.
    TidyPanel* openPanel()
    {
        window->clickEntry(entry::CombinedReflow);
        return window->findChild<TidyPanel*>(QStringLiteral("Frame2"));
    }
    void setAutoPaste(bool on) { window->entryAction(entry::AutoPaste)->setChecked(on); }
    // Ticks the item with that text.
    static void tick(TidyPanel* p, const char* name)
    {
        // An exact match must find exactly one item; a failed ASSERT inside this helper returns
        // only from the helper, and the test goes on.
        const auto found = p->list()->findItems(QString::fromUtf8(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        found[0]->setCheckState(Qt::Checked);
    }
};

TEST_F(TidyMenu, EveryEntryRunsItsFunctionOnTheWholeTextAfterTheClipboardBackup)
{
    // Mixes leading and trailing spaces, a repeated line, blank lines, a numbered line with
    // half-width punctuation and an inner space, giving each function something to act on.
    const std::u16string text = u"  第一行  \r\n第一行  \r\n\r\n\r\n2.第二段,很好.\r\nabc d";
    using namespace entry;
    // Pairs each entry with the function whose result it must reproduce on the same input.
    const struct {
        EntryId entry;
        std::u16string (*f)(std::u16string_view);
    } entries[] = {{OneKeyReflow, linedlcp},  {TidyDigitLineStarts, digcp},  {TidyJoinLines, spcp},
                   {TidyLeadingSpaces, DellSpace}, {TidyTrailingSpaces, DelrSpace}, {TidyInnerSpaces, DnSpace},
                   {TidyRepeatedLines, Delagain},  {TidyBlankLines, DelSpace},   {TidyAddBlankLines, addline},
                   {TidyIndent, addSpace},         {TidyPunctuation, jh2slh},    {TidyFullWidthPunctuation, bjbd2qjbd},
                   {TidyClearJunk, clearma}};
    for (const auto& e : entries) {
        area().setText(text);
        area().setSelStart(3);
        // The selection is set only to show that it plays no part: the expected text is the
        // function applied to the whole text.
        area().setSelLength(2);  // the selection is ignored
        scripted.clipboard->content = u"old";
        window->clickEntry(e.entry);
        EXPECT_EQ(utf8(area().Text()), utf8(e.f(text))) << e.entry.index;
        // The clipboard holds the whole text as it was before the change, not the selected two
        // characters.
        EXPECT_EQ(utf8(scripted.clipboard->content), utf8(text)) << e.entry.index;
    }
}

TEST_F(TidyMenu, WithAutoPasteOnNoEntryTouchesTheClipboard)
{
    setAutoPaste(true);
    area().setText(u"a  b");
    scripted.clipboard->content = u"kept";
    // CombinedReflow only opens the panel, so the text ends as DnSpace(linedlcp("a  b")): the
    // reflow and then the inner-space removal.
    for (EntryId e : {entry::OneKeyReflow, entry::CombinedReflow, entry::TidyInnerSpaces})
        window->clickEntry(e);
    EXPECT_EQ(utf8(scripted.clipboard->content), "kept");
    EXPECT_EQ(utf8(area().Text()), utf8(DnSpace(linedlcp(u"a  b"))));
}

TEST_F(TidyMenu, PanelOpensDockedWithTheTwelveOperationsUnticked)
{
    area().setText(u"text");
    scripted.clipboard->content = u"old";
    TidyPanel* p = openPanel();
    ASSERT_NE(p, nullptr);
    // Opening the panel runs the same clipboard backup as the other entries, but leaves the text
    // unchanged.
    EXPECT_EQ(utf8(scripted.clipboard->content), "text");  // entry 1 backs up too
    EXPECT_EQ(utf8(area().Text()), "text");
    EXPECT_TRUE(p->isVisibleTo(window.get()));
    const QStringList expected = {
        QStringLiteral("带数字行首视为段首"), QStringLiteral("删除非段落换行"), QStringLiteral("删除段首空格"),
        QStringLiteral("删除段尾空格"), QStringLiteral("删除段内空格"), QStringLiteral("删除连续重复行"),
        QStringLiteral("删除多余空行"), QStringLiteral("增加段后空行"), QStringLiteral("增加段首空格"),
        QStringLiteral("标点修正"), QStringLiteral("半角标点符号转全角标点符号"), QStringLiteral("清除网页干扰码(半角乱码)")};
    EXPECT_EQ(p->items(), expected);
    EXPECT_TRUE(p->tickedItems().isEmpty());
    const char* captions[] = {"全选(&A)", "全否(&N)", "下移(&D)", "上移(&U)", "应用(&O)", "取消(&C)"};
    // Buttons 0 to 5 are cast to TidyPanel::Button; their object names run from Cmdonek_0 to
    // Cmdonek_5.
    for (int b = 0; b < 6; ++b) {
        EXPECT_EQ(p->button(TidyPanel::Button(b))->text().toStdString(), captions[b]);
        EXPECT_EQ(p->button(TidyPanel::Button(b))->objectName(), QStringLiteral("Cmdonek_%1").arg(b));
    }
    // Lower right corner of the window.
    EXPECT_GT(p->geometry().center().x(), window->width() / 2);
    EXPECT_GT(p->geometry().center().y(), window->height() / 2);

    p->click(TidyPanel::TickAll);
    EXPECT_EQ(p->tickedItems(), expected);
    p->click(TidyPanel::UntickAll);
    EXPECT_TRUE(p->tickedItems().isEmpty());

    // Reopening rebuilds the list: ticks and order are lost.
    tick(p, "标点修正");
    p->list()->setCurrentRow(0);
    p->click(TidyPanel::MoveDown);
    // Reopening returns the same panel object, yet the tick and the moved item set before it are
    // gone.
    EXPECT_EQ(openPanel(), p);
    EXPECT_EQ(p->items(), expected);
    EXPECT_TRUE(p->tickedItems().isEmpty());

    p->click(TidyPanel::Cancel);
    EXPECT_FALSE(p->isVisibleTo(window.get()));
    EXPECT_EQ(utf8(area().Text()), "text");
}

TEST_F(TidyMenu, MovingItemsCarriesTheirTicksAndStopsAtTheEnds)
{
    TidyPanel* p = openPanel();
    QListWidget* list = p->list();
    const QStringList start = p->items();

    // Each of these three clicks is an edge case: no current item, then the first row made
    // current, then an attempt to move above the top.
    p->click(TidyPanel::MoveUp);  // no current item: nothing
    EXPECT_EQ(p->items(), start);
    p->click(TidyPanel::MoveDown);  // no current item: the first becomes current, nothing moves
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(p->items(), start);
    p->click(TidyPanel::MoveUp);  // on the first item: nothing
    EXPECT_EQ(p->items(), start);

    tick(p, "带数字行首视为段首");
    // The ticked first item moves to row 1 together with its tick, and the current row follows it.
    p->click(TidyPanel::MoveDown);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(1)->text(), start[0]);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);

    list->setCurrentRow(list->count() - 1);
    const QStringList before = p->items();
    p->click(TidyPanel::MoveDown);  // on the last item: nothing
    EXPECT_EQ(p->items(), before);
    EXPECT_EQ(list->currentRow(), list->count() - 1);
    p->click(TidyPanel::MoveUp);
    EXPECT_EQ(list->item(list->count() - 2)->text(), before.last());
    EXPECT_EQ(list->currentRow(), list->count() - 2);
}

// The list order is the order of execution; each operation backs up the
// text the previous one left.
TEST_F(TidyMenu, ApplyRunsTheTickedOperationsInListOrder)
{
    const std::u16string text = u"第一段开始\r\n继续\r\n1.编号行\r\n继续";
    area().setText(text);
    TidyPanel* p = openPanel();

    p->click(TidyPanel::Apply);  // nothing ticked
    EXPECT_EQ(utf8(area().Text()), utf8(text));

    tick(p, "带数字行首视为段首");
    tick(p, "删除非段落换行");
    tick(p, "增加段后空行");
    p->click(TidyPanel::Apply);
    // Ticked in list order, so digcp runs first, then spcp, then addline; the clipboard holds
    // spcp(digcp(text)), the text handed to the last operation.
    EXPECT_EQ(utf8(area().Text()), utf8(addline(spcp(digcp(text)))));
    EXPECT_EQ(utf8(scripted.clipboard->content), utf8(spcp(digcp(text))));
    EXPECT_TRUE(p->isVisibleTo(window.get()));

    // "删除非段落换行" first: numbered lines no longer start paragraphs.
    area().setText(text);
    p->list()->setCurrentRow(1);
    // Moves row 1 above row 0, so spcp runs before digcp; the ticks travel with their items, and
    // the same three operations stay ticked.
    p->click(TidyPanel::MoveUp);
    p->click(TidyPanel::Apply);
    EXPECT_EQ(utf8(area().Text()), utf8(addline(digcp(spcp(text)))));
    EXPECT_NE(addline(digcp(spcp(text))), addline(spcp(digcp(text))));
}

}  // namespace
}  // namespace moravel::app
