/*
 * Tests charArtGlyph, which maps a pair of integers to a glyph of up to two characters. Also tests
 * charArt, which samples a CharArtBox on a grid and writes one CR LF ended row per sample line.
 * The box holds an optional picture given by setPicture, and brightnessAt answers per point.
 * Points on or past the border give -1, for which charArtGlyph returns an empty glyph.
 */
#include "convert/char_art.h"

#include <gtest/gtest.h>

#include "text/lines.h"

namespace moravel {
namespace {

TEST(CharArtGlyph, BandsOfTheContrast)
{
    struct Case {
        int m, a;
        std::u16string_view glyph;
    };
    // With 50 as the second value the glyph changes at band edges: 50 gives BB and 51 gives EE,
    // while 400 gives ". " and 401 gives blanks. With 0 as the second value, only an exact 0 gives
    // MM. For 765, dots start once the second value reaches 96, then change at 110 and 128.
    const Case cases[] = {
        {0, 50, u"MM"},    {1, 50, u"BB"},   {50, 50, u"BB"},  {51, 50, u"EE"}, {150, 50, u"FF"},
        {151, 50, u"∷"},  {250, 50, u"∶"},  {300, 50, u"∴"}, {350, 50, u".."}, {400, 50, u". "},
        {401, 50, u"  "},  {-1, 50, u""},     {0, 0, u"MM"},    {1, 0, u"  "},    {765, 0, u"  "},
        // Pure white at high contrasts: dots instead of blanks.
        {765, 95, u"  "},  {765, 96, u". "}, {765, 109, u". "}, {765, 110, u".."}, {765, 127, u".."},
        {765, 128, u"∴"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(charArtGlyph(c.m, c.a), c.glyph) << "m=" << c.m << " a=" << c.a;
}

// Splits art at each CR LF. A trailing piece without CR LF leaves start short of the end, so the
// check fails.
std::vector<std::u16string> rowsOf(const std::u16string& art)
{
    std::vector<std::u16string> rows;
    std::size_t start = 0;
    for (std::size_t p; (p = art.find(u"\r\n", start)) != std::u16string::npos; start = p + 2)
        rows.push_back(art.substr(start, p - start));
    EXPECT_EQ(start, art.size()) << "every row ends in CR LF";
    return rows;
}

TEST(CharArt, EmptyBoxIsUniformAndTheBorderAddsNothing)
{
    CharArtBox box;
    // With no picture, each point inside reads 765, which gives two spaces at the start contrast.
    const auto rows = rowsOf(charArt(box, kCharArtContrastStart, kCharArtStepStart));
    ASSERT_EQ(rows.size(), 34u);  // 0 to 1650 twips
    EXPECT_EQ(rows.front(), u"");  // y = 0 lies on the border
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], std::u16string(66, u' ')) << i;  // 33 white samples, x = 0 on the border
}

TEST(CharArt, StepSetsTheGrid)
{
    CharArtBox box;
    // The coarsest step gives 17 rows and the finest 170. Row 100 of the fine grid also holds more
    // than 33 samples.
    EXPECT_EQ(rowsOf(charArt(box, 50, kCharArtStepMax)).size(), 17u);
    const auto fine = rowsOf(charArt(box, 50, kCharArtStepMin));
    EXPECT_EQ(fine.size(), 170u);
    EXPECT_GT(fine[100].size(), 2u * 33u);
}

TEST(CharArt, PictureSitsInsideTheBorderAndIsClipped)
{
    // Left half black, right half of grey bands, larger than the box.
    const int w = 300, h = 300;
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[std::size_t(y) * w + x] = x < 50 ? 0x000000 : 0x323232;  // 150 = 3 bands of 50
    CharArtBox box;
    box.setPicture(w, h, px);
    const auto rows = rowsOf(charArt(box, 50, 50));
    ASSERT_EQ(rows.size(), 34u);
    EXPECT_EQ(rows[0], u"");
    // x = 50 .. 750 twips are pixels 3 .. 50 of the box, 1 .. 48 of the picture
    // (15 black samples); x = 800 .. 1650 fall on grey (18 samples).
    const std::u16string expected = std::u16string(2 * 15, u'M') + [] {
        std::u16string s;
        for (int i = 0; i < 18; ++i)
            s += u"FF";
        return s;
    }();
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected) << i;
}

TEST(CharArt, BadPictureDataClearsTheBox)
{
    CharArtBox box;
    // Five values cannot fill a 10 by 10 picture, so the box is left without a picture.
    box.setPicture(10, 10, std::vector<std::uint32_t>(5, 0));
    EXPECT_FALSE(box.hasPicture());
    // Without a picture, a point inside reads 765. x = -1 and x = 1695 lie outside and read -1.
    EXPECT_EQ(box.brightnessAt(100, 100), 765);
    EXPECT_EQ(box.brightnessAt(-1, 100), -1);
    EXPECT_EQ(box.brightnessAt(1695, 100), -1);
}

}  // namespace
}  // namespace moravel
