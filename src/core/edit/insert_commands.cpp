/*
 * Builds the texts of the Edit menu's insert commands: every line wrapped in a prefix and suffix,
 * an answer split into those two parts, and the symbol palette. Each palette group is one table
 * entry whose first kSymbolHeadLength units form its caption and whose later units are single
 * cells, read by index through symbolCell. symbolText and symbolCount turn a chosen cell and the
 * count box into what symbolInsertion repeats.
 */
#include "edit/insert_commands.h"

#include <algorithm>

#include "edit/delete_commands.h"
#include "text/lines.h"
#include "text/size_limit.h"

namespace moravel {

namespace {

constexpr std::u16string_view kGroups[] = {
    u" [制表符号]   ┏━┯┓┠─┼┨┴┬┗┷┛┃│├┤╋┌┐└┘┳┻┣┫╯╰╮╭═║╒╓╔╕╖╗╘╙╚╛╜╝╞╟╠╡╢╣╤╥╦╧╨╩╪╫╬空",
    u" [数学符号]   ＋－×÷±∕＜＝＞≤≥≦≧≡≠≈≒≌∽∝∞∈∑√∟∠∣∥∧∨∩∪∫∮∴∵∶∷︰≮≯⊕⊙⊥⊿∏π％‰№§—～╲╳╱",
    u" [标点符号]   ＠《》『』〖〗【】※〓卍卐︵︶︻︼︷︸∧∨﹋﹌﹍﹎﹏·…",
    u" [箭头符号]   ←→↑↓↖↗↘↙♂♀",
    u" [全角数字]   ０１２３４５６７８９①②③④⑤⑥⑦⑧⑨⑩一二三四五六七八九十百千零壹贰叁肆伍陆柒捌玖拾佰仟万亿廿卅",
    u" [全角英文]   ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ",
    u" [几何图形]   ☆★○●㊣◎◇◆□▓■▽△▼▲◣◢◤◥¤",
};

constexpr std::u16string_view kBlankCell = u"空";

}  // namespace

// Every CR LF line, including an empty one after a trailing break, gets leftstr before it and
// rightstr after it, and the breaks are kept; an empty text gives an empty result. After each line
// the size is checked against the output plus the unprocessed rest.
std::u16string addstr(std::u16string_view text, std::u16string_view leftstr, std::u16string_view rightstr)
{
    std::u16string out;
    if (text.empty())
        return out;
    out.reserve(std::min(countedSize(leftstr.size() + rightstr.size(), 1 + text.size() / 16, text.size()),
                         kMaxTextUnits));
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(kCrLf, start);
        out.append(leftstr);
        out.append(text.substr(start, end == std::u16string_view::npos ? end : end - start));
        out.append(rightstr);
        checkTextSize(out.size() + (end == std::u16string_view::npos ? 0 : text.size() - end));
        if (end == std::u16string_view::npos)
            break;
        out.append(kCrLf);
        start = end + kCrLf.size();
    }
    return out;
}

PrefixSuffix splitPrefixSuffix(std::u16string_view answer)
{
    const std::size_t bar = answer.find(u'|');
    // Without a bar the whole answer becomes the suffix; otherwise the first bar splits it, so
    // "<|>" gives "<" and ">", and any later bars stay in the suffix.
    if (bar == std::u16string_view::npos)
        return {u"", std::u16string(answer)};
    return {std::u16string(answer.substr(0, bar)), std::u16string(answer.substr(bar + 1))};
}

std::span<const std::u16string_view> symbolGroups() { return kGroups; }

std::u16string_view symbolCell(std::u16string_view entry, int k)
{
    const std::size_t at = std::size_t(kSymbolHeadLength + k);
    // Cells are single code units counted after the caption; a negative k or one past the entry
    // gives an empty view.
    if (k < 0 || at >= entry.size())
        return {};
    return entry.substr(at, 1);
}

bool symbolCellVisible(std::u16string_view entry, int k)
{
    const std::u16string_view c = symbolCell(entry, k);
    // Space cells pad the rows and are not shown.
    return !c.empty() && c != u" ";
}

std::u16string symbolGroupCaption(std::u16string_view entry)
{
    return trim(entry.substr(0, std::min<std::size_t>(kSymbolHeadLength, entry.size())));
}

std::u16string symbolText(std::u16string_view cell)
{
    // The blank cell inserts two spaces instead of its own character.
    return cell == kBlankCell ? std::u16string(u"  ") : std::u16string(cell);
}

std::int32_t symbolCount(std::u16string_view countBox)
{
    const std::optional<std::int64_t> n = answerCount(countBox);
    // The box holds at most three characters, so no count exceeds 999.
    return n ? std::int32_t(std::clamp<std::int64_t>(*n, 0, 999)) : 0;
}

std::u16string symbolInsertion(std::u16string_view symbol, std::int32_t count)
{
    std::u16string out;
    // A count of 0 or less gives an empty text.
    out.reserve(symbol.size() * std::size_t(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i)
        out.append(symbol);
    return out;
}

}  // namespace moravel
