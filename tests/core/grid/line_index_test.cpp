#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "grid/cell_wrap.h"
#include "grid/line_index.h"
#include "grid/text_store.h"
#include "text/gbk.h"

using namespace moravel;

namespace {

// The reference: lines split at CR LF, each broken into rows by itself
// (cell_wrap_test checks where rows break; this checks the index's books).
struct RefLine {
    std::int64_t start;
    std::int64_t length;
    std::int64_t width;
    std::vector<std::int64_t> rowStarts;  // text positions
};

std::vector<RefLine> reference(const std::u16string& t, int wrap)
{
    const int cols = wrap <= 0 ? 0 : std::max(wrap, 2);
    std::vector<RefLine> lines;
    std::int64_t start = 0;
    for (;;) {
        const auto brk = t.find(u"\r\n", std::size_t(start));
        const std::int64_t end = brk == std::u16string::npos ? std::int64_t(t.size()) : std::int64_t(brk);
        RefLine l{start, end - start, 0, {start}};
        const std::u16string_view line = std::u16string_view(t).substr(std::size_t(start), std::size_t(end - start));
        l.width = gbLen(line);
        std::vector<std::int32_t> breaks;
        rowBreaks(line, cols, breaks);
        for (const std::int32_t b : breaks)
            l.rowStarts.push_back(start + b);
        lines.push_back(l);
        if (brk == std::u16string::npos)
            break;
        start = end + 2;
    }
    return lines;
}

// Checks every query of the index against the reference: on every line and
// position, or with `stride` above 1 on every stride-th line (and the last)
// at its first and last position.
void expectMatches(const LineIndex& index, const TextStore& store, const std::u16string& t, int wrap,
                   std::size_t stride = 1)
{
    const auto ref = reference(t, wrap);
    ASSERT_EQ(index.length(), std::int64_t(t.size()));
    ASSERT_EQ(index.lineCount(), std::int64_t(ref.size()));
    // Lookups come in any order (the edit area asks for the caret's line
    // after a change first): from the last line back before the walk below.
    for (std::size_t n = ref.size(); n-- > 0;) {
        if (n % stride != 0 && n + 1 != ref.size())
            continue;
        ASSERT_EQ(index.lineStart(std::int64_t(n)), ref[n].start) << "line " << n << ", from the end";
        ASSERT_EQ(index.lineOf(ref[n].start + ref[n].length), std::int64_t(n)) << "line " << n << ", from the end";
    }
    std::int64_t row = 0;
    std::int64_t widest = 0;
    for (std::size_t n = 0; n < ref.size(); ++n) {
        const RefLine& l = ref[n];
        const auto line = std::int64_t(n);
        widest = std::max(widest, l.width);
        if (n % stride != 0 && n + 1 != ref.size()) {
            row += std::int64_t(l.rowStarts.size());
            continue;
        }
        ASSERT_EQ(index.lineStart(line), l.start) << "line " << n;
        ASSERT_EQ(index.lineLength(line), l.length) << "line " << n;
        ASSERT_EQ(index.lineWidth(line), l.width) << "line " << n;
        ASSERT_EQ(index.firstRow(line), row) << "line " << n;
        for (std::size_t r = 0; r < l.rowStarts.size(); ++r) {
            const auto span = index.row(store, row + std::int64_t(r));
            const std::int64_t end = r + 1 < l.rowStarts.size() ? l.rowStarts[r + 1] : l.start + l.length;
            ASSERT_EQ(span.line, line);
            ASSERT_EQ(span.start, l.rowStarts[r]) << "line " << n << " row " << r;
            ASSERT_EQ(span.end, end) << "line " << n << " row " << r;
        }
        // A line's break belongs to it; the position after the break does not.
        const std::int64_t last = n + 1 < ref.size() ? ref[n + 1].start - 1 : l.start + l.length;
        std::vector<std::int64_t> positions{l.start, last};
        if (stride == 1)
            for (std::int64_t p = l.start + 1; p < last; ++p)
                positions.push_back(p);
        for (std::int64_t p : positions) {
            ASSERT_EQ(index.lineOf(p), line) << "position " << p;
            std::int64_t expectRow = row;
            for (std::size_t r = 0; r < l.rowStarts.size(); ++r)
                if (l.rowStarts[r] <= std::min(p, l.start + l.length))
                    expectRow = row + std::int64_t(r);
            ASSERT_EQ(index.rowOf(store, p), expectRow) << "position " << p;
        }
        row += std::int64_t(l.rowStarts.size());
    }
    EXPECT_EQ(index.rowCount(), row);
    EXPECT_EQ(index.widest(), widest);
}

struct Indexed {
    TextStore store;
    LineIndex index;
    std::u16string text;
    explicit Indexed(std::u16string t, int wrap = 0) : text(std::move(t))
    {
        store.assign(text);
        index.setWrap(store, wrap);
        index.reset(store);
    }
    // The index told the removed text (as the edit area does) or only its
    // length.
    bool givenRemovedText = true;
    void replace(std::int64_t pos, std::int64_t removed, const std::u16string& ins)
    {
        const std::u16string gone = text.substr(std::size_t(pos), std::size_t(removed));
        text.replace(std::size_t(pos), std::size_t(removed), ins);
        store.replace(pos, removed, ins);
        if (givenRemovedText)
            index.replaced(store, pos, gone, std::int64_t(ins.size()));
        else
            index.replaced(store, pos, removed, std::int64_t(ins.size()));
    }
};

TEST(LineIndex, LinesAndRowsOfTexts)
{
    const std::u16string_view texts[] = {
        u"",
        u"\r\n",
        u"abc",
        u"ab\r\ncd\r\n",
        u"\r\n\r\n\r\n",
        u"a\rb\nc\n\rd",  // lone CR and LF are characters
        u"┏━━┯━━┓\r\n┃甲乙│ab┃\r\n┗━━┷━━┛",
        u"中文字符串一二三四五六七八九十abcdefghijklmnopqrstuvwxyz\r\nx",
    };
    for (int wrap : {0, 1, 2, 3, 4, 7, 16}) {
        for (std::u16string_view t : texts) {
            SCOPED_TRACE(::testing::Message() << "wrap " << wrap << " text length " << t.size());
            Indexed x{std::u16string(t), wrap};
            expectMatches(x.index, x.store, x.text, wrap);
        }
    }
}

// What the measuring pass gives for a fresh index of `text`: each line's
// place, width and rows.
void expectMeasured(const std::u16string& text, int wrap)
{
    const Indexed x{text, wrap};
    const auto ref = reference(text, wrap);
    ASSERT_EQ(x.index.lineCount(), std::int64_t(ref.size()));
    std::int64_t row = 0;
    for (std::size_t n = 0; n < ref.size(); ++n) {
        const auto line = std::int64_t(n);
        ASSERT_EQ(x.index.lineStart(line), ref[n].start) << "line " << n;
        ASSERT_EQ(x.index.lineWidth(line), ref[n].width) << "line " << n;
        ASSERT_EQ(x.index.firstRow(line), row) << "line " << n;
        row += std::int64_t(ref[n].rowStarts.size());
    }
    EXPECT_EQ(x.index.rowCount(), row);
    EXPECT_EQ(x.index.length(), std::int64_t(text.size()));
}

// Long lines of random narrow and wide characters with lone CRs and LFs,
// at wrap widths small and large.
TEST(LineIndex, LongMixedLinesAtManyWrapWidths)
{
    const std::u16string pieces[] = {u"a", u"中", u"\r", u"\n", u"ab", u"一二", u"Θ"};
    std::mt19937 rng(5);
    std::u16string text;
    for (int line = 0; line < 12; ++line) {
        const int len = line % 3 == 0 ? int(rng() % 40) : 1000 + int(rng() % 3000);
        for (int k = 0; k < len; ++k)
            text += pieces[rng() % (line % 2 ? 2 : std::size(pieces))];
        text += u"\r\n";
    }
    for (int wrap : {0, 2, 3, 7, 80, 1023, 1025, 2049, 5000}) {
        SCOPED_TRACE(::testing::Message() << "wrap " << wrap);
        expectMeasured(text, wrap);
    }
}

// A text measured in pieces cut anywhere (also between CR and LF) gives the
// index a fresh one would have; a Measure at another wrap width, of another
// length or discarded is not taken.
TEST(LineIndex, MeasuredInPiecesAsWhole)
{
    const std::u16string pieces[] = {u"a", u"中", u"\r", u"\n", u"\r\n", u"ab", u"一二三四五"};
    std::mt19937 rng(8);
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        for (int k = int(rng() % 80); k > 0; --k)
            text += pieces[rng() % std::size(pieces)];
        for (int wrap : {0, 5}) {
            Indexed fresh{text, wrap};
            LineIndex::Measure m(wrap);
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t len = std::min<std::size_t>(text.size() - at, rng() % 6);
                m.add(std::u16string_view(text).substr(at, len));
                at += len;
            }
            LineIndex measured;
            measured.setWrap(fresh.store, wrap);
            measured.reset(fresh.store, std::move(m));
            ASSERT_NO_FATAL_FAILURE(expectMatches(measured, fresh.store, text, wrap)) << "round " << round;
        }
    }
    Indexed x{u"ab\r\n中", 5};
    const auto taken = [&](LineIndex::Measure m, std::u16string_view added) {
        m.add(added);
        LineIndex i;
        i.setWrap(x.store, 5);
        i.reset(x.store, std::move(m));
        return i.lineCount();
    };
    LineIndex::Measure discarded(5);
    discarded.discard();
    EXPECT_EQ(taken(LineIndex::Measure(5), u"\r\n\r\n\r\n"), 2) << "of another length: the text is read";
    EXPECT_EQ(taken(LineIndex::Measure(0), u"\r\n\r\n\r"), 2) << "at another width";
    EXPECT_EQ(taken(std::move(discarded), u"\r\n\r\n\r"), 2);
    EXPECT_EQ(taken(LineIndex::Measure(5), u"\r\n\r\n\r"), 3) << "taken as it is";
}

