/*
 * Supplies the default frame characters and reads a new set from style text, one character per
 * slot.
 */
#include "convert/frame_chars.h"

namespace moravel {

const FrameChars& defaultFrameChars()
{
    static const FrameChars chars = {u"┏", u"━", u"┯", u"┓", u"┃", u"│", u"┗", u"┷", u"┛", u"┠", u"┨", u"┼"};
    return chars;
}

FrameChars frameCharsFromStyleText(std::u16string_view styleText, const FrameChars& current)
{
    FrameChars out = current;
    std::size_t pos = 0;
    for (std::size_t slot = 0; slot < 11; ++slot) {
        std::size_t n = 0;
        if (pos < styleText.size()) {
            n = 1;
            const char16_t c = styleText[pos];
            // A high surrogate followed by a low one is taken as one two-unit character; a lone
            // surrogate fills a slot on its own.
            if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < styleText.size() && styleText[pos + 1] >= 0xDC00 &&
                styleText[pos + 1] <= 0xDFFF)
                n = 2;
        }
        out[slot] = std::u16string(styleText.substr(pos, n));
        pos += n;
    }
    return out;
}

}  // namespace moravel
