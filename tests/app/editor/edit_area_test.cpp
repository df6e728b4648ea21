#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <functional>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <tuple>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "editor/edit_area_file.h"
#include "testing/scripted_services.h"
#include "text/gbk.h"
#include "text/lines.h"
#include "text/utf8.h"

namespace moravel::app {
namespace {

using testing::typeText;
using testing::utf8;

TEST(EditAreaModel, LineBreaksCountTwoAndAnyBreakWrittenBecomesCrLf)
{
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
    EditArea area;
    for (const auto& c : cases) {
        area.setSelStart(0);
        area.setSelLength(3);
        area.setText(c.written);
        EXPECT_EQ(utf8(area.Text()), utf8(c.read));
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

// Every break written in or read from a file, U+2029 too, is held as CR LF;
// a loaded file's text becomes the store.
TEST(EditAreaModel, BreaksWrittenOrLoadedAreHeldAsCrLf)
{
    for (const std::u16string_view text : {u"a\r\nb", u"a\rb\nc", u"a\u2029b\r", u"\n\u2029\r\n"}) {
        EditArea area;
        area.setText(text);
        EXPECT_EQ(area.Text(), normalizeLineBreaks(text, LineBreakChars::AlsoParagraphSeparator));
        area.setSelStart(1);
        area.setSelText(text);
        EXPECT_TRUE(hasOnlyCrLfBreaks(area.Text(), LineBreakChars::AlsoParagraphSeparator)) << utf8(area.Text());
    }

    QTemporaryDir dir;
    const struct {
        const char* bytes;
        std::u16string_view read;
    } files[] = {
        {"a\r\nb\r\n", u"a\r\nb\r\n"},
        {"a\nb\n", u"a\r\nb\r\n"},
        {"a\xE2\x80\xA9" "b\r\nc", u"a\r\nb\r\nc"},  // U+2029 in UTF-8
    };
    for (const auto& f : files) {
        const QString path = dir.filePath(QStringLiteral("t.txt"));
        std::ofstream(path.toStdString(), std::ios::binary) << f.bytes;
        EditArea area;
        area.setText(u"before");
        ASSERT_EQ(LoadFile(area, path).status, LoadStatus::Ok);
        EXPECT_EQ(utf8(area.Text()), utf8(f.read));
        area.setSelStart(1);
        area.setSelText(u"中");  // the store takes edits after the load
        EXPECT_EQ(area.TextRange(0, 3), std::u16string(f.read.substr(0, 1)) + u"中" + std::u16string(f.read.substr(1, 1)));
    }
}

// A file large enough to be measured while it is read shows the lines and
// rows of the same text written in: GBK with CR LF breaks (measured as
// read), with LF breaks (mended, so measured again), and UTF-8.
TEST(EditAreaModel, LargeFilesOpenWithTheLinesAndRowsOfTheirText)
{
    std::u16string text;
    for (int i = 0; text.size() < (std::size_t(3) << 19); ++i)
        text += std::u16string(std::size_t(i * 7 % 400), i % 3 ? u'中' : u'a') + u"Θ。\r\n";
    std::u16string lf = text;
    std::erase(lf, u'\r');
    QTemporaryDir dir;
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {{"gbk", encodeGbk(text)}, {"gbk-lf", encodeGbk(lf)}, {"utf8", toUtf8(text)}};
    EditArea written;
    written.resize(300, 200);
    written.setText(text);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        std::ofstream(path.toStdString(), std::ios::binary) << f.bytes;
        ASSERT_GT(f.bytes.size(), std::size_t(1) << 20);
        EditArea opened;
        opened.resize(300, 200);
        opened.setText(u"before");
        ASSERT_EQ(LoadFile(opened, path).status, LoadStatus::Ok);
        ASSERT_EQ(opened.Text(), text);
        // With wrapping the figures are display rows, far more than lines.
        EXPECT_GT(opened.LineCount(), 2 * std::count(text.begin(), text.end(), u'\n'));
        EXPECT_EQ(opened.LineCount(), written.LineCount());
        for (int pos = 0; pos < int(text.size()); pos += 9973)
            ASSERT_EQ(opened.LineFromChar(pos), written.LineFromChar(pos)) << "position " << pos;
    }
    // A NUL near the end, found while the text before it is being measured:
    // the file is refused and the edit area keeps its text.
    std::string binary = files[0].bytes;
    binary[binary.size() - 10] = '\0';
    const QString path = dir.filePath(QStringLiteral("binary"));
    std::ofstream(path.toStdString(), std::ios::binary) << binary;
    EditArea opened;
    opened.setText(u"before");
    EXPECT_EQ(LoadFile(opened, path).status, LoadStatus::Binary);
    EXPECT_EQ(opened.Text(), u"before");
}

TEST(EditAreaModel, SelectionInModelPositionsAndBreaksKeptWhole)
{
    EditArea area;
    area.setText(u"one\r\ntwo\r\nthree");
    area.setSelStart(2);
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
    area.setSelLength(1000);
    EXPECT_EQ(area.SelLength(), area.TextLength() - 2);
    area.setSelText(u"");
    EXPECT_EQ(utf8(area.Text()), "on");
    EXPECT_EQ(area.SelStart(), 2);
}

// Every change notification applied to a copy gives the area's text, and
// the removed text it carries is what the copy loses.
// An exact range replace (Undo and Redo write through it) gives exactly
// the text asked for, also where a range edge cuts a pair or the write
// joins two lone halves; the caret ends on a character's edge.
TEST(EditAreaModel, RangeReplaceIsExactAndLeavesTheCaretOffAPair)
{
    const struct {
        std::u16string text;
        int pos, length;
        std::u16string with;
        std::u16string want;
        int caret;
    } cases[] = {
        {u"\xD83Dx\xDE00", 1, 1, u"", u"\U0001F600", 2},            // two halves joined
        {u"\U0001F600", 1, 0, u"y", u"\xD83Dy\xDE00", 3},           // a pair cut
        {u"a\xDE00", 1, 0, u"\xD83D", u"a\U0001F600", 3},          // a first half put before a second
        {u"x\U0001F600", 0, 2, u"", u"\xDE00", 1},                   // a cut leaving the second half
        {u"\U0001F600\U0001F600", 1, 2, u"z", u"\xD83Dz\xDE00", 3},  // both edges inside pairs
    };
    for (const auto& c : cases) {
        EditArea area;
        area.setText(c.text);
        area.replaceRange(c.pos, c.length, c.with);
        EXPECT_EQ(area.Text(), c.want) << utf8(c.text);
        EXPECT_EQ(area.SelStart(), c.caret) << utf8(c.text);
    }
}

class ChangeReplay {
public:
    explicit ChangeReplay(EditArea& area) : area_(area), shadow_(area.Text())
    {
        QObject::connect(&area, &EditArea::changed, [this](int pos, int removed, int added) {
            ASSERT_GE(pos, 0);
            ASSERT_LE(pos + removed, int(shadow_.size()));
            EXPECT_EQ(utf8(area_.removedText()), utf8(shadow_.substr(pos, removed)));
            shadow_.replace(pos, removed, area_.TextRange(pos, added));
            ++count;
        });
    }
    void check(const std::string& what) { ASSERT_EQ(utf8(shadow_), utf8(area_.Text())) << what; }
    int count = 0;

private:
    EditArea& area_;
    std::u16string shadow_;
};

TEST(EditAreaChanges, KeysAndWritesReplayExactly)
{
    EditArea area;
    area.resize(300, 200);
    area.setText(u"甲乙\r\nab\r\n\r\n┃表│");
    ChangeReplay replay(area);
    std::mt19937 rng(11);
    for (int step = 0; step < 400; ++step) {
        const int n = area.TextLength();
        area.setSelStart(int(rng() % unsigned(n + 1)));
        if (rng() % 3 == 0)
            area.setSelLength(int(rng() % 4));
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

// A listener of the notification reads the text as written (whole-text
// writes included) and may write itself; selection changes are notified
// once per real change.
TEST(EditAreaChanges, NotificationsSeeTheWrittenTextAndSelectionChangesAreNotified)
{
    EditArea area;
    std::u16string seen;
    std::u16string removed;
    const auto c = QObject::connect(&area, &EditArea::changed, [&](int pos, int, int added) {
        seen = area.TextRange(pos, added);
        removed = area.removedText();
    });
    area.setText(u"a\nb\rc\u2029d");
    EXPECT_EQ(seen, u"a\r\nb\r\nc\r\nd");
    area.setText(u"中文");
    EXPECT_EQ(removed, u"a\r\nb\r\nc\r\nd");
    QObject::disconnect(c);

    area.setText(u"start");
    const auto nested = QObject::connect(&area, &EditArea::changed, [&](int, int, int added) {
        if (added == 3) {
            area.setSelStart(0);
            area.setSelText(u"++");
        }
    });
    area.setText(u"abc");
    QObject::disconnect(nested);
    EXPECT_EQ(area.Text(), u"++abc");

    area.setText(u"abc\r\ndef");
    QSignalSpy spy(&area, &EditArea::selChanged);
    area.setSelStart(2);
    EXPECT_EQ(spy.count(), 1);
    area.setSelStart(2);
    EXPECT_EQ(spy.count(), 1);  // nothing moved
    area.setSelLength(3);
    EXPECT_EQ(spy.count(), 2);
    area.setSelText(u"x");
    EXPECT_EQ(spy.count(), 3);
}

TEST(EditAreaModel, LineAtGivesTheTextLineOfAnyPosition)
{
    EditArea area;
    area.setRightMargin(0);
    area.resize(60, 100);  // wrapping rows must not split text lines
    area.setText(u"第一行很长很长很长很长\r\n\r\nlast");
    const struct {
        int pos;
        int start;
        std::u16string_view text;
        bool hasNext;
    } cases[] = {
        {-3, 0, u"第一行很长很长很长很长", true}, {0, 0, u"第一行很长很长很长很长", true},
        {11, 0, u"第一行很长很长很长很长", true}, {12, 0, u"第一行很长很长很长很长", true},
        {13, 13, u"", true},                   {15, 15, u"last", false},
        {19, 15, u"last", false},              {99, 15, u"last", false},
    };
    for (const auto& c : cases) {
        const TextLine line = area.lineAt(c.pos);
        EXPECT_EQ(line.start, c.start) << c.pos;
        EXPECT_EQ(line.text, c.text) << c.pos;
        EXPECT_EQ(line.hasNext, c.hasNext) << c.pos;
    }
}

TEST(EditAreaKeys, CaretMovesOverBreaksAndKeepsItsColumn)
{
    EditArea area;
    area.resize(400, 300);
    area.setRightMargin(65535);
    area.setText(u"ab中\r\n中文字\r\nx");
    area.setSelStart(3);
    QTest::keyClick(&area, Qt::Key_Right);  // over the break
    EXPECT_EQ(area.SelStart(), 5);
    QTest::keyClick(&area, Qt::Key_Left);
    EXPECT_EQ(area.SelStart(), 3);
    QTest::keyClick(&area, Qt::Key_Home);
    EXPECT_EQ(area.SelStart(), 0);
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
    QTest::keyClick(&area, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(area.SelStart(), 0);
    EXPECT_EQ(area.SelLength(), 6);
    QTest::keyClick(&area, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(area.SelStart(), area.TextLength());
    QTest::keyClick(&area, Qt::Key_Backspace);
    QTest::keyClick(&area, Qt::Key_Backspace);  // the whole break
    EXPECT_EQ(utf8(area.Text()), "ab中\r\n中文字");
}

TEST(EditAreaLines, LineQueriesCountRowsWhenWrapping)
{
    EditArea area;
    area.resize(40 * area.grid().cellWidth() + area.verticalScrollBar()->sizeHint().width() + 4, 200);
    area.show();
    std::u16string longLine;
    for (int i = 0; i < 300; ++i)
        longLine += i % 3 ? u'中' : u'a';
    area.setText(u"first\r\n" + longLine + u"\r\nlast");
    area.setRightMargin(65535);
    EXPECT_EQ(area.LineCount(), 3);
    EXPECT_EQ(area.LineFromChar(10), 1);
    EXPECT_EQ(area.LineIndex(2), 7 + 300 + 2);
    EXPECT_EQ(area.LineIndex(3), -1);

    area.setRightMargin(0);
    const int cols = area.wrapColumns();
    ASSERT_GE(cols, 20);
    const int rows = gbLen(longLine) / cols;  // at least this many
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
        if (line > 1 && line + 2 < area.LineCount()) {
            EXPECT_LE(gbLen(row), cols);
        }
    }
    area.setSelStart(7 + 150);
    EXPECT_EQ(area.LineIndex(-1), area.LineIndex(area.LineFromChar(-1)));
    // A narrower window: more rows, at once.
    const int before = area.LineCount();
    area.resize(area.width() / 2, 200);
    EXPECT_GT(area.LineCount(), before);
}

TEST(EditAreaMouse, ClickOnTheCellOfACharacterPutsTheCaretBeforeIt)
{
    EditArea area;
    area.resize(600, 300);
    area.setRightMargin(65535);
    area.show();
    const std::u16string lines[] = {u"aΘ中b①c", u"┃甲 │ab┃", u"ЖЯ…—x"};
    area.setText(lines[0] + u"\r\n" + lines[1] + u"\r\n" + lines[2]);
    const int cw = area.grid().cellWidth();
    const int rh = area.grid().rowHeight();
    // The first cell's corner, a few pixels in from the edge.
    const QPoint origin = area.cellRect(0).topLeft();
    EXPECT_EQ(origin.y(), 0);
    EXPECT_GT(origin.x(), 0);
    int lineStart = 0;
    for (int l = 0; l < 3; ++l) {
        int col = 0;
        for (std::size_t i = 0; i < lines[l].size(); ++i) {
            const int w = gbWidth(lines[l][i]);
            const int pos = lineStart + int(i);
            // Anywhere in the left half of the character's cells.
            const QPoint at = origin + QPoint(col * cw + 1, l * rh + rh / 2);
            QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, at);
            EXPECT_EQ(area.SelStart(), pos) << "line " << l << " char " << i;
            EXPECT_EQ(area.cellRect(pos).topLeft(), origin + QPoint(col * cw, l * rh));
            col += w;
        }
        // Past the end of the line: its end.
        QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(580, l * rh + 2));
        EXPECT_EQ(area.SelStart(), lineStart + int(lines[l].size()));
        lineStart += int(lines[l].size()) + 2;
    }
    // Shift+click extends, a double click takes the word.
    QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, origin + QPoint(1, rh / 2));
    QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::ShiftModifier, origin + QPoint(5 * cw + 1, rh / 2));
    EXPECT_EQ(utf8(area.SelText()), "aΘ中");
    QTest::mouseDClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, origin + QPoint(3 * cw + 1, rh + rh / 2));
    EXPECT_EQ(utf8(area.SelText()), "甲");
}

TEST(EditAreaInput, InputMethodCommitsAtTheCaretAndThroughTheFilter)
{
    EditArea area;
    area.resize(400, 200);
    area.show();
    area.setText(u"ab");
    area.setSelStart(1);
    QSignalSpy spy(&area, &EditArea::changed);
    {
        QInputMethodEvent preedit(QStringLiteral("zhong"), {});
        QCoreApplication::sendEvent(&area, &preedit);
    }
    EXPECT_EQ(utf8(area.Text()), "ab");  // the preedit is only shown
    EXPECT_EQ(area.preedit(), QStringLiteral("zhong"));
    EXPECT_EQ(spy.count(), 0);
    {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("中文"));
        QCoreApplication::sendEvent(&area, &commit);
    }
    EXPECT_EQ(utf8(area.Text()), "a中文b");
    EXPECT_EQ(area.SelStart(), 3);
    EXPECT_TRUE(area.preedit().isEmpty());
    // The candidate window goes to the caret's cell.
    const QRect caret = area.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(caret.left(), area.viewport()->pos().x() + area.cellRect(0).left() + 5 * area.grid().cellWidth());
    EXPECT_EQ(area.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("a中文b"));
    EXPECT_EQ(area.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);

