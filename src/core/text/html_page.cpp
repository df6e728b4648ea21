#include "text/html_page.h"

#include <string>

#include "text/gbk.h"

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

std::u16string htmlPage(std::u16string_view title, std::u16string_view text)
{
    std::u16string page =
        u"<html><head><meta http-equiv='Content-Language' content='zh-cn'><meta http-equiv='Content-Type' "
        u"content='text/html; charset=gb2312'><title>";
    page += htmlEscape(title);
    page += u"</title></head><body>\r\n";
    const std::u16string body = htmlEscape(text);
    page.reserve(page.size() + body.size() * 2 + 32);
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == u' ') {
            page += u"&nbsp;";
        } else if (body[i] == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n') {
            page += u"<br>";
            ++i;
        } else {
            page.push_back(body[i]);
        }
    }
    page += u"\r\n</body></html>";
    return page;
}

}  // namespace moravel
