#include <QPlainTextDocumentLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <random>

#include "app_test_util.h"
#include "edit_area.h"

namespace moravel::app {
namespace {

using testing::typeText;
using testing::utf8;

TEST(EditAreaModel, LineBreaksCountTwoAndAnyBreakWrittenBecomesCrLf)
{
    const struct {
        const char* written;
        const char* read;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\r\nb", "a\r\nb"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"},
        {"a\r\n\nb\r", "a\r\n\r\nb\r\n"},
        {"\r\n", "\r\n"},
        {"中文\r\n┏━┓\n表", "中文\r\n┏━┓\r\n表"},
        {"a\xe2\x80\xa9z", "a\r\nz"},          // U+2029 is a break too
        {"nb\xc2\xa0sp", "nb\xc2\xa0sp"},      // no-break space stays
    };
    EditArea area;
    for (const auto& c : cases) {
        area.setText(u16(c.written));
        EXPECT_EQ(utf8(area.Text()), c.read) << c.written;
        EXPECT_EQ(area.TextLength(), static_cast<int>(u16(c.read).size())) << c.written;
        EXPECT_EQ(area.SelStart(), 0);
        EXPECT_EQ(area.SelLength(), 0);
    }
}

TEST(EditAreaModel, PositionsMapBothWaysAcrossBreaks)
{
    EditArea area;
    const std::u16string text = u"ab\r\n\r\n中文x\r\n";
    area.setText(text);
    for (int p = 0; p <= static_cast<int>(text.size()); ++p) {
        const bool insideBreak = p > 0 && text[p - 1] == u'\r';
        if (insideBreak) {
            // Between CR and LF: the end of the line, or the next line's start.
            EXPECT_EQ(area.toModel(area.toDoc(p)), p - 1) << p;
            EXPECT_EQ(area.toModel(area.toDoc(p, true)), p + 1) << p;
        } else {
            EXPECT_EQ(area.toModel(area.toDoc(p)), p) << p;
        }
        area.setSelStart(p);
        EXPECT_EQ(area.SelStart(), insideBreak ? p - 1 : p) << p;
        EXPECT_EQ(area.SelLength(), 0);
    }
    // Every range reads back exactly as the same slice of Text.
    for (int p = 0; p <= static_cast<int>(text.size()); ++p)
        for (int n = 0; p + n <= static_cast<int>(text.size()) + 1; ++n)
            EXPECT_EQ(utf8(area.TextRange(p, n)), utf8(text.substr(p, n))) << p << "+" << n;
}

void expectMappingMatchesTheText(const std::u16string& text)
{
    EditArea area;
    area.setText(text);
    int docPos = 0;
    for (int p = 0; p <= static_cast<int>(text.size()); ++p) {
        const bool insideBreak = p > 0 && text[p - 1] == u'\r';
        ASSERT_EQ(area.toDoc(p), docPos) << p;
        ASSERT_EQ(area.toModel(docPos), insideBreak ? p - 1 : p) << p;
        if (p < static_cast<int>(text.size()) && text[p] != u'\r')
            ++docPos;  // the CR of a break takes no document position of its own
    }
}

TEST(EditAreaModel, PositionMappingAgreesWithACountOfTheTextForAnyLineLengths)
{
    // Long lines, single characters and runs of empty lines, so that every
    // way of finding the block of a position is taken.
    std::u16string mixed;
    std::mt19937 rng(3);
    for (int i = 0; i < 1500; ++i) {
        const int kind = static_cast<int>(rng() % 10);
        const int n = kind < 4 ? 0 : kind < 7 ? 1 : static_cast<int>(rng() % 120);
        for (int k = 0; k < n; ++k)
            mixed += k % 3 ? u'中' : u'a';
        mixed += u"\r\n";
    }
    expectMappingMatchesTheText(mixed);
    std::u16string empty;
    for (int i = 0; i < 2000; ++i)
        empty += u"\r\n";
    expectMappingMatchesTheText(empty);
}

TEST(EditAreaModel, SelectionReadsAndWritesInModelPositions)
{
    EditArea area;
    area.setText(u"one\r\ntwo\r\nthree");
    area.setSelStart(2);
    area.setSelLength(6);  // "e\r\ntwo"
    EXPECT_EQ(area.SelStart(), 2);
    EXPECT_EQ(area.SelLength(), 6);
    EXPECT_EQ(utf8(area.SelText()), "e\r\ntwo");
    const auto sel = area.GetSel();
    EXPECT_EQ(sel.cpMin, 2);
    EXPECT_EQ(sel.cpMax, 8);

    // Replacing the selection: caret after the new text, nothing selected;
    // a lone LF written in becomes a break.
    area.setSelText(u"X\nY");
    EXPECT_EQ(utf8(area.Text()), "onX\r\nY\r\nthree");
    EXPECT_EQ(area.SelStart(), 6);
    EXPECT_EQ(area.SelLength(), 0);
    EXPECT_EQ(utf8(area.SelText()), "");

    // With nothing selected SelText inserts at the caret.
    area.setSelStart(0);
    area.setSelText(u"中");
    EXPECT_EQ(utf8(area.Text()), "中onX\r\nY\r\nthree");
    EXPECT_EQ(area.SelStart(), 1);

    // Counts past the end are clamped; a negative count changes nothing.
    area.setSelStart(9);
    area.setSelLength(1000);
    EXPECT_EQ(area.SelLength(), area.TextLength() - 9);
    area.setSelLength(-1);
    EXPECT_EQ(area.SelLength(), area.TextLength() - 9);
    area.setSelStart(-5);
    EXPECT_EQ(area.SelStart(), 0);
    area.setSelStart(1 << 30);
    EXPECT_EQ(area.SelStart(), area.TextLength());

    // Writing Text puts the caret at 0.
    area.setSelStart(5);
    area.setText(u"new\r\ntext");
    EXPECT_EQ(area.SelStart(), 0);
    EXPECT_EQ(area.SelLength(), 0);
}

TEST(EditAreaModel, SelectionEndInsideABreakTakesTheWholeBreak)
{
    EditArea area;
    area.setText(u"ab\r\ncd");
    area.setSelStart(1);
    area.setSelLength(2);  // would end between CR and LF
    EXPECT_EQ(utf8(area.SelText()), "b\r\n");
    EXPECT_EQ(area.SelLength(), 3);
}

// Every change notification applied to a copy of the text must give the
// edit area's text: that is what a delta-based undo history relies on.
class ChangeReplay {
public:
    explicit ChangeReplay(EditArea& area) : area_(area), shadow_(area.Text())
    {
        QObject::connect(&area, &EditArea::changed, [this](int pos, int removed, int added) {
            ASSERT_GE(pos, 0);
            ASSERT_GE(removed, 0);
            ASSERT_GE(added, 0);
            ASSERT_LE(pos + removed, static_cast<int>(shadow_.size()));
            shadow_.replace(pos, removed, area_.TextRange(pos, added));
            ++count_;
        });
    }
    void check(const char* what)
    {
        EXPECT_EQ(utf8(shadow_), utf8(area_.Text())) << what;
    }
    int count() const { return count_; }

private:
    EditArea& area_;
    std::u16string shadow_;
    int count_ = 0;
};

TEST(EditAreaChanges, WritesReportTheirRangeInModelPositions)
{
    EditArea area;
    area.setText(u"ab\r\ncd");
    QSignalSpy spy(&area, &EditArea::changed);
    area.setSelStart(1);
    area.setSelLength(4);  // "b\r\nc"
    area.setSelText(u"XY\nZ");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 1);
    EXPECT_EQ(spy[0][1].toInt(), 4);
    EXPECT_EQ(spy[0][2].toInt(), 5);  // "XY\r\nZ"
    area.setText(u"1\r\n2\r\n3");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[1][0].toInt(), 0);
    EXPECT_EQ(spy[1][1].toInt(), 7);
    EXPECT_EQ(spy[1][2].toInt(), 7);
}