    QStringList seen;
    area.setCommitFilter([&](const std::u16string& s) {
        seen << QString::fromStdU16String(s);
        return s == u"│";  // taken by the filter
    });
    for (const QString& s : {QStringLiteral("│"), QStringLiteral("x")}) {
        QInputMethodEvent commit;
        commit.setCommitString(s);
        QCoreApplication::sendEvent(&area, &commit);
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("│"), QStringLiteral("x")}));
    EXPECT_EQ(utf8(area.Text()), "a中文xb");
}

// In overwrite mode a commit of several characters replaces as many
// characters as it brings, as typing them one by one does, and never a
// line break.
TEST(EditAreaInput, OverwriteCommitReplacesOneCharacterForEachItBrings)
{
    const struct {
        const char16_t* text;
        int caret;
        const char16_t* commit;
        const char* want;
    } cases[] = {
        {u"第二行", 0, u"你好", "你好行"},
        {u"第二行", 2, u"你好", "第二你好"},        // stops at the end of the text
        {u"ab\r\ncd", 1, u"你好", "a你好\r\ncd"},  // and at the end of the line
        {u"abc", 0, u"😀x", "😀xc"},                // a surrogate pair is one character
        {u"😀bc", 0, u"xy", "xyc"},                 // and is replaced whole
    };
    for (const auto& c : cases) {
        EditArea area;
        area.setText(c.text);
        area.setOverwriteMode(true);
        area.setSelStart(c.caret);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromStdU16String(c.commit));
        QCoreApplication::sendEvent(&area, &commit);
        EXPECT_EQ(utf8(area.Text()), c.want) << utf8(c.text) << " + " << utf8(c.commit);
    }
}

