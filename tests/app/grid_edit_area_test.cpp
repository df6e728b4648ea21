/*
 * Tests GridEditArea both as a text model and as a widget. Writes through setText and setSelText
 * turn every line break into CR LF. Selections and the caret never split a break. Each changed
 * notification replays exactly onto a shadow copy kept by ChangeReplay. Keys, mouse clicks, input
 * method events and line queries map between model positions and grid cells. Each test builds its
 * own area. ChangeReplay copies the text when it is constructed, so it must be made after the
 * starting text is set.
 */
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

#include "app_test_util.h"
#include "grid_edit_area.h"
#include "testing/scripted_services.h"
#include "text/gbk.h"

namespace moravel::app {
namespace {

using testing::typeText;
using testing::utf8;

TEST(GridEditAreaModel, LineBreaksCountTwoAndAnyBreakWrittenBecomesCrLf)
{
    // Each case pairs what is written with what Text() then returns. A lone LF, a lone CR and
    // U+2029 each become CR LF. "\n\r" is two breaks, not one, because LF comes first. For
    // example, "a\n\rb" reads back as "a\r\n\r\nb", six code units.
    const struct {
        std::u16string_view written;
        std::u16string_view read;
    } cases[] = {
        {u"", u""},
        {u"abc", u"abc"},
        {u"a\r\nb", u"a\r\nb"},
        {u"a\nb", u"a\r\nb"},
        {u"a\rb", u"a\r\nb"},
        {u"a\n\rb", u"a\r\n\r\nb"},
        {u"a\r\n\nb\r", u"a\r\n\r\nb\r\n"},
        {u"中文\r\n┏━┓\n表", u"中文\r\n┏━┓\r\n表"},
        {u"a\u2029z", u"a\r\nz"},
    };
    GridEditArea area;
    for (const auto& c : cases) {
        // A selection left over from the previous case must not survive setText: start and length
        // both read 0 afterwards.
        area.setSelStart(0);
        area.setSelLength(3);
        area.setText(c.written);
        EXPECT_EQ(utf8(area.Text()), utf8(c.read));
        // TextLength counts code units of the stored text, so each CR LF break adds two.
        EXPECT_EQ(area.TextLength(), int(c.read.size()));
        EXPECT_EQ(area.SelStart(), 0);
        EXPECT_EQ(area.SelLength(), 0);
        // The same through the selection.
        area.setText(u"<>");
        area.setSelStart(1);
        area.setSelText(c.written);
        EXPECT_EQ(utf8(area.Text()), "<" + utf8(c.read) + ">");
        EXPECT_EQ(area.SelStart(), 1 + int(c.read.size()));
    }
}

TEST(GridEditAreaModel, SelectionInModelPositionsAndBreaksKeptWhole)
{
    GridEditArea area;
    // The positions are "one" 0 to 2, CR 3, LF 4, "two" 5 to 7, CR 8, LF 9 and "three" 10 to 14,
    // so TextLength is 15.
    area.setText(u"one\r\ntwo\r\nthree");
    area.setSelStart(2);
    // Start 2 with length 6 ends at 8. The selection holds "e", the first break and "two", and
    // GetSel reports the same span as cpMin and cpMax.
    area.setSelLength(6);
    EXPECT_EQ(utf8(area.SelText()), "e\r\ntwo");
    EXPECT_EQ(area.GetSel().cpMin, 2);
    EXPECT_EQ(area.GetSel().cpMax, 8);
    area.setSelStart(4);  // between CR and LF: the end of the line
    EXPECT_EQ(area.SelStart(), 3);
    area.setSelStart(2);
    area.setSelLength(2);  // would end between CR and LF: takes the break
    EXPECT_EQ(utf8(area.SelText()), "e\r\n");
    area.setSelLength(-1);  // changes nothing
    EXPECT_EQ(area.SelLength(), 3);
    // An overlong length is clamped to the end of the text: from start 2 that is 15 - 2 = 13.
    area.setSelLength(1000);
    EXPECT_EQ(area.SelLength(), area.TextLength() - 2);
    // Replacing the 13-unit selection with nothing leaves "on", and the caret stays at the old
    // start.
    area.setSelText(u"");
    EXPECT_EQ(utf8(area.Text()), "on");
    EXPECT_EQ(area.SelStart(), 2);
}

// Every change notification applied to a copy gives the area's text, and
// the removed text it carries is what the copy loses.
class ChangeReplay {
public:
    // The shadow starts as the area's text at construction. Every later changed(pos, removed,
    // added) is checked against it and then applied to it.
    explicit ChangeReplay(GridEditArea& area) : area_(area), shadow_(area.Text())
    {
        QObject::connect(&area, &GridEditArea::changed, [this](int pos, int removed, int added) {
            // A failing ASSERT here only returns from the lambda. It still fails the test, and
            // that notification is then not applied to the shadow.
            ASSERT_GE(pos, 0);
            ASSERT_LE(pos + removed, int(shadow_.size()));
            // removedText must still hold what the change took out when the signal arrives. It is
            // therefore compared with the shadow before the shadow is updated.
            EXPECT_EQ(utf8(area_.removedText()), utf8(shadow_.substr(pos, removed)));
            // The added units are read back from the area at pos, because the area already holds
            // the new text.
            shadow_.replace(pos, removed, area_.TextRange(pos, added));
            ++count;
        });
    }
    // This uses ASSERT so that ASSERT_NO_FATAL_FAILURE at the caller stops the loop at the first
    // step where the copies drift apart.
    void check(const std::string& what) { ASSERT_EQ(utf8(shadow_), utf8(area_.Text())) << what; }
    // Number of notifications applied. The caller compares it with the number of steps.
    int count = 0;

private:
    GridEditArea& area_;
    std::u16string shadow_;
};

TEST(GridEditAreaChanges, KeysAndWritesReplayExactly)
{
    GridEditArea area;
    area.resize(300, 200);
    area.setText(u"甲乙\r\nab\r\n\r\n┃表│");
    ChangeReplay replay(area);
    // A fixed seed makes the 400 steps the same on every run.
    std::mt19937 rng(11);
    for (int step = 0; step < 400; ++step) {
        const int n = area.TextLength();
        // The caret may land anywhere from 0 to TextLength inclusive, including between CR and LF,
        // where the area moves it to the line's end.
        area.setSelStart(int(rng() % unsigned(n + 1)));
        if (rng() % 3 == 0)
            area.setSelLength(int(rng() % 4));
        // The seven actions are: typing, Backspace, Delete, Return with or without Shift, writing
        // text with lone breaks, deleting the selection, and Shift+Left then typing a box-drawing
        // character over the selection.
        switch (rng() % 7) {
        case 0: typeText(&area, QStringLiteral("x中")); break;
        case 1: QTest::keyClick(&area, Qt::Key_Backspace); break;
        case 2: QTest::keyClick(&area, Qt::Key_Delete); break;
        case 3: QTest::keyClick(&area, Qt::Key_Return, (rng() % 2) ? Qt::ShiftModifier : Qt::NoModifier); break;
        case 4: area.setSelText(u"a\nb\rc"); break;
        case 5: area.setSelText(u""); break;
        default: QTest::keyClick(&area, Qt::Key_Left, Qt::ShiftModifier); typeText(&area, QStringLiteral("│"));
        }
        ASSERT_NO_FATAL_FAILURE(replay.check("step " + std::to_string(step)));
    }
    // Most steps must notify at least once. Requiring over 300 of 400 rules out a replay that
    // passes by seeing nothing.
    EXPECT_GT(replay.count, 300);
    // No lone CR or LF was ever made by keys.
    const std::u16string t = area.Text();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == u'\r') {
            ASSERT_TRUE(i + 1 < t.size() && t[i + 1] == u'\n');
        } else if (t[i] == u'\n') {
            ASSERT_TRUE(i > 0 && t[i - 1] == u'\r');
        }
    }
}

