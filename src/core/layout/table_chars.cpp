/*
 * Looks up the role and stroke directions of each box-drawing character in one static table, and
 * builds the 12-slot line styles: the start-up style from a comma-separated string, and a style
 * loaded from the line-style box's text. tableCharRole and lineArms both go through find, a linear
 * search of kChars, so a character missing from the table gets role None and no arms. The style
 * functions only fill a TableChars array that is passed in or returned, and keep no state between
 * calls.
 */
#include "layout/table_chars.h"

#include "text/lines.h"

namespace moravel {

namespace {

// One row of the lookup table: a character, its role, and its stroke directions as an OR of kArm
// bits.
struct CharInfo {
    char16_t c;
    TableCharRole role;
    unsigned arms;
};

// Short aliases so each row reads as a set of directions, e.g. D | R for a corner whose strokes
// leave downward and to the right.
constexpr unsigned U = kArmUp, D = kArmDown, L = kArmLeft, R = kArmRight;

// The ideographic space row gives that character a role but arms 0, so isLineChar is false for it.
constexpr CharInfo kChars[] = {
    {tc::kTopLeft, TableCharRole::OuterCorner, D | R},
    {tc::kTopRight, TableCharRole::OuterCorner, D | L},
    {tc::kBottomLeft, TableCharRole::OuterCorner, U | R},
    {tc::kBottomRight, TableCharRole::OuterCorner, U | L},
    {tc::kHeavyHorizontal, TableCharRole::HeavyHorizontal, L | R},
    {tc::kHeavyVertical, TableCharRole::HeavyVertical, U | D},
    {tc::kTopTee, TableCharRole::HeavyTee, L | R | D},
    {tc::kBottomTee, TableCharRole::HeavyTee, L | R | U},
    {tc::kLeftTee, TableCharRole::HeavyTee, U | D | R},
    {tc::kRightTee, TableCharRole::HeavyTee, U | D | L},
    {tc::kLightHorizontal, TableCharRole::LightHorizontal, L | R},
    {tc::kLightVertical, TableCharRole::LightVertical, U | D},
    {tc::kCross, TableCharRole::LightCross, U | D | L | R},
    {tc::kDownTee, TableCharRole::LightTee, L | R | D},
    {tc::kUpTee, TableCharRole::LightTee, L | R | U},
    {tc::kRightwardTee, TableCharRole::LightTee, U | D | R},
    {tc::kLeftwardTee, TableCharRole::LightTee, U | D | L},
    {tc::kLightTopLeft, TableCharRole::LightCorner, D | R},
    {tc::kLightTopRight, TableCharRole::LightCorner, D | L},
    {tc::kLightBottomLeft, TableCharRole::LightCorner, U | R},
    {tc::kLightBottomRight, TableCharRole::LightCorner, U | L},
    {tc::kDoubleVertical, TableCharRole::DoubleVertical, U | D},
    {tc::kIdeographicSpace, TableCharRole::ErasedJunction, 0},
};

// Returns the first row for `c`; a later row for the same character would never be read.
const CharInfo* find(char16_t c)
{
    for (const auto& info : kChars)
        if (info.c == c)
            return &info;
    return nullptr;
}

constexpr std::u16string_view kDefaultStyle = u"┏,━,┯,┓,┃,│,┗,┷,┛,┠,┨,┼";

}  // namespace

const std::array<std::u16string_view, 6> kLineStyleEntries = {
    u"╭─┬╮││╰┴╯├┤┼", u"┏━┯┓┃│┗┷┛┠┨┼", u"╔═╤╗║│╚╧╝╟╢┼",
    u"┏━┳┓┃┃┗┻┛┣┫╋", u"╔═╦╗║║╚╩╝╠╣╬", u"             ",
};

TableCharRole tableCharRole(char16_t c)
{
    const CharInfo* info = find(c);
    return info ? info->role : TableCharRole::None;
}

unsigned lineArms(char16_t c)
{
    const CharInfo* info = find(c);
    return info ? info->arms : 0;
}

TableChars defaultTableChars()
{
    TableChars chars;
    auto pieces = splitOn(kDefaultStyle, u",");
    // At most 12 pieces are copied; with fewer pieces the remaining slots keep their empty default
    // strings.
    for (std::size_t i = 0; i < chars.size() && i < pieces.size(); ++i)
        chars[i] = pieces[i];
    return chars;
}

void loadLineStyle(TableChars& chars, std::u16string_view boxText)
{
    std::size_t pos = 0;
    // Only slots 0 to 10 are written. Once the text runs out, len stays 0 and the later slots
    // become empty. For "╭─┬╮││╰┴╯├┤┼", slot 10 gets ┤ and ┼ is never read.
    for (std::size_t slot = 0; slot < 11; ++slot) {
        std::size_t len = 0;
        if (pos < boxText.size()) {
            len = 1;
            bool pair = boxText[pos] >= 0xD800 && boxText[pos] <= 0xDBFF && pos + 1 < boxText.size() &&
                        boxText[pos + 1] >= 0xDC00 && boxText[pos + 1] <= 0xDFFF;
            if (pair)
                len = 2;
        }
        // std::min keeps substr's start inside the view.
        chars[slot] = std::u16string(boxText.substr(std::min(pos, boxText.size()), len));
        pos += len;
    }
}

}  // namespace moravel
