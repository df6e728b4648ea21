/*
 * Implements the page-setup rules that need no printer: whether a setup was confirmed, the Print
 * command's defaults, the choice of a printer font family from the system's lists, the
 * printable-area check, the dialog's opening margins and orientation swap, and the parsing of the
 * dialog's number and style boxes. Every function works only on the values passed in and keeps no
 * state. Name comparisons lower only ASCII A to Z, so any other letters must match exactly.
 */
#include "print/page_setup.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

namespace moravel {

// A setup whose four margins were all confirmed as 0 also counts as unconfirmed.
bool pageSetupConfirmed(const PageSetup& setup)
{
    return setup.marginLeft != 0 || setup.marginRight != 0 || setup.marginTop != 0 || setup.marginBottom != 0;
}

void applyDefaultFormat(PageSetup& setup, PrinterFont& font)
{
    setup.marginLeft = 720;
    setup.marginRight = 720;
    setup.marginTop = 1440;
    setup.marginBottom = 1440;
    font.name = u"宋体";
    font.size = 11;
    setup.headerText = u"Moravel";
    setup.footerText = u"%d,%p";
}

namespace {

// Only ASCII capitals are lowered; CJK and accented letters pass through unchanged.
std::u16string lowered(std::u16string_view s)
{
    std::u16string out(s);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return out;
}

// This is a substring test against the lowered family, so every word must be given in lower case.
bool containsAny(std::u16string_view family, std::initializer_list<std::u16string_view> words)
{
    const std::u16string f = lowered(family);
    for (std::u16string_view w : words)
        if (f.find(w) != std::u16string::npos)
            return true;
    return false;
}

bool isSongStyle(std::u16string_view family)
{
    // A family named "X Sans Serif" contains "serif" but is rejected by the second test.
    return containsAny(family, {u"serif", u"song", u"sung", u"ming", u"宋", u"明"}) &&
           !containsAny(family, {u"sans serif"});
}

bool isMonospace(std::u16string_view family) { return containsAny(family, {u"mono", u"等宽"}); }

// Made for simplified Chinese: "... SC", "... GB", "... CN" or "简".
bool isSimplified(std::u16string_view family)
{
    const std::u16string f = lowered(family);
    for (std::u16string_view tag : {u" sc", u" gb", u" cn"}) {
        const std::size_t at = f.find(tag);
        // The tag must end the name or be followed by a space: "Song SC" matches, "X Script" does
        // not. Only the first occurrence of each tag is checked.
        if (at != std::u16string::npos && (at + tag.size() == f.size() || f[at + tag.size()] == u' '))
            return true;
    }
    return f.find(u'简') != std::u16string::npos;
}

}  // namespace

std::u16string printerFontFamily(std::u16string_view name, const std::vector<std::u16string>& installed,
                                 const std::vector<std::u16string>& chinese)
{
    // A case-insensitive match returns the installed spelling, not the requested one.
    const std::u16string wanted = lowered(name);
    for (const std::u16string& f : installed)
        if (lowered(f) == wanted)
            return f;
    // A simplified face of the kind is returned at once; otherwise the first face of the kind is
    // used, or null when there is none.
    auto first = [&](bool (*kind)(std::u16string_view)) -> const std::u16string* {
        const std::u16string* any = nullptr;
        for (const std::u16string& f : chinese) {
            if (!kind(f))
                continue;
            if (isSimplified(f))
                return &f;
            if (!any)
                any = &f;
        }
        return any;
    };
    // The last kind accepts every face, so `name` comes back unchanged only when `chinese` is
    // empty.
    for (auto kind : {&isSongStyle, &isMonospace, +[](std::u16string_view) { return true; }})
        if (const std::u16string* f = first(kind))
            return *f;
    return std::u16string(name);
}

bool hasPrintableArea(double scaleWidth, double scaleHeight, const PageSetup& setup)
{
    // Written so that NaN margins fail too.
    return scaleWidth - setup.marginLeft - setup.marginRight > 0 &&
           scaleHeight - setup.marginTop - setup.marginBottom > 0;
}

MarginBoxes openingMargins(const PageSetup& setup, Orientation orientation)
{
    const bool portrait = orientation == Orientation::Portrait;
    const auto pick = [](float stored, long long fallback) {
        // The stored float is rounded to the nearest integer: a top margin of 1000.4 shows as
        // 1000, and 0 shows the fallback.
        return stored != 0 ? std::llround(stored) : fallback;
    };
    return {pick(setup.marginTop, portrait ? 1440 : 720), pick(setup.marginBottom, portrait ? 1440 : 720),
            pick(setup.marginLeft, portrait ? 720 : 1440), pick(setup.marginRight, portrait ? 720 : 1440)};
}

MarginBoxes swapForOrientation(MarginBoxes b)
{
    // Applying the swap twice gives back the original boxes.
    std::swap(b.top, b.left);
    std::swap(b.bottom, b.right);
    return b;
}

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Length of the number at the start of `s` (digits, optionally a point and
// more digits), 0 when `s` does not start with one.
std::size_t numberLength(std::u16string_view s)
{
    // Examples: "12pt" gives 2, "10.5" gives 4, ".5" gives 2, "3." gives 2 (the point is kept
    // because digits come before it), and "." gives 0.
    std::size_t i = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    const std::size_t intDigits = i;
    if (i < s.size() && s[i] == u'.') {
        std::size_t j = i + 1;
        while (j < s.size() && isDigit(s[j]))
            ++j;
        if (j > i + 1 || intDigits > 0)
            i = j;
    }
    return intDigits > 0 || i > 0 ? i : 0;
}

double parseNumber(std::u16string_view s)
{
    // Narrowing each unit to char is exact here, because numberLength only admits ASCII digits and
    // '.'.
    std::string ascii(s.begin(), s.end());  // digits and a point only
    return std::strtod(ascii.c_str(), nullptr);
}

std::u16string_view trimSpaces(std::u16string_view s)
{
    while (!s.empty() && s.front() == u' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == u' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace

double leadingNumber(std::u16string_view text)
{
    // Only leading spaces are skipped; anything after the number is ignored.
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    const std::size_t n = numberLength(text);
    return n == 0 ? 0 : parseNumber(text.substr(0, n));
}

std::optional<float> marginValue(std::u16string_view text)
{
    text = trimSpaces(text);
    const std::size_t n = numberLength(text);
    // No sign is accepted, so "-5" gives nullopt; so do "10 5" and " ", while " 10.5 " gives 10.5.
    if (n == 0 || n != text.size())
        return std::nullopt;
    return float(parseNumber(text));
}

std::u16string_view styleText(bool bold, bool italic)
{
    if (bold && italic)
        return u"粗斜体";
    if (bold)
        return u"粗体";
    if (italic)
        return u"斜体";
    return u"正常";
}

bool applyStyleText(std::u16string_view text, bool& bold, bool& italic)
{
    // Only an exact match with one of the four texts changes bold and italic.
    for (const bool b : {false, true})
        for (const bool i : {false, true})
            if (text == styleText(b, i)) {
                bold = b;
                italic = i;
                return true;
            }
    return false;
}

}  // namespace moravel