TEST(GridEditAreaKeys, CaretMovesOverBreaksAndKeepsItsColumn)
{
    GridEditArea area;
    area.resize(400, 300);
    // With margin 65535, each text line is one row, as the line query test shows for this value.
    area.setRightMargin(65535);
    // The positions are a 0, b 1, 中 2, the break 3 to 4, 中 5, 文 6, 字 7, the break 8 to 9 and x 10,
    // for a length of 11.
    area.setText(u"ab中\r\n中文字\r\nx");
    area.setSelStart(3);
    QTest::keyClick(&area, Qt::Key_Right);  // over the break
    // Right from 3 skips CR and LF together to land at 5. Left comes back to 3 and never stops at
    // 4.
    EXPECT_EQ(area.SelStart(), 5);
    QTest::keyClick(&area, Qt::Key_Left);
    EXPECT_EQ(area.SelStart(), 3);
    QTest::keyClick(&area, Qt::Key_Home);
    EXPECT_EQ(area.SelStart(), 0);
    // Shift+End from 0 selects up to the break but not into it.
    QTest::keyClick(&area, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(utf8(area.SelText()), "ab中");
    // Column 2 ("中" of line 0) down to column 2 of "中文字" is "文".
    area.setSelStart(2);
    QTest::keyClick(&area, Qt::Key_Down);
    EXPECT_EQ(area.SelStart(), 6);
    QTest::keyClick(&area, Qt::Key_Down);  // "x" is shorter: its end
    EXPECT_EQ(area.SelStart(), 11);
    QTest::keyClick(&area, Qt::Key_Up);  // the goal column comes back
    EXPECT_EQ(area.SelStart(), 6);
    // Ctrl+Shift+Home from 6 keeps the anchor at 6, giving start 0 and length 6.
    QTest::keyClick(&area, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(area.SelStart(), 0);
    EXPECT_EQ(area.SelLength(), 6);
    QTest::keyClick(&area, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(area.SelStart(), area.TextLength());
    // Ctrl+End put the caret at 11. The first Backspace removes x, and the second removes CR and
    // LF together.
    QTest::keyClick(&area, Qt::Key_Backspace);
    QTest::keyClick(&area, Qt::Key_Backspace);  // the whole break
    EXPECT_EQ(utf8(area.Text()), "ab中\r\n中文字");
}

TEST(GridEditAreaLines, LineQueriesCountRowsWhenWrapping)
{
    GridEditArea area;
    // The width is derived from the cell width, so the wrap column count depends on the grid
    // rather than on a fixed pixel size.
    area.resize(40 * area.grid().cellWidth() + area.verticalScrollBar()->sizeHint().width() + 4, 200);
    area.show();
    std::u16string longLine;
    for (int i = 0; i < 300; ++i)
        longLine += i % 3 ? u'中' : u'a';
    area.setText(u"first\r\n" + longLine + u"\r\nlast");
    area.setRightMargin(65535);
    // Without wrapping, the queries count text lines: "first", the long line and "last".
    EXPECT_EQ(area.LineCount(), 3);
    EXPECT_EQ(area.LineFromChar(10), 1);
    EXPECT_EQ(area.LineIndex(2), 7 + 300 + 2);
    // Asking for a line past the last one gives -1.
    EXPECT_EQ(area.LineIndex(3), -1);

    // Margin 0 turns wrapping on at the window width, and wrapColumns reports the resulting number
    // of columns.
    area.setRightMargin(0);
    const int cols = area.wrapColumns();
    ASSERT_GE(cols, 20);
    const int rows = gbLen(longLine) / cols;  // at least this many
    // LineCount must exceed "first", "last" and that many rows of the long line.
    EXPECT_GT(area.LineCount(), 2 + rows);
    // Every display line starts where the previous one left off, and the
    // caret's line and its start agree.
    for (int line = 1; line + 1 < area.LineCount(); ++line) {
        const int start = area.LineIndex(line);
        const int next = area.LineIndex(line + 1);
        ASSERT_LT(start, next);
        EXPECT_EQ(area.LineFromChar(start), line);
        EXPECT_EQ(area.LineFromChar(next - 1), line);
        const std::u16string row = area.TextRange(start, next - start);
        // The width bound is checked only for rows inside the long line, leaving out its first and
        // its last row.
        if (line > 1 && line + 2 < area.LineCount()) {
            EXPECT_LE(gbLen(row), cols);
        }
    }
    // With the caret inside the long line, -1 in both queries means the caret's own row.
    area.setSelStart(7 + 150);
    EXPECT_EQ(area.LineIndex(-1), area.LineIndex(area.LineFromChar(-1)));
    // A narrower window: more rows, at once.
    const int before = area.LineCount();
    area.resize(area.width() / 2, 200);
    EXPECT_GT(area.LineCount(), before);
}

TEST(GridEditAreaMouse, ClickOnTheCellOfACharacterPutsTheCaretBeforeIt)
{
    GridEditArea area;
    area.resize(600, 300);
    // Wrapping is off so each line is one row and row l lies at l times the row height.
    area.setRightMargin(65535);
    area.show();
    // The characters have mixed widths. gbWidth gives each one's cells, so the loop keeps a
    // running column.
    const std::u16string lines[] = {u"aΘ中b①c", u"┃甲 │ab┃", u"ЖЯ…—x"};
    area.setText(lines[0] + u"\r\n" + lines[1] + u"\r\n" + lines[2]);
    const int cw = area.grid().cellWidth();
    const int rh = area.grid().rowHeight();
    int lineStart = 0;
    for (int l = 0; l < 3; ++l) {
        int col = 0;
        for (std::size_t i = 0; i < lines[l].size(); ++i) {
            const int w = gbWidth(lines[l][i]);
            const int pos = lineStart + int(i);
            // Anywhere in the left half of the character's cells.
            const QPoint at(col * cw + 1, l * rh + rh / 2);
            QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(area.SelStart(), pos) << "line " << l << " char " << i;
            // cellRect agrees with the click: the character's top-left corner is its column times
            // the cell width on its row.
            EXPECT_EQ(area.cellRect(pos).topLeft(), QPoint(col * cw, l * rh));
            col += w;
        }
        // Past the end of the line: its end.
        QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(580, l * rh + 2));
        EXPECT_EQ(area.SelStart(), lineStart + int(lines[l].size()));
        // Adding 2 skips the CR LF between lines.
        lineStart += int(lines[l].size()) + 2;
    }
    // Shift+click extends, a double click takes the word.
    QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(1, rh / 2));
    QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5 * cw + 1, rh / 2));
    EXPECT_EQ(utf8(area.SelText()), "aΘ中");
    QTest::mouseDClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(3 * cw + 1, rh + rh / 2));
    EXPECT_EQ(utf8(area.SelText()), "甲");
}

