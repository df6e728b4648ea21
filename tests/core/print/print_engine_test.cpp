/*
 * Runs printText and printJob against the recording printer and host, and checks each print's
 * page, position and text. With side margins of 720 and top and bottom margins of 1440, body text
 * starts at x 720, y 1440. Lines are 240 high, and ordinary lines get an extra half line. A
 * literal per-code-unit reference of printText is compared with the product on random texts. A
 * long line of zero-width characters checks that each code unit is measured about once.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/print/fake_printer.h"
#include "print/print_engine.h"

using namespace moravel;

namespace {

// A PageSetup with only the four margins set; every other field keeps its default.
PageSetup margins(float left, float right, float top, float bottom)
{
    PageSetup s;
    s.marginLeft = left;
    s.marginRight = right;
    s.marginTop = top;
    s.marginBottom = bottom;
    return s;
}

const PageSetup kPlain = margins(720, 720, 1440, 1440);

// The printed lines as "page (x,y) 'text'" with " /" for a line end.
std::vector<std::string> prints(const FakePrinter& p)
{
    // Keeps only the Print calls, so the expected lists hold text placement alone, without
    // newPage, endDoc or abortDoc.
    std::vector<std::string> out;
    for (const auto& c : p.calls)
        if (c.kind == PrintCall::Print)
            out.push_back(c.str());
    return out;
}

using Lines = std::vector<std::string>;

TEST(PrintEngine, LineSpacingAndTables)
{
    struct Case {
        const char* what;
        std::u16string_view text;
        Lines expected;
    };
    // Half line 120, line height 240: ordinary lines 360 apart, table lines
    // ending at a break (or the end) 240 apart.
    const Case cases[] = {
        {"ordinary lines get a half line each", u"甲乙\r\n丙丁\r\n戊己",
         {"p1 (720,1560) '甲乙' /", "p1 (720,1920) '丙丁' /", "p1 (720,2280) '戊己'"}},
        {"box drawing stays tight", u"┃━┃\r\n┃ ┃\r\n┃━┃",
         {"p1 (720,1440) '┃━┃' /", "p1 (720,1680) '┃ ┃' /", "p1 (720,1920) '┃━┃'"}},
        {"every table line character counts", u"═\r\n─\r\n│\r\n║\r\na",
         {"p1 (720,1440) '═' /", "p1 (720,1680) '─' /", "p1 (720,1920) '│' /", "p1 (720,2160) '║' /",
          "p1 (720,2520) 'a'"}},
        {"table then text", u"┏━┓\r\n说明",
         {"p1 (720,1440) '┏━┓' /", "p1 (720,1800) '说明'"}},
        {"empty lines advance too", u"\r\n\r\na",
         {"p1 (720,1560) '' /", "p1 (720,1920) '' /", "p1 (720,2280) 'a'"}},
        {"a lone LF ends a line, a lone CR does not", u"a\nb\rc",
         {"p1 (720,1560) 'a' /", "p1 (720,1920) 'b\rc'"}},
        {"text ending in a line break", u"a\r\n", {"p1 (720,1560) 'a' /"}},
        {"empty text prints nothing", u"", {}},
    };
    // Each case gets a fresh printer and host. For example, 甲乙 prints at 1440 + 120 = 1560, the
    // line end moves y to 1800, and the next line adds its half line to reach 1920. Every job must
    // end in endDoc, even for empty text.
    for (const auto& c : cases) {
        FakePrinter p;
        FakeHost h;
        const PrintOutcome r = printText(p, h, kPlain, c.text);
        EXPECT_EQ(r.status, PrintOutcome::Status::Done) << c.what;
        EXPECT_EQ(prints(p), c.expected) << c.what << "\n" << p.log();
        EXPECT_EQ(p.calls.back().kind, PrintCall::EndDoc) << c.what;
    }
}

TEST(PrintEngine, LongLinesAreCutPastTheRightLimit)
{
    // Room for exactly five Chinese characters between the margins.
    struct Case {
        const char* what;
        std::u16string_view text;
        Lines expected;
    };
    // A width of 2640 leaves 2640 − 720 − 720 = 1200 between the margins. The cut test runs after
    // each character is added, so the sixth character (1440 > 1200) lands on the cut line, and
    // that cut line gets the half line even when it holds table characters. In the overfull last
    // case, the text prints without a line end and x moves to 720 + 1440 = 2160. That position
    // alone is past the limit of 1920, so an empty line end follows at 1560 + 120. A surrogate
    // pair moves as one character.
    const Case cases[] = {
        {"the sixth character overflows and stays on the cut line", u"一二三四五六七八\r\n九",
         {"p1 (720,1560) '一二三四五六' /", "p1 (720,1920) '七八' /", "p1 (720,2280) '九'"}},
        {"exactly full fits", u"一二三四五\r\n六", {"p1 (720,1560) '一二三四五' /", "p1 (720,1920) '六'"}},
        {"a cut line of table characters is spaced too", u"━━━━━━━\r\n━",
         {"p1 (720,1560) '━━━━━━' /", "p1 (720,1800) '━' /", "p1 (720,2040) '━'"}},
        {"the last line overfull: an empty line follows the cut", u"一二三四五六",
         {"p1 (720,1560) '一二三四五六'", "p1 (2160,1680) '' /"}},
        {"a surrogate pair is one character, never split", u"一二三四五\U00020000\U00020001",
         {"p1 (720,1560) '一二三四五\U00020000' /", "p1 (720,1920) '\U00020001'"}},
    };
    for (const auto& c : cases) {
        FakePrinter p;
        p.width = 720 + 720 + 5 * 240;
        FakeHost h;
        printText(p, h, kPlain, c.text);
        EXPECT_EQ(prints(p), c.expected) << c.what << "\n" << p.log();
    }
}

TEST(PrintEngine, PageBreaksOnceYHasPassedTheBottomLimit)
{
    FakePrinter p;
    p.height = 1440 + 1440 + 3 * 360;  // bottom limit 2520
    FakeHost h;
    const PrintOutcome r = printText(p, h, kPlain, u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
    // Line 4 starts at y 2520, still within the limit; line 5 starts a page.
    const Lines expected = {"p1 (720,1560) '1' /", "p1 (720,1920) '2' /", "p1 (720,2280) '3' /",
                            "p1 (720,2640) '4' /", "p2 (720,1560) '5' /", "p2 (720,1920) '6' /",
                            "p2 (720,2280) '7' /", "p2 (720,2640) '8' /", "p3 (720,1560) '9'"};
    EXPECT_EQ(prints(p), expected) << p.log();
    EXPECT_EQ(r.status, PrintOutcome::Status::Done);
    EXPECT_EQ(r.page, 3);
    // There is one status per page started and an empty status at the end; busy is set once and
    // cleared once.
    const std::vector<std::u16string> statuses = {u"正在打印第1页", u"正在打印第2页", u"正在打印第3页", u""};
    EXPECT_EQ(h.statuses, statuses);
    EXPECT_EQ(h.busy, (std::vector<bool>{true, false}));
    // 25 is the code-unit count: nine digits plus eight CR LF pairs. So processEvents runs once
    // per code unit.
    EXPECT_EQ(h.eventRuns, 25) << "events run after every character";
}

TEST(PrintEngine, HeadersAndFooters)
{
    struct Case {
        const char* what;
        std::u16string_view header;
        std::u16string_view footer;
        std::int16_t headerOnFirstPage;
        Lines expected;  // header and footer prints of pages 1 and 2
    };
    // Page 12000 x 3960: footer at y 3960 - 720; "第 1 页" is 840 wide; the
    // title is 3360 wide; the header goes at y (1440 - 240) / 2.
    const Case cases[] = {
        {"date left, page flush right", u"", u"%d,%p", 0,
         {"p1 (720,3240) '2026/12/16'", "p1 (10440,3240) '第 1 页'", "p2 (720,3240) '2026/12/16'",
          "p2 (10440,3240) '第 2 页'"}},
        {"upper-case markers", u"", u"%D and %P", 0,
         {"p1 (720,3240) '2026/12/16'", "p1 (10440,3240) '第 1 页'", "p2 (720,3240) '2026/12/16'",
          "p2 (10440,3240) '第 2 页'"}},
        {"page alone is centred", u"", u"页码%p", 0, {"p1 (5580,3240) '第 1 页'", "p2 (5580,3240) '第 2 页'"}},
        {"upper-case page alone is centred", u"", u"%P", 0,
         {"p1 (5580,3240) '第 1 页'", "p2 (5580,3240) '第 2 页'"}},
        {"date alone", u"", u"%d", 0, {"p1 (720,3240) '2026/12/16'", "p2 (720,3240) '2026/12/16'"}},
        {"footer without markers is centred", u"", u"内部资料", 0,
         {"p1 (5520,3240) '内部资料'", "p2 (5520,3240) '内部资料'"}},
        {"%f header from page 2", u"%f", u"", 0, {"p2 (4320,600) 'C:/书/甲.txt - Moravel V4.20'"}},
        {"%f header on page 1 when asked", u"%f", u"", 1,
         {"p1 (4320,600) 'C:/书/甲.txt - Moravel V4.20'", "p2 (4320,600) 'C:/书/甲.txt - Moravel V4.20'"}},
        {"other header printed as it is", u"标题", u"", 1, {"p1 (5760,600) '标题'", "p2 (5760,600) '标题'"}},
        {"%F is not the title marker", u"%F", u"", 1, {"p1 (5880,600) '%F'", "p2 (5880,600) '%F'"}},
        {"header before footer", u"标题", u"%p", 0, {"p1 (5580,3240) '第 1 页'", "p2 (5760,600) '标题'",
                                                      "p2 (5580,3240) '第 2 页'"}},
    };
    // Headers and footers are centred over the whole page width, not between the margins. 第 1 页 is
    // 840 wide, so it centres at (12000 − 840) / 2 = 5580 and sits flush right at 12000 − 720 −
    // 840 = 10440. The date and page markers work in both cases, but only a lower-case %f gives
    // the window title. With headerOnFirstPage at 0, page 1 has no header.
    for (const auto& c : cases) {
        PageSetup s = kPlain;
        s.headerText = c.header;
        s.footerText = c.footer;
        s.headerOnFirstPage = c.headerOnFirstPage;
        FakePrinter p;
        // A height of 3960 fits four body lines per page, so the five lines make two pages.
        p.height = 1440 + 1440 + 1080;
        FakeHost h;
        printText(p, h, s, u"1\r\n2\r\n3\r\n4\r\n5");  // two pages
        Lines decorations;
        // Body lines print at x 720 with y between 1560 and 2640. Dropping positions that begin
        // with (720,1 or (720,2 therefore keeps the decorations, including a date footer at
        // (720,3240).
        for (const auto& line : prints(p))
            if (line.find("(720,1") == std::string::npos && line.find("(720,2") == std::string::npos)
                decorations.push_back(line);
        EXPECT_EQ(decorations, c.expected) << c.what << "\n" << p.log();
        EXPECT_EQ(s.headerText, c.header) << "the setting is not changed";
    }
}

TEST(PrintEngine, CancelAndFailureGiveTheJobUpBetweenPages)
{
    const std::u16string text = u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9";
    {
        FakePrinter p;
        p.height = 1440 + 1440 + 1080;
        FakeHost h;
        // The second ask comes at the end of page 2, after eight lines. The job then ends in
        // abortDoc instead of endDoc, yet the status and busy flag are still reset.
        h.cancel = [](int asked) { return asked == 2; };  // at the end of page 2
        const PrintOutcome r = printText(p, h, kPlain, text);
        EXPECT_EQ(r.status, PrintOutcome::Status::Cancelled);
        EXPECT_EQ(r.page, 2);
        EXPECT_EQ(p.printedTexts(), (std::vector<std::u16string>{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8"}));
        EXPECT_EQ(p.calls.back().kind, PrintCall::AbortDoc);
        EXPECT_EQ(h.statuses.back(), u"");
        EXPECT_EQ(h.busy.back(), false);
    }
    {
        FakePrinter p;
        p.height = 1440 + 1440 + 1080;
        // newPage fails while the printer is on page 2, so the job fails when page 3 would start,
        // and page 2 is the one reported.
        p.failNewPageAt = 2;
        FakeHost h;
        const PrintOutcome r = printText(p, h, kPlain, text);
        EXPECT_EQ(r.status, PrintOutcome::Status::Failed);
        EXPECT_EQ(r.page, 2);
        EXPECT_EQ(p.calls.back().kind, PrintCall::AbortDoc);
    }
    {
        FakePrinter p;
        p.failEndDoc = true;
        FakeHost h;
        const PrintOutcome r = printText(p, h, kPlain, u"甲");
        EXPECT_EQ(r.status, PrintOutcome::Status::Failed);
        EXPECT_EQ(r.page, 1);
    }
}

TEST(PrintEngine, PrintJobOpensWithASpaceAtTheStartingPosition)
{
    FakePrinter p;
    FakeHost h;
    // printJob first prints one space at the printer's starting position (0,0), then lays the text
    // out where printText would.
    printJob(p, h, kPlain, u"甲");
    EXPECT_EQ(prints(p), (Lines{"p1 (0,0) ' '", "p1 (720,1560) '甲'"}));
}

// printText as the pass reads literally: the pending text measured whole
// after every character, one code unit at a time.
void referencePrintText(Printer& printer, PrintHost& host, const PageSetup& setup, std::u16string_view text)
{
    // Mirrors printText for each code unit. It either resets x to the left margin or, once past
    // the bottom limit, starts a page. At an LF or the last unit it adds the half line unless the
    // pending text holds a table character, strips the LF and one CR before it, and prints. It
    // then measures the whole pending text against the right limit and cuts there, which is
    // quadratic on long lines.
    host.setBusy(true);
    startPage(printer, host, setup, false);
    std::u16string pending;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const char16_t c = text[i - 1];
        pending += c;
        if (printer.currentY() <= printer.scaleHeight() - setup.marginBottom)
            printer.setCurrentX(setup.marginLeft);
        else
            startPage(printer, host, setup, true);
        if (c == u'\n' || i == text.size()) {
            bool table = false;
            for (char16_t t : pending)
                table = table || isTableLineChar(t);
            if (!table)
                printer.setCurrentY(printer.currentY() + printer.textHeight(u"字") / 2);
            std::u16string_view line = pending;
            const bool end = !line.empty() && line.back() == u'\n';
            if (end) {
                line.remove_suffix(1);
                if (!line.empty() && line.back() == u'\r')
                    line.remove_suffix(1);
            }
            printer.print(line, end);
            pending.clear();
        }
        if (printer.textWidth(pending) + printer.currentX() > printer.scaleWidth() - setup.marginRight) {
            printer.setCurrentY(printer.currentY() + printer.textHeight(u"字") / 2);
            printer.print(pending, true);
            pending.clear();
        }
        host.processEvents();
    }
    printer.endDoc();
    host.setBusy(false);
    host.setStatus(u"");
}

TEST(PrintEngine, SameAsMeasuringThePendingTextWholeWithoutItsCost)
{
    const std::u16string alphabet = u"甲乙ab ┃━│\r\n\r\n\t";
    std::mt19937 rng(19);
    // Runs 200 seeded rounds. Each uses texts of up to 399 units, margins of 0 to 1999 each, page
    // sides of 4000 to 7999, and varied header, footer and first-page settings. The full call logs
    // and the status lists must match.
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        const int len = int(rng() % 400);
        for (int i = 0; i < len; ++i)
            text += alphabet[rng() % alphabet.size()];
        PageSetup s = margins(float(rng() % 2000), float(rng() % 2000), float(rng() % 2000), float(rng() % 2000));
        s.headerText = round % 3 ? u"%f" : u"";
        s.footerText = round % 2 ? u"%d,%p" : u"页脚";
        s.headerOnFirstPage = std::int16_t(round % 2);
        FakePrinter a, b;
        a.width = b.width = 4000 + rng() % 4000;
        a.height = b.height = 4000 + rng() % 4000;
        FakeHost ha, hb;
        printText(a, ha, s, text);
        referencePrintText(b, hb, s, text);
        ASSERT_EQ(a.log(), b.log()) << "round " << round;
        ASSERT_EQ(ha.statuses, hb.statuses) << "round " << round;
    }

    // One long line of characters that take no width (CR): the pending line
    // never reaches the right limit, yet each character is measured once.
    FakePrinter p;
    FakeHost h;
    // A hundred thousand CRs form one pending line of width 0 that never reaches the right limit
    // or a line end, so it prints as one text. Measuring it whole after each unit would pass about
    // five billion units to textWidth; the bound allows each unit once plus 10.
    const std::u16string crs(100000, u'\r');
    printText(p, h, kPlain, crs);
    EXPECT_LE(p.measuredUnits, 100000 + 10);
    EXPECT_EQ(p.printedTexts(), std::vector<std::u16string>{crs});
}

}  // namespace
