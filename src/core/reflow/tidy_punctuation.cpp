// jh2slh, bjbd2qjbd, bjyh2qjyh: punctuation correction and conversion.
#include "reflow/replace_passes.h"
#include "reflow/tidy.h"
#include "text/lines.h"

namespace moravel {

using namespace reflow;

namespace {
constexpr auto kExact = CompareMode::Exact;

void whileReplace(std::u16string& t, std::u16string_view what, std::u16string_view with)
{
    while (containsText(t, what, kExact))
        replaceIn(t, what, with, kExact);
}
}  // namespace

std::u16string jh2slh(std::u16string_view text)
{
    std::u16string t(text);
    for (char16_t d = u'0'; d <= u'9'; ++d)
        replaceIn(t, pair(d, u'.'), pair(d, kWordSpaceMark), kExact);
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        replaceIn(t, pair(c, u'.'), pair(c, kWordSpaceMark), kExact);
        replaceIn(t, pair(char16_t(c - 32), u'.'), pair(char16_t(c - 32), kWordSpaceMark), kExact);
    }
    replaceIn(t, u".", u"。", kExact);
    whileReplace(t, u"。。。。。。。", u"。。。。。。");
    whileReplace(t, u"………", u"……");
    whileReplace(t, u"-----", u"----");
    replaceIn(t, u"----", u"——", kExact);
    whileReplace(t, u"，，", u"，");
    whileReplace(t, u",,", u",");
    replaceIn(t, u"。。。。。。", u"……", kExact);
    replaceIn(t, u"......", u"……", CompareMode::Text);
    for (char16_t d = u'0'; d <= u'9'; ++d)
        replaceIn(t, pair(d, kWordSpaceMark), pair(d, u'.'), kExact);
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        replaceIn(t, pair(c, kWordSpaceMark), pair(c, u'.'), kExact);
        replaceIn(t, pair(char16_t(c - 32), kWordSpaceMark), pair(char16_t(c - 32), u'.'), kExact);
    }
    return t;
}

std::u16string bjyh2qjyh(std::u16string_view text)
{
    auto pieces = splitOn(text, u"\"");
    std::u16string out = pieces[0];
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        out += k % 2 == 1 ? u'“' : u'”';
        out += pieces[k];
    }
    return out;
}

std::u16string bjbd2qjbd(std::u16string_view text)
{
    std::u16string t(text);
    for (char16_t d = u'0'; d <= u'9'; ++d)
        replaceIn(t, pair(d, u'.'), pair(d, kBreakMark), kExact);
    const std::u16string_view from = u"()[]{}<>\\;:.,?/";
    const std::u16string_view to = u"（）［］｛｝＜＞、；：。，？／";
    for (std::size_t k = 0; k < from.size(); ++k)
        replaceIn(t, from.substr(k, 1), to.substr(k, 1), kExact);
    for (char16_t d = u'0'; d <= u'9'; ++d)
        replaceIn(t, pair(d, kBreakMark), pair(d, u'.'), kExact);
    return bjyh2qjyh(t);
}

}  // namespace moravel