// While the notification of a whole-text write runs, the written text is
// read from what was written, not from the document: both must agree, for
// text in model form and for text whose breaks and marks were converted.
TEST(EditAreaChanges, WholeTextWriteIsReadBackDuringItsNotification)
{
    const char16_t* const texts[] = {u"", u"ab\r\ncd\r\n", u"a\nb\rc\u2029d", u"x\uFDD0y\uFDD1", u"中文\r\n表"};
    EditArea area;
    std::u16string seen;
    std::u16string range;
    const auto c = QObject::connect(&area, &EditArea::changed, [&](int pos, int, int added) {
        seen = area.Text();
        range = area.TextRange(pos, added) + u"|" + area.TextRange(1, 2) + u"|" + area.TextRange(-5, 99);
    });
    for (const char16_t* t : texts) {
        area.setText(t);
        const std::u16string doc = area.Text();
        EXPECT_EQ(seen, doc);
        EXPECT_EQ(range, doc + u"|" + doc.substr(std::min<std::size_t>(1, doc.size()), 2) + u"|" + doc);
    }
    QObject::disconnect(c);

    // A write made by a listener of the notification is read from the document.
    area.setText(u"start");
    std::u16string afterNested;
    const auto nested = QObject::connect(&area, &EditArea::changed, [&](int, int, int added) {
        if (added == 3) {
            area.setSelStart(0);
            area.setSelText(u"++");
            afterNested = area.TextRange(0, 99);
        }
    });
    area.setText(u"abc");
    QObject::disconnect(nested);
    EXPECT_EQ(afterNested, u"++abc");
    EXPECT_EQ(area.Text(), u"++abc");
}