TEST(GridEditAreaInput, InputMethodCommitsAtTheCaretAndThroughTheFilter)
{
    GridEditArea area;
    area.resize(400, 200);
    area.show();
    area.setText(u"ab");
    area.setSelStart(1);
    // Counts changed signals, to show that a preedit leaves the model untouched.
    QSignalSpy spy(&area, &GridEditArea::changed);
    {
        QInputMethodEvent preedit(QStringLiteral("zhong"), {});
        QCoreApplication::sendEvent(&area, &preedit);
    }
    EXPECT_EQ(utf8(area.Text()), "ab");  // the preedit is only shown
    EXPECT_EQ(area.preedit(), QStringLiteral("zhong"));
    EXPECT_EQ(spy.count(), 0);
    {
        // A commit without a preedit string inserts at caret 1 and clears the preedit that was
        // shown.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("中文"));
        QCoreApplication::sendEvent(&area, &commit);
    }
    EXPECT_EQ(utf8(area.Text()), "a中文b");
    EXPECT_EQ(area.SelStart(), 3);
    EXPECT_TRUE(area.preedit().isEmpty());
    // The candidate window goes to the caret's cell.
    const QRect caret = area.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // a takes 1 cell and 中 and 文 take 2 each. The caret after 文 is therefore 5 cells right of the
    // viewport's left edge, in widget coordinates.
    EXPECT_EQ(caret.left(), area.viewport()->pos().x() + 5 * area.grid().cellWidth());
    EXPECT_EQ(area.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("a中文b"));
    // Surrounding text and cursor position are given in model positions, here 3.
    EXPECT_EQ(area.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);

    QStringList seen;
    // The filter sees every commit first. Returning true keeps the commit out of the text.
    area.setCommitFilter([&](const QString& s) {
        seen << s;
        return s == QStringLiteral("│");  // taken by the filter
    });
    for (const QString& s : {QStringLiteral("│"), QStringLiteral("x")}) {
        QInputMethodEvent commit;
        commit.setCommitString(s);
        QCoreApplication::sendEvent(&area, &commit);
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("│"), QStringLiteral("x")}));
    // Only x reached the text, inserted at caret 3.
    EXPECT_EQ(utf8(area.Text()), "a中文xb");
}