// A text large enough to be measured in two halves: split in the middle of
// many lines, at a break just past the middle (and with the break's CR and
// LF on either side of it), and not at all when no break follows the middle.
TEST(LineIndex, LargeTextsMeasuredInHalves)
{
    const std::size_t half = std::size_t(1) << 20;
    std::u16string lines;
    for (int i = 0; lines.size() < 2 * half + 7; ++i)
        lines += std::u16string(std::size_t(i % 300), i % 2 ? u'中' : u'a') + u"\r\n";
    std::u16string atMiddle = std::u16string(half - 1, u'中') + u"\r\n" + std::u16string(half - 1, u'a');
    std::u16string splitPair = std::u16string(half - 1, u'a') + u"\r\n" + std::u16string(half, u'中');
    std::u16string beforeMiddleOnly = std::u16string(half / 2, u'a') + u"\r\n" + std::u16string(half * 2, u'中');
    for (const std::u16string* t : {&lines, &atMiddle, &splitPair, &beforeMiddleOnly})
        for (int wrap : {0, 77}) {
            SCOPED_TRACE(::testing::Message() << "text of " << t->size() << ", wrap " << wrap);
            expectMeasured(*t, wrap);
        }
}

TEST(LineIndex, WrapWidthChangesRecountRows)
{
    Indexed x{u"一二三四五六七八九十\r\nabcdefghij\r\n"};
    EXPECT_EQ(x.index.rowCount(), 3);
    x.index.setWrap(x.store, 6);
    EXPECT_EQ(x.index.rowCount(), 4 + 2 + 1);
    expectMatches(x.index, x.store, x.text, 6);
    x.index.setWrap(x.store, 0);
    EXPECT_EQ(x.index.rowCount(), 3);
}