TEST(EditAreaChanges, TypedKeysPastesAndTheControlsOwnUndoReplayExactly)
{
    EditArea area;
    area.setText(u"first\r\nsecond\r\n\r\nthird");
    ChangeReplay replay(area);

    area.setSelStart(5);
    QTest::keyClick(&area, Qt::Key_Return);
    replay.check("return");
    typeText(&area, QStringLiteral("中文 x"));
    replay.check("typed");
    area.setSelStart(7);  // start of "second"
    QTest::keyClick(&area, Qt::Key_Backspace);  // joins two lines
    replay.check("backspace over a break");
    area.setSelStart(3);
    area.setSelLength(12);
    QTest::keyClick(&area, Qt::Key_Delete);
    replay.check("delete a selection across breaks");
    area.insertPlainText(QStringLiteral("pasted\nfrom\r\nelsewhere\r"));
    replay.check("paste");
    area.undo();
    replay.check("undo");
    area.redo();
    replay.check("redo");
    area.selectAll();
    QTest::keyClick(&area, Qt::Key_Delete);
    replay.check("delete all");
    EXPECT_GE(replay.count(), 9);
}

TEST(EditAreaChanges, ShiftEnterBreaksTheLineLikeEnter)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        EditArea area;
        area.setText(u"ab");
        area.setSelStart(1);
        QTest::keyClick(&area, key, Qt::ShiftModifier);
        EXPECT_EQ(utf8(area.Text()), "a\r\nb");
        EXPECT_EQ(area.SelStart(), 3);
    }
}

TEST(EditAreaChanges, RandomEditsThroughTheDocumentReplayExactly)
{
    EditArea area;
    area.setText(u"seed\r\ntext");
    ChangeReplay replay(area);
    std::mt19937 rng(7);
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral("\n"), QStringLiteral("中\n文"),
                              QStringLiteral("\r\n\r\n"), QStringLiteral("xyz"), QString(QChar(0x2029))};
    for (int step = 0; step < 400; ++step) {
        QTextDocument* doc = area.document();
        const int end = doc->characterCount() - 1;
        QTextCursor c(doc);
        const int a = static_cast<int>(rng() % (end + 1));
        const int b = static_cast<int>(rng() % (end + 1));
        switch (rng() % 5) {
        case 0:
        case 1:
            c.setPosition(a);
            c.insertText(pieces[rng() % std::size(pieces)]);
            break;
        case 2:
            c.setPosition(a);
            c.setPosition(b, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            break;
        case 3:
            c.setPosition(a);
            c.setPosition(b, QTextCursor::KeepAnchor);
            c.insertText(pieces[rng() % std::size(pieces)]);
            break;
        case 4:
            if (rng() % 2)
                doc->undo();
            else
                doc->redo();
            break;
        }
        replay.check("random step");
        if (::testing::Test::HasFailure())
            FAIL() << "step " << step;
    }
}

TEST(EditAreaChanges, SelectionChangesAreNotified)
{
    EditArea area;
    area.setText(u"abc\r\ndef");
    QSignalSpy spy(&area, &EditArea::selChanged);
    area.setSelStart(2);
    EXPECT_EQ(spy.count(), 1);
    area.setSelStart(2);
    EXPECT_EQ(spy.count(), 1);  // nothing moved
    area.setSelLength(3);
    EXPECT_EQ(spy.count(), 2);
    area.setSelText(u"x");
    EXPECT_GE(spy.count(), 3);
}

TEST(EditAreaLines, WithoutWrappingLinesAreTheCrLfLines)
{
    EditArea area;
    area.setRightMargin(65535);
    area.setText(u"ab\r\ncd\r\n");
    EXPECT_EQ(area.LineCount(), 3);
    EXPECT_EQ(area.LineFromChar(0), 0);
    EXPECT_EQ(area.LineFromChar(2), 0);
    EXPECT_EQ(area.LineFromChar(4), 1);
    EXPECT_EQ(area.LineFromChar(8), 2);
    EXPECT_EQ(area.LineIndex(0), 0);
    EXPECT_EQ(area.LineIndex(1), 4);
    EXPECT_EQ(area.LineIndex(2), 8);
    EXPECT_EQ(area.LineIndex(3), -1);
    area.setSelStart(5);
    EXPECT_EQ(area.LineFromChar(-1), 1);
    EXPECT_EQ(area.LineIndex(-1), 4);
    area.setText(u"");
    EXPECT_EQ(area.LineCount(), 1);
    EXPECT_EQ(area.LineIndex(0), 0);
}

