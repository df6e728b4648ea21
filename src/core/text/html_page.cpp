#include "text/html_page.h"

#include <string>

#include "text/gbk.h"
#include "text/size_limit.h"

namespace moravel {

namespace {

void appendReference(std::u16string& out, char32_t cp)
{
    out += u"&#";
    for (char c : std::to_string(static_cast<unsigned long>(cp)))
        out.push_back(char16_t(c));
    out.push_back(u';');
}

}  // namespace

std::u16string htmlEscape(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size() + s.size() / 8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        switch (c) {
        case u'&': out += u"&amp;"; continue;
        case u'<': out += u"&lt;"; continue;
        case u'>': out += u"&gt;"; continue;
        default: break;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            appendReference(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            appendReference(out, 0xFFFD);  // an unpaired surrogate has no character to show
        } else if (c != 0 && gbRoundTrip(c) != c) {
            appendReference(out, c);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// The body of the page piece by piece: the text escaped, every space as
// "&nbsp;" and every CR LF as "<br>" (the escapes hold neither).
template <typename Put>
void forEachBodyPiece(std::u16string_view s, Put&& put)
{
    std::u16string reference;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        switch (c) {
        case u'&': put(u"&amp;"); continue;
        case u'<': put(u"&lt;"); continue;
        case u'>': put(u"&gt;"); continue;
        case u' ': put(u"&nbsp;"); continue;
        default: break;
        }
        if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') {
            put(u"<br>");
            ++i;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || (c != 0 && gbRoundTrip(c) != c)) {
            reference.clear();
            const bool pair = c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
            if (pair)
                appendReference(reference, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[++i] - 0xDC00));
            else
                appendReference(reference, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
            put(reference);
        } else {
            put(std::u16string_view(&s[i], 1));
        }
    }
}

}  // namespace

// The page's size is counted first, so that a page over the size bound is
// refused before anything is built, and the page is built at its size.
std::u16string htmlPage(std::u16string_view title, std::u16string_view text)
{
    std::u16string page =
        u"<html><head><meta http-equiv='Content-Language' content='zh-cn'><meta http-equiv='Content-Type' "
        u"content='text/html; charset=gb2312'><title>";
    page += htmlEscape(title);
    page += u"</title></head><body>\r\n";
    constexpr std::u16string_view kEnd = u"\r\n</body></html>";
    std::size_t size = page.size() + kEnd.size();
    forEachBodyPiece(text, [&](std::u16string_view piece) { size += piece.size(); });
    checkTextSize(size);
    page.reserve(size);
    forEachBodyPiece(text, [&](std::u16string_view piece) { page += piece; });
    page += kEnd;
    return page;
}

}  // namespace moravel