// Edits of every kind against a fresh reference: breaks made and split
// (a CR LF pair joined from two edits, a character typed between CR and LF),
// lines joined, whole-text deletion, large pastes across chunks; checked
// after every edit, or after every fourth (edits one after another with no
// lookup between, as a command that changes the text in several places).
TEST(LineIndex, EditsKeepTheIndexEqualToAFreshOne)
{
    const std::u16string pieces[] = {u"a", u"中", u"\r", u"\n", u"\r\n", u"ab\r\ncd", u"│\r\n┃",
                                     u"", u"\r\n\r\n", u"一二三四五六七"};
    struct Run {
        int wrap;
        bool given;
        int checkEvery;
    };
    for (const auto& [wrap, given, checkEvery] :
         {Run{0, false, 1}, {5, false, 1}, {0, true, 1}, {5, true, 1}, {0, true, 4}, {5, false, 4}}) {
        SCOPED_TRACE(::testing::Message() << "wrap " << wrap << (given ? ", removed text given" : "")
                                          << ", checked every " << checkEvery);
        std::mt19937 rng(1234 + unsigned(wrap) + 100 * unsigned(checkEvery - 1));
        Indexed x{u"甲乙\r\n丙\r\n\r\nabc", wrap};
        x.givenRemovedText = given;
        for (int step = 0; step < 1500; ++step) {
            const auto n = std::int64_t(x.text.size());
            const std::int64_t pos = std::uniform_int_distribution<std::int64_t>(0, n)(rng);
            const std::int64_t removed =
                std::min<std::int64_t>(n - pos, std::uniform_int_distribution<int>(0, 3)(rng) == 0
                                                    ? std::uniform_int_distribution<std::int64_t>(0, n - pos)(rng)
                                                    : std::uniform_int_distribution<std::int64_t>(0, 2)(rng));
            const std::u16string& ins = pieces[std::uniform_int_distribution<std::size_t>(0, 9)(rng)];
            x.replace(pos, removed, ins);
            if (step % checkEvery == 0)
                ASSERT_NO_FATAL_FAILURE(expectMatches(x.index, x.store, x.text, wrap)) << "step " << step;
        }
    }
}