TEST(GridEditAreaKeys, FilterSeesKeysFirstAndClipboardKeysUseTheService)
{
    GridEditArea area;
    testing::ScriptedClipboard clipboard;
    // Cut and paste go through this scripted clipboard service rather than the system clipboard.
    area.setClipboard(&clipboard);
    area.setText(u"甲乙丙");
    int filtered = 0;
    // The filter sees each key event before the area does. Returning true swallows it.
    area.setKeyFilter([&](QKeyEvent* e) {
        ++filtered;
        return e->text() == QStringLiteral("q");
    });
    typeText(&area, QStringLiteral("qz"));
    // Both keys passed through the filter, but only z was typed, at caret 0.
    EXPECT_EQ(filtered, 2);
    EXPECT_EQ(utf8(area.Text()), "z甲乙丙");
    area.setSelStart(1);
    area.setSelLength(2);
    // After z, positions 1 to 2 hold 甲乙, and Ctrl+X moves them to the clipboard.
    QTest::keyClick(&area, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(utf8(clipboard.text()), "甲乙");
    EXPECT_EQ(utf8(area.Text()), "z丙");
    QTest::keyClick(&area, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+V inserts the clipboard's text at the caret, here the end.
    QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(utf8(area.Text()), "z丙甲乙");
}

}  // namespace
}  // namespace moravel::app
