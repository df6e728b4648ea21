// Vertical text, rearrangements and character conversions on arbitrary
// text built mostly from the characters these functions react to.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "convert/jianfan.h"
#include "convert/rearrange.h"
#include "convert/sort_text.h"
#include "convert/table_to_text.h"
#include "convert/vertical_text.h"
#include "convert/width_forms.h"

namespace {

using namespace moravel;

// Each input byte below 0xF0 picks one of these pieces by its value modulo kPaletteSize, so the
// text is mostly box-drawing parts, the three line-break forms, both space widths, lone surrogates
// and multi-unit pieces.
const std::u16string_view kPalette[] = {
    u"a", u"B", u"1", u" ", u"\u3000", u"\r\n", u"\r", u"\n", u"\t", u"\"", u"(", u".", u",", u"，", u"。",
    u"┏", u"━", u"┯", u"┓", u"┃", u"│", u"┗", u"┷", u"┛", u"┠", u"─", u"┼", u"┨", u"\u32A3", u"\u0398",
    u"中", u"发", u"發", u"“", u"”", u"\U0001F600", u"\xD800", u"\xDC00", u"︵", u"『", u"ａ", u"　　　",
};
constexpr std::size_t kPaletteSize = sizeof kPalette / sizeof kPalette[0];

// Returns false for a high surrogate not followed by a low one, or for a low surrogate with no
// high one before it.
bool validUtf16(std::u16string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF)
                return false;
            // Skips the low half of a valid pair so that it is not read again as a lone low
            // surrogate.
            ++i;
        } else if (s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

// 0 to 12, sometimes -1; a huge grid only in both directions at once, so
// that h2s refuses it instead of drawing megabytes on every run.
long long gridNumber(std::uint8_t b, std::uint8_t other)
{
    // The two calls pass the bytes in swapped order, so only 255, 255 makes both rows and cols
    // 100000.
    if (b == 255 && other == 255)
        return 100000;
    // Example: 20 gives 7, any byte from 250 to 254 gives -1, and 255 with the other byte not 255
    // gives 255 % 13 = 8.
    return b >= 250 ? -1 : b % 13;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first four bytes are the header: rows, cols, flags and extra.
    if (size < 4)
        return 0;
    const long long rows = gridNumber(data[0], data[1]);
    const long long cols = gridNumber(data[1], data[0]);
    const std::uint8_t flags = data[2];
    const std::uint8_t extra = data[3];
    std::u16string text;
    for (std::size_t i = 4; i < size; ++i) {
        // A byte of 0xF0 or more, followed by two more bytes, makes one raw code unit from them,
        // high byte first (F0 12 34 gives 0x1234). Near the end of the input the palette is used
        // instead.
        if (data[i] < 0xF0 || i + 2 >= size) {
            text += kPalette[data[i] % kPaletteSize];
        } else {
            text.push_back(char16_t(data[i + 1] << 8 | data[i + 2]));
            i += 2;
        }
    }

    // h2s must stay within kMaxTextUnits and, for non-empty text, end with three CR LF pairs. It
    // may refuse with BadNumber only when a count is below 1.
    ConvertResult drawn = h2s(text, rows, cols);
    if (drawn.ok()) {
        if (drawn.text.size() > kMaxTextUnits)
            __builtin_trap();
        if (!text.empty() && !drawn.text.ends_with(u"\r\n\r\n\r\n"))
            __builtin_trap();
        (void)s2h(drawn.text, rows, cols);
        (void)s2h(drawn.text, rows + 1, cols > 1 ? cols - 1 : 3);
    } else if (rows >= 1 && cols >= 1 && drawn.error == ConvertError::BadNumber) {
        __builtin_trap();
    }
    (void)s2h(text, rows, cols);

    // Mirroring twice gives the text back unless mirroring made a lone LF, CR
    // pair into a line break or joined lone surrogates into a pair.
    if (validUtf16(text) && text.find(u"\n\r") == std::u16string::npos && left2right(left2right(text)) != text)
        __builtin_trap();
    if (up2down(up2down(text)) != text)
        __builtin_trap();
    (void)hang2l(text);
    const std::u16string answer(kPalette[extra % kPaletteSize]);
    (void)l2hang(text, flags & 1 ? std::optional<std::u16string>(answer) : std::nullopt);
    (void)l2hang(text, std::u16string(1, char16_t(u'0' + extra % 10)));

    // A second sort must change nothing, checked only on text with a CR LF and no ┠.
    const std::u16string sorted = sorttxt(text, flags & 2 ? std::optional<std::u16string>(answer) : std::nullopt);
    if (text.find(u'┠') == std::u16string::npos && text.find(u"\r\n") != std::u16string::npos &&
        sorttxt(sorted) != sorted)
        __builtin_trap();

    for (int direction : {kToTraditional, kToSimplified})
        if (jf2fj(text, direction).size() != text.size())
            __builtin_trap();
    // Flag bits 2 to 6 set the five options and bit 7 chooses the direction.
    const QbjOptions options{bool(flags & 4), bool(flags & 8), bool(flags & 16), bool(flags & 32), bool(flags & 64)};
    (void)qbj(text, flags & 128 ? kToFullWidth : kToHalfWidth, options);
    (void)table2text(text);
    return 0;
}