// With nothing counted at once, wide lines stand at an estimate that never
// exceeds their rows: a position or row looked up is counted with its line
// and agrees with an index counted at once, and counting in slices (with
// edits between them) ends where a full count does.
TEST(LineIndex, RowsCountedLaterAgreeWithRowsCountedAtOnce)
{
    const std::u16string pieces[] = {u"中文", u"，", u"。", u"English ", u"words ", u"123.5", u"（甲）", u"“乙”",
                                     u"internationalization"};
    std::mt19937 rng(34);
    std::u16string text;
    for (int line = 0; line < 2500; ++line) {
        for (int k = int(rng() % 60); k > 0; --k)
            text += pieces[rng() % std::size(pieces)];
        text += u"\r\n";
    }
    for (int wrap : {9, 40}) {
        SCOPED_TRACE(::testing::Message() << "wrap " << wrap);
        const Indexed full{text, wrap};
        Indexed lazy{text};
        lazy.index.setCountAtOnce(0);
        lazy.index.setWrap(lazy.store, wrap);
        ASSERT_GT(lazy.index.pending(), 1000);
        EXPECT_LT(lazy.index.rowCount(), full.index.rowCount());
        for (std::int64_t pos = 7; pos < std::int64_t(text.size()); pos += 997) {
            const std::int64_t row = lazy.index.rowOf(lazy.store, pos);
            const auto got = lazy.index.row(lazy.store, row);
            const auto want = full.index.row(full.store, full.index.rowOf(full.store, pos));
            EXPECT_EQ(got.start, want.start) << "position " << pos;
            EXPECT_EQ(got.end, want.end) << "position " << pos;
        }
        int slices = 0;
        for (std::int64_t rows = lazy.index.rowCount(); !lazy.index.settle(lazy.store, 20000); ++slices) {
            EXPECT_GE(lazy.index.rowCount(), rows);
            rows = lazy.index.rowCount();
            const auto pos = std::int64_t(rng() % lazy.text.size());
            lazy.replace(pos, 0, slices % 2 ? u"字" : u"\r\n");
            EXPECT_EQ(lazy.index.row(lazy.store, lazy.index.rowOf(lazy.store, pos)).line, lazy.index.lineOf(pos));
        }
        EXPECT_GT(slices, 3);
        EXPECT_EQ(lazy.index.pending(), 0);
        expectMatches(lazy.index, lazy.store, lazy.text, wrap, 7);
    }
}

