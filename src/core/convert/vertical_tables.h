// Character tables of vertical text, applied pair by pair in list order
// (the k-th character of the first string becomes the k-th of the second).
#pragma once

#include <string_view>

namespace moravel::vertical_tables {

// Horizontal to vertical, 104 pairs: ASCII to full-width, brackets to their
// vertical presentation forms, the space to the ideographic space.
inline constexpr std::u16string_view kHorizontal =
    u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ()[]{}<>*&^%$#@!~`+-=_|\\';:.,?/ （）【】《》“”←→";
inline constexpr std::u16string_view kVertical =
    u"０１２３４５６７８９ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
    u"︵︶︻︼︷︸∧∨＊＆︿％＄＃＠！～｀＋－＝＿｜＼＇；：。，？／　︵︶︻︼︽︾『』↑↓";

// Vertical back to horizontal, 98 pairs.
inline constexpr std::u16string_view kVerticalBack =
    u"０１２３４５６７８９ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
    u"︵︶︻︼︷︸∧∨＊＆︿％＄＃＠！～｀＋－＝＿｜＼＇／︵︶︻︼︽︾『』↑↓";
inline constexpr std::u16string_view kHorizontalBack =
    u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ()[]{}<>*&^%$#@!~`+-=_|\\'/（）【】《》“”←→";

static_assert(kHorizontal.size() == 104 && kVertical.size() == 104);
static_assert(kVerticalBack.size() == 98 && kHorizontalBack.size() == 98);

}  // namespace moravel::vertical_tables