TEST(EditAreaLines, WithWrappingALongLineCountsAsSeveralDisplayLines)
{
    EditArea area;
    area.resize(320, 240);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    ASSERT_EQ(area.RightMargin(), 0);

    std::u16string line;
    for (int i = 0; i < 300; ++i)
        line += static_cast<char16_t>(i % 2 ? u'中' : u'a');
    area.setText(u"top\r\n" + line + u"\r\nend");
    const int lines = area.LineCount();
    EXPECT_GT(lines, 4);  // the long line is wrapped into several
    const int lastOfLong = area.LineFromChar(5 + 299);
    EXPECT_GT(lastOfLong, 1);
    EXPECT_EQ(area.LineFromChar(5 + 300 + 2), lines - 1);  // "end"
    // Each display line starts where LineIndex says, and the column counted
    // from it stays within the wrapped line.
    int previousStart = -1;
    for (int l = 1; l <= lastOfLong; ++l) {
        const int start = area.LineIndex(l);
        EXPECT_GT(start, previousStart);
        EXPECT_EQ(area.LineFromChar(start), l);
        previousStart = start;
    }
    EXPECT_EQ(area.LineIndex(1), 5);
    area.setSelStart(5 + 299);
    EXPECT_EQ(area.LineFromChar(-1), lastOfLong);
    EXPECT_LT(area.GetSel().cpMax - area.LineIndex(-1), 300);

    // Wrapping off: the same text is three lines again, Text unchanged.
    area.setRightMargin(65535);
    EXPECT_EQ(area.LineCount(), 3);
    EXPECT_EQ(area.LineFromChar(5 + 299), 1);
    EXPECT_EQ(area.Text().size(), 5 + 300 + 2 + 3);
}

TEST(EditAreaLines, ChangedLinesAreLaidOutAsTheControlLaysOutTheSameText)
{
    EditArea area;
    area.resize(320, 240);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    std::u16string line;
    for (int i = 0; i < 300; ++i)
        line += static_cast<char16_t>(i % 3 ? u'中' : (i % 2 ? u' ' : u'a'));
    for (int margin : {0, 65535}) {
        SCOPED_TRACE(margin);
        area.setRightMargin(margin);
        // The first line is typed into; the second, the same text, is laid
        // out by the control's own layout.
        area.setText(line.substr(1) + u"\r\n" + line + u"\r\nend");
        area.setSelStart(0);
        typeText(&area, QString(QChar(line[0])));
        const QTextBlock typed = area.document()->firstBlock();
        QTextBlock same = typed.next();
        ASSERT_EQ(typed.text(), same.text());
        same.clearLayout();
        auto* control = qobject_cast<QPlainTextDocumentLayout*>(area.document()->documentLayout());
        ASSERT_NE(control, nullptr);
        control->ensureBlockLayout(same);
        const QTextLayout* a = typed.layout();
        const QTextLayout* b = same.layout();
        ASSERT_EQ(a->lineCount(), b->lineCount());
        EXPECT_EQ(margin == 0, a->lineCount() > 1);
        for (int i = 0; i < a->lineCount(); ++i) {
            EXPECT_EQ(a->lineAt(i).textStart(), b->lineAt(i).textStart()) << i;
            EXPECT_EQ(a->lineAt(i).textLength(), b->lineAt(i).textLength()) << i;
            EXPECT_EQ(a->lineAt(i).y(), b->lineAt(i).y()) << i;
        }
        EXPECT_EQ(typed.lineCount(), same.lineCount());
        // Without wrapping only the height counts: the width lines are laid
        // out in breaks nothing there.
        if (margin == 0)
            EXPECT_EQ(control->blockBoundingRect(typed), control->blockBoundingRect(same));
        EXPECT_EQ(control->blockBoundingRect(typed).height(), control->blockBoundingRect(same).height());
        EXPECT_EQ(area.LineCount(), 2 * a->lineCount() + 1);
        // The scroll range covers the typed line.
        EXPECT_GE(control->documentSize().width(), a->lineAt(0).naturalTextWidth());
    }
}

TEST(EditAreaDisplay, DefaultFontDrawsDoubleByteCharactersTwiceAsWide)
{
    EditArea area;
    const QFontMetricsF m(area.font());
    const double ascii = m.horizontalAdvance(QLatin1Char('a'));
    EXPECT_GT(ascii, 0);
    for (const char* s : {"中", "┏", "━", "│", "　", "Ａ", "，"})
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(QString::fromUtf8(s)), 2 * ascii) << s;
}

}  // namespace
}  // namespace moravel::app