// Typing and deleting inside long paragraphs (the rows broken again only
// around the change), with lookups between the edits as the edit area makes
// them, and now and then a line break typed or taken away.
TEST(LineIndex, EditsInsideLongLinesKeepTheIndexEqualToAFreshOne)
{
    const std::u16string pieces[] = {u"中",   u"，",   u"。",    u" ",     u"  ",       u"word", u"（",
                                     u"）",   u"“",    u"”",     u"3.14",  u"a",        u"……",   u"internationalization",
                                     u"│",    u"\r\n", u"\r",    u"\n"};
    std::mt19937 rng(3434);
    std::u16string text;
    for (int line = 0; line < 4; ++line) {
        for (int k = 0; k < 300; ++k)
            text += pieces[rng() % 14];
        text += u"\r\n";
    }
    for (int wrap : {7, 30}) {
        SCOPED_TRACE(::testing::Message() << "wrap " << wrap);
        Indexed x{text, wrap};
        for (int step = 0; step < 300; ++step) {
            const auto n = std::int64_t(x.text.size());
            const std::int64_t pos = std::uniform_int_distribution<std::int64_t>(0, n)(rng);
            const std::int64_t removed = std::min<std::int64_t>(n - pos, rng() % 3 == 0 ? rng() % 8 : 0);
            const std::u16string& ins = pieces[rng() % (step % 10 == 0 ? std::size(pieces) : 14)];
            x.index.rowOf(x.store, pos);  // the caret's row: the line's rows kept
            x.replace(pos, removed, ins);
            ASSERT_NO_FATAL_FAILURE(expectMatches(x.index, x.store, x.text, wrap, step % 25 == 0 ? 1 : 3))
                << "step " << step;
        }
    }
}

TEST(LineIndex, EditsAcrossManyChunks)
{
    std::u16string text;
    for (int i = 0; i < 3000; ++i)
        text += (i % 7 == 0 ? u"一二三四五六七八九十一二三四五" : u"ab中") + std::u16string(u"\r\n");
    Indexed x{text, 12};
    // About a hundred lines checked each time: the chunks hold a thousand.
    auto stride = [&] { return std::max<std::size_t>(1, std::size_t(x.index.lineCount()) / 100) | 1; };
    expectMatches(x.index, x.store, x.text, 12, stride());
    std::mt19937 rng(99);
    for (int step = 0; step < 40; ++step) {
        const auto n = std::int64_t(x.text.size());
        const std::int64_t pos = std::uniform_int_distribution<std::int64_t>(0, n)(rng);
        switch (step % 4) {
        case 0:  // a paste of more lines than a chunk holds
            x.replace(pos, 0, text.substr(0, 2500 * 5));
            break;
        case 1:  // a cut across chunk boundaries
            x.replace(pos, std::min<std::int64_t>(n - pos, 9000), u"");
            break;
        case 2:
            x.replace(pos, std::min<std::int64_t>(n - pos, 1), u"\r\n");
            break;
        default:
            x.replace(pos, 0, u"中");
        }
        ASSERT_NO_FATAL_FAILURE(expectMatches(x.index, x.store, x.text, 12, stride())) << "step " << step;
    }
    x.replace(0, std::int64_t(x.text.size()), u"");
    expectMatches(x.index, x.store, x.text, 12);
}

}  // namespace
