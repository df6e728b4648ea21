/*
 * Tests the page-setup helpers: the default format and the confirmed check, the choice of a
 * printer font family from the installed faces, the printable-area check, the margins shown when
 * the dialog opens and their orientation swap, and the parsing of the dialog's box texts. Each
 * test builds its own PageSetup, so nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include "print/page_setup.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

// Compares the four boxes by name, so that the brace-built expectations below can be checked with
// EXPECT_TRUE.
bool operator==(const MarginBoxes& a, const MarginBoxes& b)
{
    return a.top == b.top && a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

TEST(PageSetup, DefaultFormatOnlyWhenNothingWasConfirmed)
{
    PageSetup s;
    PrinterFont f{u"Noto Sans CJK SC", 14, true, true};
    // A default PageSetup is not confirmed. applyDefaultFormat sets the four margins and the
    // font's face and size, keeps bold and italic, fills in the header and footer texts, and
    // leaves headerOnFirstPage as the caller set it.
    EXPECT_FALSE(pageSetupConfirmed(s));
    s.headerOnFirstPage = 1;
    applyDefaultFormat(s, f);
    EXPECT_TRUE(pageSetupConfirmed(s));
    EXPECT_EQ(s.marginLeft, 720);
    EXPECT_EQ(s.marginRight, 720);
    EXPECT_EQ(s.marginTop, 1440);
    EXPECT_EQ(s.marginBottom, 1440);
    EXPECT_EQ(f.name, u"宋体");
    EXPECT_EQ(f.size, 11);
    EXPECT_TRUE(f.bold && f.italic) << "style stays";
    EXPECT_EQ(s.headerText, u"Moravel");
    EXPECT_EQ(s.footerText, u"%d,%p");
    EXPECT_EQ(s.headerOnFirstPage, 1);

    // A single nonzero margin is enough for a setup to count as confirmed.
    PageSetup one;
    one.marginBottom = 1;
    EXPECT_TRUE(pageSetupConfirmed(one));
}

TEST(PageSetup, PrinterFontFamilyFallsBackToAChineseSongThenMonospaceFace)
{
    const std::vector<std::u16string> noto = {
        u"Noto Sans CJK HK",  u"Noto Sans CJK SC",  u"Noto Sans Mono CJK HK", u"Noto Sans Mono CJK SC",
        u"Noto Serif CJK HK", u"Noto Serif CJK JP", u"Noto Serif CJK SC",
    };
    const std::vector<std::u16string> latin = {u"DejaVu Sans", u"DejaVu Serif"};
    auto with = [](std::vector<std::u16string> a, const std::vector<std::u16string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        std::u16string name;
        std::vector<std::u16string> chinese;
        std::u16string used;
    } cases[] = {
        {u"DejaVu Serif", noto, u"DejaVu Serif"},
        {u"dejavu serif", noto, u"DejaVu Serif"},
        {u"Noto Sans CJK SC", noto, u"Noto Sans CJK SC"},
        {u"宋体", noto, u"Noto Serif CJK SC"},
        {u"SimSun", {u"AR PL UKai CN", u"AR PL UMing CN", u"Droid Sans Fallback"}, u"AR PL UMing CN"},
        {u"宋体", {u"Droid Sans Fallback", u"Noto Sans CJK SC", u"Noto Sans Mono CJK HK", u"Noto Sans Mono CJK SC"},
         u"Noto Sans Mono CJK SC"},
        {u"宋体", {u"Droid Sans Fallback", u"Noto Sans CJK SC"}, u"Noto Sans CJK SC"},
        {u"宋体", {}, u"宋体"},
    };
    // The installed list is the Latin faces followed by the case's Chinese faces. The cases show
    // three things. An installed face is matched case-insensitively and returned in its installed
    // spelling. An installed Chinese face is kept as asked. 宋体 or SimSun maps to a serif SC face
    // when one is present; otherwise it falls back to a Ming face, or to a monospace SC face in
    // preference to a sans SC face. When no Chinese face exists, the asked name comes back
    // unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(printerFontFamily(c.name, with(latin, c.chinese), c.chinese)), toUtf8(c.used))
            << toUtf8(c.name);
}

TEST(PageSetup, PrintableArea)
{
    PageSetup s;
    s.marginLeft = s.marginRight = 720;
    s.marginTop = s.marginBottom = 1440;
    // An 11000 by 15000 page leaves 9560 by 12120. A width of 1440 or a height of 2880 leaves
    // exactly zero, and zero already counts as no printable area.
    EXPECT_TRUE(hasPrintableArea(11000, 15000, s));
    EXPECT_FALSE(hasPrintableArea(1440, 15000, s)) << "no width left";
    EXPECT_FALSE(hasPrintableArea(11000, 2880, s)) << "no height left";
    s.marginTop = 99999;
    EXPECT_FALSE(hasPrintableArea(11000, 15000, s));
}

TEST(PageSetup, OpeningMarginsAndTheOrientationSwap)
{
    PageSetup none;
    // Boxes read top, bottom, left, right, as the stored case below shows. Unset portrait margins
    // are 1440 at top and bottom and 720 at the sides, and the swap exchanges the two pairs.
    const MarginBoxes portrait = openingMargins(none, Orientation::Portrait);
    EXPECT_TRUE((portrait == MarginBoxes{1440, 1440, 720, 720}));
    const MarginBoxes landscape = swapForOrientation(portrait);
    EXPECT_TRUE((landscape == MarginBoxes{720, 720, 1440, 1440}));
    EXPECT_TRUE(swapForOrientation(landscape) == portrait) << "switching back restores";
    EXPECT_TRUE((openingMargins(none, Orientation::Landscape) == MarginBoxes{720, 720, 1440, 1440}));

    PageSetup stored;
    stored.marginTop = 100;
    stored.marginRight = 300;  // bottom and left stay 0: their defaults show
    // A stored nonzero margin is kept in either orientation; only the zero fields take that
    // orientation's default.
    EXPECT_TRUE((openingMargins(stored, Orientation::Portrait) == MarginBoxes{100, 1440, 720, 300}));
    EXPECT_TRUE((openingMargins(stored, Orientation::Landscape) == MarginBoxes{100, 720, 1440, 300}));
}

TEST(PageSetup, BoxTexts)
{
    // leadingNumber skips leading spaces, reads a non-negative decimal prefix and ignores the
    // rest. Text with no digits, a lone point or a leading minus gives 0.
    const std::pair<std::u16string_view, double> leading[] = {
        {u"10.5", 10.5}, {u"12", 12}, {u"12pt", 12}, {u" 9", 9}, {u"", 0}, {u"abc", 0},
        {u".5", 0.5},    {u"7.", 7},  {u".", 0},     {u"-3", 0},
    };
    for (const auto& [text, value] : leading)
        EXPECT_EQ(leadingNumber(text), value) << toUtf8(text);

    // marginValue must parse the whole text apart from surrounding spaces. Empty text, trailing
    // letters or a sign give no value.
    const std::pair<std::u16string_view, std::optional<float>> margin[] = {
        {u"1440", 1440.f}, {u" 720 ", 720.f}, {u"0", 0.f},           {u"12.5", 12.5f},
        {u"", std::nullopt}, {u"12a", std::nullopt}, {u"-5", std::nullopt}, {u"a", std::nullopt},
    };
    for (const auto& [text, value] : margin)
        EXPECT_EQ(marginValue(text), value) << toUtf8(text);

    for (const bool b : {false, true})
        for (const bool i : {false, true}) {
            // Each flag starts opposite to the wanted value, so the round trip shows that
            // applyStyleText sets both flags.
            bool bold = !b, italic = !i;
            EXPECT_TRUE(applyStyleText(styleText(b, i), bold, italic));
            EXPECT_EQ(bold, b);
            EXPECT_EQ(italic, i);
        }
    EXPECT_EQ(styleText(true, true), u"粗斜体");
    EXPECT_EQ(styleText(false, false), u"正常");
    bool bold = true, italic = false;
    EXPECT_FALSE(applyStyleText(u"Bold", bold, italic));
    EXPECT_TRUE(bold && !italic) << "an unknown style leaves both";
}

}  // namespace
