#include "text/utf8.h"

namespace moravel {

namespace {

// Decodes one sequence at p; returns its length, or 0 when invalid.
std::size_t decodeOne(std::string_view b, std::size_t p, char32_t& cp)
{
    unsigned char c = static_cast<unsigned char>(b[p]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t n;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (p + n > b.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char t = static_cast<unsigned char>(b[p + k]);
        if ((t & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

void appendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(char16_t(cp));
    } else {
        cp -= 0x10000;
        out.push_back(char16_t(0xD800 + (cp >> 10)));
        out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace

std::optional<std::u16string> fromUtf8(std::string_view bytes, std::size_t* badOffset)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t p = 0; p < bytes.size();) {
        if (static_cast<unsigned char>(bytes[p]) < 0x80) {
            out.push_back(char16_t(bytes[p++]));
            continue;
        }
        char32_t cp;
        std::size_t n = decodeOne(bytes, p, cp);
        if (n == 0) {
            if (badOffset)
                *badOffset = p;
            return std::nullopt;
        }
        appendCodePoint(out, cp);
        p += n;
    }
    return out;
}

std::u16string fromUtf8Lossy(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t p = 0; p < bytes.size();) {
        char32_t cp;
        std::size_t n = decodeOne(bytes, p, cp);
        if (n == 0) {
            out.push_back(u'\uFFFD');
            ++p;
        } else {
            appendCodePoint(out, cp);
            p += n;
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size() * 3);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp < 0x80) {
            out.push_back(char(cp));
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace moravel
