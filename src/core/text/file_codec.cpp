#include "text/file_codec.h"

#include <iconv.h>

#include <cstring>

#include "text/gbk.h"
#include "text/utf8.h"

namespace moravel {

namespace {

// Converts a short sequence with iconv; returns false when it fails.
bool iconvShort(const char* to, const char* from, std::string_view in, std::string& out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string src(in);
    char buf[64];
    char* ip = src.data();
    size_t il = src.size();
    char* op = buf;
    size_t ol = sizeof buf;
    bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0;
    iconv_close(cd);
    if (ok)
        out.assign(buf, sizeof buf - ol);
    return ok;
}

bool isLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

std::u16string decodeGb18030(std::string_view b, std::size_t& invalid)
{
    std::u16string out;
    out.reserve(b.size());
    std::size_t p = 0;
    while (p < b.size()) {
        // Runs of one- and two-byte sequences go through the GBK table.
        std::size_t q = p;
        while (q < b.size()) {
            unsigned char c = static_cast<unsigned char>(b[q]);
            if (isLead(c) && q + 1 < b.size() && b[q + 1] >= '0' && b[q + 1] <= '9')
                break;
            q += (isLead(c) && q + 1 < b.size()) ? 2 : 1;
        }
        if (q > b.size())
            q = b.size();
        std::u16string part = decodeGbk(b.substr(p, q - p));
        // decodeGbk marks bad bytes with '?'; count them against the source.
        for (std::size_t k = p, i = 0; k < q && i < part.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(b[k]);
            if (part[i] == kSplitReplacement && c != '?') {
                part[i] = u'\uFFFD';
                ++invalid;
                k += 1;
            } else {
                k += gbWidth(part[i]) == 2 ? 2 : 1;
            }
        }
        out += part;
        p = q;
        if (p >= b.size())
            break;
        // A four-byte GB18030 sequence.
        std::string u16;
        if (p + 4 <= b.size() && iconvShort("UTF-16LE", "GB18030", b.substr(p, 4), u16)) {
            for (std::size_t k = 0; k + 1 < u16.size(); k += 2)
                out.push_back(char16_t(static_cast<unsigned char>(u16[k]) |
                                       static_cast<unsigned char>(u16[k + 1]) << 8));
            p += 4;
        } else {
            out.push_back(u'\uFFFD');
            ++invalid;
            ++p;
        }
    }
    return out;
}

std::string encodeGb18030(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size() * 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (gbkEncodable(std::u16string_view(&c, 1))) {
            out += encodeGbk(std::u16string_view(&c, 1));
            continue;
        }
        std::size_t n = (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
                         s[i + 1] <= 0xDFFF) ? 2 : 1;
        std::string in;
        for (std::size_t k = 0; k < n; ++k) {
            in.push_back(char(s[i + k] & 0xFF));
            in.push_back(char(s[i + k] >> 8));
        }
        std::string bytes;
        if (iconvShort("GB18030", "UTF-16LE", in, bytes))
            out += bytes;
        else
            out += '?';  // an unpaired surrogate has no encoding anywhere
        i += n - 1;
    }
    return out;
}

}  // namespace

const char* encodingName(FileEncoding e)
{
    switch (e) {
    case FileEncoding::Gbk: return "GBK";
    case FileEncoding::Gb18030: return "GB18030";
    case FileEncoding::Utf8: return "UTF-8";
    case FileEncoding::Utf8Bom: return "UTF-8 BOM";
    }
    return "GBK";
}

DecodedFile decodeFileBytes(std::string_view bytes)
{
    DecodedFile r;
    r.hasNul = std::memchr(bytes.data(), 0, bytes.size()) != nullptr;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        r.encoding = FileEncoding::Utf8Bom;
        auto body = bytes.substr(3);
        if (auto t = fromUtf8(body)) {
            r.text = std::move(*t);
        } else {
            r.text = fromUtf8Lossy(body);
            for (char16_t c : r.text)
                r.invalidBytes += c == u'\uFFFD';
        }
        return r;
    }
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        if (auto t = fromUtf8(bytes)) {
            r.encoding = FileEncoding::Utf8;
            r.text = std::move(*t);
            return r;
        }
    }
    r.encoding = FileEncoding::Gbk;
    r.text = decodeGb18030(bytes, r.invalidBytes);
    return r;
}

EncodedFile encodeFileText(std::u16string_view text, FileEncoding encoding)
{
    switch (encoding) {
    case FileEncoding::Utf8: return {toUtf8(text), encoding};
    case FileEncoding::Utf8Bom: return {"\xEF\xBB\xBF" + toUtf8(text), encoding};
    case FileEncoding::Gbk:
        if (gbkEncodable(text))
            return {encodeGbk(text), FileEncoding::Gbk};
        return {encodeGb18030(text), FileEncoding::Gb18030};
    case FileEncoding::Gb18030: return {encodeGb18030(text), FileEncoding::Gb18030};
    }
    return {encodeGbk(text), FileEncoding::Gbk};
}

}  // namespace moravel
