/*
 * Describes the conversion menu as constant data: kEntries holds the 21 top-level entries and
 * kQbjEntries the five options of the width-conversion submenu, each handed out as a span over its
 * array. appendResult builds the text written back for entries that add their result after the
 * source. The tables are fixed at compile time and read in place, so callers hold views into them.
 */
#include "convert/conversion_menu.h"

#include <array>

#include "text/lines.h"

namespace moravel {

namespace {

using S = MenuSource;
using W = MenuWriteBack;

// Each entry's index equals its position in the array. Separators carry the caption "-" with no
// source, write-back or action. Entries 18 and 20 also have source None.
constexpr std::array<ConversionMenuEntry, 21> kEntries = {{
    {0, u"横文竖排(&H)", "Ctrl+H", "tbtxtsp", S::SelectionElseWhole, W::Appended, "h2s"},
    {1, u"竖文横排(&S)", "", "tbtxthp", S::SelectionElseWhole, W::Appended, "s2h"},
    {2, u"稿纸模式(&G)", "Ctrl+G", "tbgaozi", S::WholeText, W::ByFunction, "gaozi"},
    {3, u"信笺模式(&X)", "", "tbwrite", S::WholeText, W::ByFunction, "xinjian"},
    {4, u"文本到表格(&W)...", "Ctrl+W", "tbt2e", S::SelectionOnly, W::AppendedDirect, "table2text or Frmwbbg"},
    {5, u"-", "", "", S::None, W::None, ""},
    {6, u"左右互换(&Y)", "Ctrl+Y", "tbleft", S::SelectionElseWhole, W::Replaced, "left2right"},
    {7, u"上下互换(&I)", "Ctrl+I", "tbdown", S::SelectionElseWhole, W::Replaced, "up2down"},
    {8, u"排序并过滤重复(&T)", "", "", S::SelectionElseWhole, W::Replaced, "sorttxt"},
    {9, u"-", "", "", S::None, W::None, ""},
    {10, u"行块转列块(&K)", "Ctrl+E", "tbheng", S::SelectionOnly, W::Appended, "hang2l"},
    {11, u"列块转行块(&L)...", "Ctrl+M", "tbshu", S::SelectionOnly, W::Appended, "l2hang"},
    {12, u"-", "", "", S::None, W::None, ""},
    {13, u"简体转繁体(&J)", "", "tbfont", S::SelectionElseWhole, W::Replaced, "jf2fj 4"},
    {14, u"繁体转简体(&F)", "", "", S::SelectionElseWhole, W::Replaced, "jf2fj 2"},
    {15, u"-", "", "", S::None, W::None, ""},
    {16, u"半角转全角(&B)", "Ctrl+J", "tbbig", S::SelectionElseWhole, W::Replaced, "qbj 1"},
    {17, u"全角转半角(&Q)", "", "", S::SelectionElseWhole, W::Replaced, "qbj 2"},
    {18, u"转换内容(&C)", "", "", S::None, W::None, "menuqbj"},
    {19, u"-", "", "", S::None, W::None, ""},
    {20, u"图片转字符画(&P)", "", "", S::None, W::None, "Frmzhua"},
}};

// Only the punctuation option starts ticked, and the hint ids run from 82 to 86 in entry order.
constexpr std::array<QbjMenuEntry, 5> kQbjEntries = {{
    {0, u"标点符号(&B)", true, 82, u"全半角转换时包含标点符号"},
    {1, u"阿拉伯数字(&S)", false, 83, u"全半角转换时包含阿拉伯数字"},
    {2, u"小写英文字母(&X)", false, 84, u"全半角转换时包含小写英文字母"},
    {3, u"大写英文字母(D)", false, 85, u"全半角转换时包含大写英文字母"},
    {4, u"中英文引号(Y)", false, 86, u"全半角转换时包含中英文引号"},
}};

}  // namespace

std::span<const ConversionMenuEntry> conversionMenuEntries() { return kEntries; }

std::span<const QbjMenuEntry> qbjMenuEntries() { return kQbjEntries; }

std::u16string appendResult(std::u16string_view source, std::u16string_view result, MenuWriteBack writeBack)
{
    std::u16string out(source);
    // Only Appended inserts CR LF; every other pattern joins the two directly. So source "ab" and
    // result "cd" give "ab\r\ncd" for Appended and "abcd" for AppendedDirect.
    if (writeBack == MenuWriteBack::Appended)
        out.append(kCrLf);
    out.append(result);
    return out;
}

}  // namespace moravel
