/*
 * Converts file names between bytes and UTF-16. Each byte that is not valid UTF-8 travels as the
 * lone surrogate U+DC00 plus that byte, so the round trip returns the same bytes.
 */
#include "text/native_path.h"

#include "text/utf8.h"

namespace moravel {

std::u16string pathFromNative(std::string_view bytes)
{
    std::u16string out;
    while (!bytes.empty()) {
        const std::size_t bad = invalidUtf8Offset(bytes);
        out += *fromUtf8(bytes.substr(0, bad));
        if (bad == std::string_view::npos)
            break;
        out.push_back(char16_t(0xDC00 + static_cast<unsigned char>(bytes[bad])));
        bytes.remove_prefix(bad + 1);
    }
    return out;
}

std::string pathToNative(std::u16string_view path)
{
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        const bool pairedLow = i > 0 && path[i - 1] >= 0xD800 && path[i - 1] <= 0xDBFF;
        // Only U+DC80 to U+DCFF are turned back into bytes, because bytes below 0x80 are valid
        // UTF-8; a low surrogate right after a high one belongs to a real pair.
        if (c >= 0xDC80 && c <= 0xDCFF && !pairedLow) {
            out += toUtf8(path.substr(start, i - start));
            out.push_back(static_cast<char>(c - 0xDC00));
            start = i + 1;
        }
    }
    out += toUtf8(path.substr(start));
    return out;
}

}  // namespace moravel