// The input method is told of every move of the caret and of the area, so
// a candidate window follows the caret under frameworks that do not ask on
// every key; the rectangle it reads is the caret's cell.
TEST(EditAreaInput, TheInputMethodHearsOfEveryMoveOfTheCaret)
{
    EditArea area;
    area.resize(300, 120);
    area.setText(u"第一行\r\n第二行\r\n" + std::u16string(40, u'x') + u"\r\n第四行\r\n第五行\r\n第六行\r\n第七行");
    area.setRightMargin(65535);  // no wrapping: the long line scrolls sideways
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    area.setFocus();
    ASSERT_EQ(QGuiApplication::focusObject(), &area);
    QInputMethod* im = QGuiApplication::inputMethod();
    auto caretRectangle = [&] { return QRectF(area.caretRect().translated(area.viewport()->pos())); };
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"a key", [&] { QTest::keyClick(&area, Qt::Key_Right); }},
        {"a key down", [&] { QTest::keyClick(&area, Qt::Key_Down); }},
        {"SelStart", [&] { area.setSelStart(12); }},
        {"a click", [&] { QTest::mouseClick(area.viewport(), Qt::LeftButton, {}, area.cellRect(3).center()); }},
        {"typing", [&] { QTest::keyClicks(&area, QStringLiteral("ab")); }},
        {"a commit", [&] {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("中文"));
             QCoreApplication::sendEvent(&area, &commit);
         }},
        {"scrolling", [&] { area.verticalScrollBar()->setValue(area.verticalScrollBar()->value() + 1); }},
        {"resizing", [&] { area.resize(260, 100); }},
    };
    for (const auto& step : steps) {
        QSignalSpy spy(im, &QInputMethod::cursorRectangleChanged);
        step.act();
        QCoreApplication::processEvents();
        EXPECT_GE(spy.count(), 1) << step.step;
        EXPECT_EQ(area.inputMethodQuery(Qt::ImCursorRectangle).toRectF(), caretRectangle()) << step.step;
    }
}

