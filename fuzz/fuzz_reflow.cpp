// Every reflow and tidy function on arbitrary input: no crash, no hang, and
// the same result as the pass-by-pass reference form; the reflow's stream
// form gives the same result for a text cut in pieces.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "../tests/core/reflow/reference_forms.h"
#include "reflow/linedlcp.h"
#include "reflow/tidy.h"

namespace {


struct Pair {
    std::u16string (*product)(std::u16string_view);
    std::u16string (*reference)(std::u16string_view);
};

namespace ref = moravel::reference;
const Pair kPairs[] = {
    {moravel::linedlcp, ref::linedlcp},   {moravel::digcp, ref::digcp},
    {moravel::spcp, ref::spcp},           {moravel::DellSpace, ref::DellSpace},
    {moravel::DelrSpace, ref::DelrSpace}, {moravel::DnSpace, ref::DnSpace},
    {moravel::Delagain, ref::Delagain},   {moravel::DelSpace, ref::DelSpace},
    {moravel::addline, ref::addline},     {moravel::addSpace, ref::addSpace},
    {moravel::jh2slh, ref::jh2slh},       {moravel::bjbd2qjbd, ref::bjbd2qjbd},
    {moravel::clearma, ref::clearma},     {moravel::bjyh2qjyh, ref::bjyh2qjyh},
};

// Non-ASCII code units the functions react to, for the byte-per-character form.
constexpr char16_t kWide[32] = {u'\u3000', u'\u0398', u'\u32A3', u'甲', u'一', u'第', u'十', u'九',
                                u'\uFF11', u'\uFF10', u'\uFF21', u'\uFF41', u'\u3002', u'\u2026', u'\uFF0C',
                                u'\uFF0E', u'\u201C', u'\u201D', u'\u2014', u'\xD800', u'\xDC00', u'\uFF01',
                                u'\uFF5E', u'\u3000', u'\u0398', u'\u32A3', u'中', u'\uFFFF', u'\u00A0',
                                u'\uFEFF', u'\u0080', u'\u2028'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::u16string s;
    if (data[0] & 1) {
        // Raw UTF-16 code units.
        s.resize((size - 1) / 2);
        std::memcpy(s.data(), data + 1, s.size() * 2);
    } else {
        // One byte per character: ASCII as itself, the rest from kWide.
        for (std::size_t i = 1; i < size; ++i)
            s.push_back(data[i] < 0x80 ? char16_t(data[i]) : kWide[data[i] & 31]);
    }
    for (const auto& p : kPairs)
        if (p.product(s) != p.reference(s))
            __builtin_trap();
    // The stream form, the text cut in three pieces where the input says.
    const std::size_t cut1 = s.empty() ? 0 : data[size - 1] % (s.size() + 1);
    const std::size_t cut2 = cut1 + (s.size() - cut1) / 2;
    moravel::LinedlcpStream stream;
    stream.feed(std::u16string_view(s).substr(0, cut1));
    std::u16string streamed = stream.output();
    stream.output().clear();
    stream.feed(std::u16string_view(s).substr(cut1, cut2 - cut1));
    stream.feed(std::u16string_view(s).substr(cut2));
    stream.finish();
    streamed += stream.output();
    if (streamed != moravel::linedlcp(s))
        __builtin_trap();
    return 0;
}