// In a very long line the input method is given the stretch around the
// caret as its context, with the caret's place in it, not the whole line.
TEST(EditAreaInput, SurroundingTextOfAVeryLongLineIsTheStretchAroundTheCaret)
{
    EditArea area;
    area.setText(u"head\r\n" + std::u16string(3000, u'a') + u"中" + std::u16string(3000, u'b'));
    area.setSelStart(6 + 3000);  // before 中
    const QString around = area.inputMethodQuery(Qt::ImSurroundingText).toString();
    const int at = area.inputMethodQuery(Qt::ImCursorPosition).toInt();
    EXPECT_EQ(around.size(), 2000);
    EXPECT_EQ(at, 1000);
    EXPECT_EQ(around.at(at), QChar(u'中'));
    EXPECT_EQ(area.inputMethodQuery(Qt::ImAnchorPosition).toInt(), at);
    area.setSelStart(8);  // near the line's start: the stretch starts there
    EXPECT_EQ(area.inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
    EXPECT_TRUE(area.inputMethodQuery(Qt::ImSurroundingText).toString().startsWith(QStringLiteral("aaa")));
}

// The preedit is drawn as the input method gives it: its formats, its
// caret where the input method puts it (or none), the selection hidden
// while composing, and in a wrapped row going on in the next row.
TEST(EditAreaInput, PreeditIsDrawnInTheInputMethodsFormatsWithItsCaret)
{
    using Attr = QInputMethodEvent::Attribute;
    QTextCharFormat red;
    red.setBackground(Qt::red);
    QTextCharFormat blueLine;
    blueLine.setFontUnderline(true);
    blueLine.setUnderlineColor(Qt::blue);
    const struct {
        const char* name;
        int anchor, caret;
        QString preedit;
        QList<Attr> attributes;
        // Pixels of the image: display row, cell, where in the cell (top
        // left, left edge, underline), the colour (none: the highlight's)
        // and whether the pixel has it.
        std::vector<std::tuple<int, int, char, QColor, bool>> pixels;
    } cases[] = {
        {"a segment's background", 2, 2, QStringLiteral("nihao"), {Attr(QInputMethodEvent::TextFormat, 1, 2, red)},
         {{0, 3, 't', Qt::red, true}, {0, 2, 't', Qt::red, false}, {0, 5, 't', Qt::red, false}}},
        {"a segment's underline colour", 2, 2, QStringLiteral("nihao"),
         {Attr(QInputMethodEvent::TextFormat, 0, 5, blueLine)}, {{0, 4, 'u', Qt::blue, true}}},
        {"the caret at the input method's cursor", 2, 2, QStringLiteral("nihao"),
         {Attr(QInputMethodEvent::Cursor, 3, 1, {})}, {{0, 5, 'l', Qt::black, true}, {0, 7, 'l', Qt::black, false}}},
        {"no caret where the input method hides it", 2, 2, QStringLiteral("nihao"),
         {Attr(QInputMethodEvent::Cursor, 5, 0, {})}, {{0, 7, 'l', Qt::black, false}}},
        {"the selection hidden while composing", 0, 2, QStringLiteral("ni"), {},
         {{0, 0, 't', QColor(), false}, {0, 1, 't', QColor(), false}}},
        // Rows break where the line-breaking rules allow: between two Han
        // characters, so 你 ends the first row and 好吗 start the next.
        {"the preedit going on in the next row, with its caret", 8, 8, QStringLiteral("你好吗"), {},
         {{1, 0, 'u', Qt::black, true}, {1, 4, 'l', Qt::black, true}, {0, 9, 'u', Qt::black, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditArea area;
        area.show();
        area.activateWindow();
        area.setFocus();
        if (!QTest::qWaitForWindowActive(&area) || !area.hasFocus())
            GTEST_SKIP() << "no focus on this platform";
        const int cw = area.grid().cellWidth();
        const int rh = area.grid().rowHeight();
        area.setText(u"ab        xy");  // ten cells a row: blanks where no caret may show
        area.resize(area.width() - area.viewport()->width() + area.cellRect(0).left() + 10 * cw + cw / 2, 6 * rh);
        ASSERT_EQ(area.wrapColumns(), 10);
        area.setSelStart(c.anchor);
        area.setSelLength(c.caret - c.anchor);
        QInputMethodEvent e(c.preedit, c.attributes);
        QCoreApplication::sendEvent(&area, &e);
        const QImage image = area.viewport()->grab().toImage();
        const QColor highlight = area.palette().color(QPalette::Highlight);
        for (const auto& [row, cell, place, colour, is] : c.pixels) {
            const QRect r(area.cellRect(0).left() + cell * cw, row * rh, cw, rh);
            const QPoint at = place == 't' ? r.topLeft() + QPoint(1, 1)
                              : place == 'u' ? QPoint(r.center().x(), r.bottom() - 1)
                                             : QPoint(r.left(), r.center().y());
            const QColor want = colour.isValid() ? colour : highlight;
            EXPECT_EQ(image.pixelColor(at) == want, is) << "row " << row << " cell " << cell << " " << place;
        }
    }
    // The input method places its window at its own caret, on the next row.
    EditArea area;
    area.resize(300, 100);
    area.setText(u"abc");
    area.setSelStart(1);
    QInputMethodEvent e(QStringLiteral("nihao"), {Attr(QInputMethodEvent::Cursor, 2, 1, {})});
    QCoreApplication::sendEvent(&area, &e);
    EXPECT_EQ(area.inputMethodQuery(Qt::ImCursorRectangle).toRect().left(),
              area.viewport()->pos().x() + area.cellRect(3).left());
}

TEST(EditAreaKeys, FilterSeesKeysFirstAndClipboardKeysUseTheService)
{
    EditArea area;
    testing::ScriptedClipboard clipboard;
    area.setClipboard(&clipboard);
    area.setText(u"甲乙丙");
    int filtered = 0;
    area.setKeyFilter([&](QKeyEvent* e) {
        ++filtered;
        return e->text() == QStringLiteral("q");
    });
    typeText(&area, QStringLiteral("qz"));
    EXPECT_EQ(filtered, 2);
    EXPECT_EQ(utf8(area.Text()), "z甲乙丙");
    area.setSelStart(1);
    area.setSelLength(2);
    QTest::keyClick(&area, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(utf8(clipboard.text()), "甲乙");
    EXPECT_EQ(utf8(area.Text()), "z丙");
    QTest::keyClick(&area, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(utf8(area.Text()), "z丙甲乙");
}

// Dragged text: a drop from outside goes in at the cell it is dropped on
// and is selected; a move inside the area is one change in either
// direction, and a place inside the selection changes nothing.
TEST(EditAreaDrag, DroppedTextGoesInAtItsCellAndMovesAreOneChange)
{
    EditArea area;
    area.resize(400, 200);
    area.show();
    area.setText(u"甲乙丙\r\nabc");
    QMimeData data;
    data.setText(QStringLiteral("X\nY"));
    // The cell of 乙 (columns 2 and 3) on the first row.
    const QPoint at(area.cellRect(1).center().x() - area.grid().cellWidth() / 2 - 1, area.cellRect(1).center().y());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area.viewport(), &drop);
    EXPECT_EQ(utf8(area.Text()), "甲X\r\nY乙丙\r\nabc");
    EXPECT_EQ(utf8(area.SelText()), "X\r\nY");

    const struct {
        int selStart, selLength, to;
        std::string_view text;
        int newStart;
        bool moved;
    } moves[] = {
        {0, 2, 6, "\r\n乙丙甲X\r\nabc", 4, true},  // forward over a line break
        {8, 2, 0, "ab甲X\r\n乙丙\r\nc", 0, true},  // back to the start
        {0, 2, 3, "甲X\r\n乙丙\r\nabc", 0, false}, // between CR and LF
        {0, 2, 1, "甲X\r\n乙丙\r\nabc", 0, false}, // inside the selection
        {0, 2, 2, "甲X\r\n乙丙\r\nabc", 0, false}, // at its end
        {0, 0, 5, "甲X\r\n乙丙\r\nabc", 0, false}, // nothing selected
    };
    for (const auto& m : moves) {
        area.setText(u"甲X\r\n乙丙\r\nabc");
        area.setSelStart(m.selStart);
        area.setSelLength(m.selLength);
        const std::u16string moving = area.SelText();
        QSignalSpy changes(&area, &EditArea::changed);
        EXPECT_EQ(area.moveSelectionTo(m.to), m.moved) << m.to;
        EXPECT_EQ(utf8(area.Text()), m.text) << m.to;
        EXPECT_EQ(changes.count(), m.moved ? 1 : 0) << m.to;
        if (m.moved) {
            EXPECT_EQ(area.SelStart(), m.newStart) << m.to;
            EXPECT_EQ(area.SelText(), moving) << m.to;
        }
    }
}

// Screen readers read the text, the caret and the selection in the area's
// positions, find characters by their cells and edit through the selection.
TEST(EditAreaAccessible, TextInterfaceReadsAndWritesTheArea)
{
    EditArea area;
    area.resize(400, 200);
    area.show();
    area.setText(u"中a\r\n表");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&area);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_TRUE(iface->state().multiLine);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(1, 5), QStringLiteral("a\r\n表"));
    area.setSelStart(4);
    area.setSelLength(1);
    int a = -1, b = -1;
    text->selection(0, &a, &b);
    EXPECT_EQ(std::pair(a, b), std::pair(4, 5));
    EXPECT_EQ(text->selectionCount(), 1);
    EXPECT_EQ(text->cursorPosition(), 5);
    text->setCursorPosition(1);
    EXPECT_EQ(area.SelStart(), 1);
    EXPECT_EQ(area.SelLength(), 0);
    // The rectangle of a character holds the point that finds it.
    for (int i : {0, 1, 4}) {
        const QRect r = text->characterRect(i);
        EXPECT_EQ(r.width(), (i == 1 ? 1 : 2) * area.grid().cellWidth()) << i;
        EXPECT_EQ(text->offsetAtPoint(r.topLeft() + QPoint(1, 1)), i) << i;
    }
    QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
    ASSERT_NE(edit, nullptr);
    edit->replaceText(0, 2, QStringLiteral("文本"));
    edit->insertText(5, QStringLiteral("格"));
    EXPECT_EQ(utf8(area.Text()), "文本\r\n表格");
}

// The caret blinks while the area has the focus, and any caret move or
// typed key shows it at once.
TEST(EditAreaDisplay, CaretBlinksAndShowsAtOnceWhenUsed)
{
    if (QApplication::cursorFlashTime() <= 0)
        GTEST_SKIP() << "the desktop does not blink carets";
    EditArea area;
    area.resize(300, 100);
    area.show();
    area.activateWindow();
    area.setFocus();
    if (!QTest::qWaitForWindowActive(&area) || !area.hasFocus())
        GTEST_SKIP() << "no focus on this platform";
    area.setText(u"abc");
    area.setSelStart(1);
    const QPoint caretPixel = area.caretRect().topLeft() + QPoint(0, area.caretRect().height() / 2);
    auto caretDrawn = [&] { return area.viewport()->grab().toImage().pixelColor(caretPixel) == Qt::black; };
    EXPECT_TRUE(caretDrawn());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !caretDrawn(); }, 5000));
    QTest::keyClick(&area, Qt::Key_Right);
    const QPoint moved = area.caretRect().topLeft() + QPoint(0, area.caretRect().height() / 2);
    EXPECT_EQ(area.viewport()->grab().toImage().pixelColor(moved), QColor(Qt::black));
    EXPECT_TRUE(QTest::qWaitFor([&] { return area.viewport()->grab().toImage().pixelColor(moved) != Qt::black; }, 5000));
}

}  // namespace
}  // namespace moravel::app
